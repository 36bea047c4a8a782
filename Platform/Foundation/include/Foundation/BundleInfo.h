#pragma once
// What an extension's bundle declares about itself, as its property list and
// entitlements would: the bundle's name (CFBundleName), the name the system
// shows for it, and the app groups whose shared containers it may use
// (com.apple.security.application-groups), in the order declared.
//
// Each extension defines BundleInfo::main() once, in its own sources. The OS
// host that runs the extension reads the declaration through it, as the
// system reads a bundle's Info.plist, so that the host names nothing of the
// extension itself. Declared here for the hosts; nothing in Foundation calls
// it. A plain value: callable from any thread.

#include <string>
#include <vector>

namespace Foundation {

struct BundleInfo {
    std::string bundleName;
    std::vector<std::string> applicationGroups;

    bool operator==(const BundleInfo&) const = default;

    // The running extension's declaration; defined by the extension.
    static BundleInfo main();
};

} // namespace Foundation
