// The share extension's bundle, as its property list and entitlements declare
// it: its name, and the app group whose container it shares with the main app.

#include <Foundation/BundleInfo.h>

Foundation::BundleInfo Foundation::BundleInfo::main() {
    return {.bundleName = "ShareIntake", .applicationGroups = {"group.morvi.sharingExtension"}};
}
