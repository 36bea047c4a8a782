// The OS side of the widgets extension's entry: the widget system answers the
// command line's one request and ends the process.

#include "WidgetCommandLine.h"
#include "WidgetHost.h"

#include <Foundation/BundleInfo.h>
#include <WidgetKit/WidgetBundle.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

namespace {

int answerRequest(int argc, char* argv[], const WidgetKit::WidgetBundle& bundle) {
    // The extension's name, as its bundle declares it.
    const Foundation::BundleInfo extension = Foundation::BundleInfo::main();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto line = System::parseWidgetCommandLine(extension, arguments);
    if (!line.ok()) {
        std::fprintf(stderr, "%s: %s\n", extension.bundleName.c_str(),
                     line.error().localizedDescription.c_str());
        return 2;
    }
    std::string standardInput;
    if (line.value().attributesFile == std::optional<std::string>("-") ||
        line.value().stateFile == std::optional<std::string>("-"))
        standardInput.assign(std::istreambuf_iterator<char>(std::cin),
                             std::istreambuf_iterator<char>());
    const auto output = System::runWidgetRequest(line.value(), bundle, standardInput);
    std::fputs(output.out.c_str(), stdout);
    std::fputs(output.err.c_str(), stderr);
    std::fflush(stdout);
    return output.status;
}

} // namespace

int WidgetKit::WidgetBundleMain(int argc, char* argv[], const WidgetBundle& bundle) {
    // The system ends the extension's process once it has its answer: the
    // bundle's main does not return to the extension.
    std::exit(answerRequest(argc, argv, bundle));
}
