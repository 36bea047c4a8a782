// The OS side of an app extension's entry.

#include "ShareCommandLine.h"
#include "ShareHost.h"

#include <Foundation/BundleInfo.h>
#include <UIKit/NSExtensionMain.h>
#include <cstdio>

int UIKit::NSExtensionMain(int argc, char* argv[], NSExtensionPrincipalClass principalClass) {
    // The extension's name and app group, as its bundle declares them.
    const Foundation::BundleInfo extension = Foundation::BundleInfo::main();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto commandLine = System::parseShareCommandLine(extension, arguments);
    if (!commandLine.ok()) {
        std::fprintf(stderr, "%s: %s\n", extension.bundleName.c_str(),
                     commandLine.error().localizedDescription.c_str());
        return 2;
    }
    return System::runShare(commandLine.value(), principalClass);
}
