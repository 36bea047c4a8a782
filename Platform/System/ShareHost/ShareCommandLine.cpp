/*
 * Turns the argument list into a ShareCommandLine in one pass from left to right. Each option
 * checks its own value and returns a usage error at the first fault, so later arguments are not
 * looked at. Attachments go to the newest item and scripted inputs to one list, both in the order
 * given, while a repeated single-value option keeps its last value. Rules that involve two options
 * are checked after the loop, so the order of the options does not matter to them.
 */
#include "ShareCommandLine.h"

#include <Foundation/XDGDirectories.h>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace System {

namespace {

// Carries the extension's name as the error's domain and 2 as its code.
Foundation::NSError usageError(const Foundation::BundleInfo& extension,
                               const std::string& message) {
    return Foundation::NSError{extension.bundleName, 2, message};
}

// Follows symbolic links and accepts whatever stat can reach, a directory included; it does not
// test whether the file can be read.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The whole text as one finite number.
std::optional<double> parseNumber(const std::string& piece) {
    // strtod would consume nothing from an empty string and return 0, and the end check below
    // would then accept it.
    if (piece.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(piece.c_str(), &end);
    // The end must be reached, so "12pt" is refused at the p. The finite check refuses "inf" and
    // "nan", and also "1e999", which overflows to infinity.
    if (end != piece.c_str() + piece.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "A,B" or "AxB" as two finite numbers.
std::optional<std::pair<double, double>> parsePair(const std::string& text, char separator) {
    // Splits at the first separator only: "393x852" gives 393 and 852, while "1,2,3" leaves "2,3"
    // as the second piece, which is not a number, so the pair is refused.
    const auto split = text.find(separator);
    if (split == std::string::npos)
        return std::nullopt;
    const auto first = parseNumber(text.substr(0, split));
    const auto second = parseNumber(text.substr(split + 1));
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

} // namespace

std::string defaultContainerDirectory(const std::string& groupIdentifier) {
    return Foundation::dataHomeDirectory() + "/morvi/AppGroups/" + groupIdentifier;
}

Foundation::Result<ShareCommandLine>
parseShareCommandLine(const Foundation::BundleInfo& extension,
                      const std::vector<std::string>& arguments) {
    const auto usage = [&extension](const std::string& message) {
        return usageError(extension, message);
    };
    ShareCommandLine line;
    line.extension = extension;
    // Only the first declared group gets a default container. With no group the directory stays
    // unset unless --container names one.
    if (!extension.applicationGroups.empty())
        line.containerDirectory = defaultContainerDirectory(extension.applicationGroups.front());
    // The first item exists before any argument is read, so items.back() below is always valid. It
    // stays in the list, empty, when the arguments begin with --item.
    line.items.emplace_back();

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves the loop's own index past the value, so the value is not read again as an
        // argument. It takes whatever comes next, even text that begins with "--"; only the end of
        // the list gives none.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };

        if (argument == "--item") {
            line.items.emplace_back();
        } else if (argument == "--container") {
            const auto value = takeValue();
            if (!value || value->empty())
                return usage("--container needs a directory");
            line.containerDirectory = *value;
        } else if (argument == "--no-container") {
            // Also undoes the default set above and an earlier --container; a later --container
            // sets the directory again.
            line.containerDirectory.reset();
        } else if (argument == "--os-version") {
            const auto value = takeValue();
            // A missing value and one that does not parse both end up as no version and share one
            // message.
            const auto version =
                value ? Foundation::NSOperatingSystemVersion::parse(*value) : std::nullopt;
            if (!version)
                return usage("--os-version needs MAJOR.MINOR[.PATCH]");
            line.osVersion = *version;
        } else if (argument == "--open-with") {
            const auto value = takeValue();
            if (!value || value->empty())
                return usage("--open-with needs a command");
            line.openWith = *value;
        } else if (argument == "--screen") {
            const auto value = takeValue();
            const auto size = value ? parsePair(*value, 'x') : std::nullopt;
            // Both sides must be above zero: "0x852" is refused.
            if (!size || size->first <= 0 || size->second <= 0)
                return usage("--screen needs WIDTHxHEIGHT in points");
            line.screenWidth = size->first;
            line.screenHeight = size->second;
        } else if (argument == "--safe-area") {
            const auto value = takeValue();
            const auto insets = value ? parsePair(*value, ',') : std::nullopt;
            // Unlike the screen's size, an inset may be zero: "0,0" describes a screen without
            // insets.
            if (!insets || insets->first < 0 || insets->second < 0)
                return usage("--safe-area needs TOP,BOTTOM in points");
            line.safeAreaTop = insets->first;
            line.safeAreaBottom = insets->second;
        } else if (argument == "--appearance") {
            const auto value = takeValue();
            if (!value || (*value != "light" && *value != "dark"))
                return usage("--appearance needs light or dark");
            line.darkAppearance = *value == "dark";
        } else if (argument == "--tap" || argument == "--touch-down" ||
                   argument == "--touch-move" || argument == "--touch-up") {
            const auto value = takeValue();
            const auto point = value ? parsePair(*value, ',') : std::nullopt;
            // Any finite point is accepted, negative or beyond the screen, because the screen's
            // size may still change with a later --screen.
            if (!point)
                return usage(argument + " needs X,Y in points");
            using Kind = ScriptedInput::Kind;
            const Kind kind = argument == "--tap"          ? Kind::tap
                              : argument == "--touch-down" ? Kind::touchDown
                              : argument == "--touch-move" ? Kind::touchMove
                                                           : Kind::touchUp;
            // Touches and --choose share this list, so they are played in the order they were
            // typed.
            line.inputs.push_back({kind, point->first, point->second, {}});
        } else if (argument == "--choose") {
            const auto value = takeValue();
            if (!value || value->empty())
                return usage("--choose needs an action");
            line.inputs.push_back({ScriptedInput::Kind::choose, 0, 0, *value});
        } else if (argument == "--dump-views") {
            line.dumpViews = true;
        } else if (argument == "--snapshot") {
            const auto value = takeValue();
            if (!value || value->empty())
                return usage("--snapshot needs a file");
            line.snapshotPath = *value;
        } else if (argument == "--at") {
            const auto value = takeValue();
            const auto seconds = value ? parseNumber(*value) : std::nullopt;
            if (!seconds || *seconds < 0)
                return usage("--at needs SECONDS, 0 or more");
            line.snapshotAt = *seconds;
        } else if (argument == "--window") {
            line.window = true;
        } else if (argument.starts_with("--")) {
            // Stands after all the known options, so whatever still begins with "--" is an error
            // and not a file. A file with such a name can be given as "./--name".
            return usage("unknown option: " + argument);
        } else if (argument.starts_with("text:")) {
            // The text is what follows the five characters of "text:". It may be empty, and no
            // file is looked for.
            line.items.back().push_back({AttachmentSpec::Kind::text, argument.substr(5)});
        } else {
            AttachmentSpec spec{AttachmentSpec::Kind::file, argument};
            static const std::pair<const char*, AttachmentSpec::Kind> prefixes[] = {
                {"data:", AttachmentSpec::Kind::data},
                {"image:", AttachmentSpec::Kind::image},
                {"fail:", AttachmentSpec::Kind::fail},
            };
            // The first matching prefix sets the kind and is cut off: "data:photo.png" becomes
            // kind data with the value "photo.png". Without a match the whole argument stays a
            // plain file path, so "./data:x" reaches a file whose name looks like a prefix.
            for (const auto& [prefix, kind] : prefixes) {
                if (argument.starts_with(prefix)) {
                    spec = {kind, argument.substr(std::string(prefix).size())};
                    break;
                }
            }
            // A "fail:" attachment needs an existing file too, as its types are taken from it. For
            // a bare "data:" the path is empty, so the message shows the argument as typed.
            if (spec.value.empty() || !exists(spec.value))
                return usage("no such file: " + (spec.value.empty() ? argument : spec.value));
            line.items.back().push_back(spec);
        }
    }
    // Waits until all arguments are read, so --at may come before its --snapshot.
    if (line.snapshotAt && !line.snapshotPath)
        return usage("--at needs --snapshot");
    // The window plays the share in real time with a person's mouse; scripted
    // inputs and pictures belong to the host's own clock.
    if (line.window && (!line.inputs.empty() || line.dumpViews || line.snapshotPath))
        return usage("--window takes no scripted inputs, --dump-views or --snapshot");
    return line;
}

} // namespace System
