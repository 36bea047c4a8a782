#pragma once
// The widget system's command line, the widgets extension's own:
//   widgets
//   placeholder|snapshot|timeline --kind KIND [--family F] [--library DIR] [--now ISO8601] [--out
//   DIR]
//                                 [--render DIR] [--appearance light|dark]
//   activity --attributes FILE --state FILE          ("-" reads standard input for one of them)
//            [--render DIR] [--appearance light|dark]
// --render writes a PNG of each entry (entry-0.png, ...), or of the
// activity's lock-screen banner and island presentations, into DIR;
// --appearance picks the appearance they are drawn in (light by default).
//   activity --encode --style NAME --seconds N --start ISO8601 [--completed] [--task-id ID]
// --now must be a date the widget's clock holds (Foundation::FixedClock).
// Parsing checks flags and values; it reads no file.

#include <Foundation/BundleInfo.h>
#include <Foundation/Date.h>
#include <Foundation/Result.h>
#include <SwiftUI/ColorScheme.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace System {

struct WidgetCommandLine {
    // The extension asked, as its bundle declares it: its name begins the
    // host's messages.
    Foundation::BundleInfo extension;

    enum class Command { widgets, placeholder, snapshot, timeline, activity };
    Command command = Command::widgets;

    // Timeline requests.
    std::string kind;
    std::optional<std::string> family;
    std::string libraryDirectory;
    std::optional<Foundation::Date> now;
    std::optional<std::string> outDirectory;

    // Live Activity presentation.
    std::optional<std::string> attributesFile;
    std::optional<std::string> stateFile;
    // Live Activity encoding.
    bool encode = false;
    std::string styleName;
    std::int64_t seconds = 0;
    std::optional<Foundation::Date> start;
    bool completed = false;
    std::string taskId = "task";

    // Pictures of what a timeline or presentation request draws.
    std::optional<std::string> renderDirectory;
    SwiftUI::ColorScheme appearance = SwiftUI::ColorScheme::light;
};

// $XDG_DATA_HOME/morvi/PhotoLibrary, with XDG_DATA_HOME defaulting to ~/.local/share
// (dataHomeDirectory).
std::string defaultPhotoLibraryDirectory();

// The command line of the extension that declares itself as extension; an
// error's domain is the extension's name.
Foundation::Result<WidgetCommandLine>
parseWidgetCommandLine(const Foundation::BundleInfo& extension,
                       const std::vector<std::string>& arguments);

} // namespace System
