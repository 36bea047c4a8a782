// The OS side of an app extension's entry.

#include "ShareCommandLine.h"
#include "ShareHost.h"

#include <UIKit/NSExtensionMain.h>

#include <cstdio>

int UIKit::NSExtensionMain(int argc, char* argv[], NSExtensionPrincipalClass principalClass) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto commandLine = System::parseShareCommandLine(arguments);
    if (!commandLine.ok()) {
        std::fprintf(stderr, "ShareIntake: %s\n", commandLine.error().localizedDescription.c_str());
        return 2;
    }
    return System::runShare(commandLine.value(), principalClass);
}
