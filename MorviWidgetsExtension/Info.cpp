// The widgets extension's bundle, as its property list declares it: its name.
// It shares no app-group container.

#include <Foundation/BundleInfo.h>

Foundation::BundleInfo Foundation::BundleInfo::main() {
    return {.bundleName = "MorviWidgetsExtension", .applicationGroups = {}};
}
