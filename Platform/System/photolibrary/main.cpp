// The photo app's stand-in: see PhotoLibraryTool.h for the commands.

#include "PhotoLibraryTool.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return System::PhotoLibraryTool::run(
        arguments, System::PhotoLibraryTool::Environment::fromProcess(), std::cout, std::cerr);
}
