#pragma once
// The photo app's stand-in on the command line: it fills a photo library
// (the folder and index that PHPhotoLibrary reads) and sets what the user
// granted.
//
//   photolibrary [--library DIR] import [--date ISO8601] [--cloud-only] PATH...
//   photolibrary [--library DIR] authorize [--access-level readWrite|addOnly] [STATUS]
//   photolibrary [--library DIR] select [ID...]
//   photolibrary [--library DIR] list
//
// run() is the whole tool behind main(): it writes results to out and a
// one-line error to err, and returns the exit status (0, or 2 for any bad
// input). A failing command leaves the library as it was. Single-threaded.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace System {

class PhotoLibraryTool {
public:
    // What the tool reads of its environment.
    struct Environment {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;

        static Environment fromProcess();
    };

    static constexpr int kSuccess = 0;
    static constexpr int kBadInput = 2;

    // arguments: the command line without the program's name.
    static int run(const std::vector<std::string>& arguments, const Environment& environment,
                   std::ostream& out, std::ostream& err);

    static const char* usage();
};

} // namespace System
