#pragma once
// The share sheet's command line, the share extension's own:
//   EXTENSION [options] ATTACHMENT... [--item ATTACHMENT...]...
// Attachments before the first --item form the first input item; each --item
// starts another. Parsing checks the flags and that every attachment's file
// exists; it touches nothing else.

#include <Foundation/BundleInfo.h>
#include <Foundation/ProcessInfo.h>
#include <Foundation/Result.h>
#include <optional>
#include <string>
#include <vector>

namespace System {

struct AttachmentSpec {
    enum class Kind { file, text, data, image, fail };
    Kind kind = Kind::file;
    std::string value; // the path, or the text of a text attachment
    bool operator==(const AttachmentSpec&) const = default;
};

// One scripted input, used in order once the share has settled.
struct ScriptedInput {
    enum class Kind { tap, touchDown, touchMove, touchUp, choose };
    Kind kind = Kind::tap;
    double x = 0;
    double y = 0;
    std::string action; // for choose: the row whose action this is
    bool operator==(const ScriptedInput&) const = default;
};

struct ShareCommandLine {
    // The extension the share runs, as its bundle declares it: the name the
    // host's messages begin with, and the app group the container is for.
    Foundation::BundleInfo extension;
    std::vector<std::vector<AttachmentSpec>> items;
    // The container of the extension's first app group. Absent with
    // --no-container, or when the extension declares no group: the process
    // has no container for the group.
    std::optional<std::string> containerDirectory;
    Foundation::NSOperatingSystemVersion osVersion{18, 0, 0};
    std::optional<std::string> openWith;
    // The screen in points, its safe-area insets and its appearance.
    double screenWidth = 393;
    double screenHeight = 852;
    double safeAreaTop = 59;
    double safeAreaBottom = 34;
    bool darkAppearance = false;
    std::vector<ScriptedInput> inputs;
    bool dumpViews = false;
    // --snapshot: a PNG picture of the screen after the last input, or, with
    // --at, at that many seconds after the sheet was presented.
    std::optional<std::string> snapshotPath;
    std::optional<double> snapshotAt;
    // --window: the screen in a desktop window, played with the mouse in real
    // time; takes no scripted inputs, dump or snapshot.
    bool window = false;
};

// The default app-group container: $XDG_DATA_HOME/morvi/AppGroups/<group>,
// with XDG_DATA_HOME defaulting to ~/.local/share (dataHomeDirectory).
std::string defaultContainerDirectory(const std::string& groupIdentifier);

// The command line of the extension that declares itself as extension. The
// error's description is the one line the host prints; its domain is the
// extension's name.
Foundation::Result<ShareCommandLine>
parseShareCommandLine(const Foundation::BundleInfo& extension,
                      const std::vector<std::string>& arguments);

} // namespace System
