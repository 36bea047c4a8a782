/*
 * Turns the extension's arguments into a WidgetCommandLine or a usage error. The first argument
 * picks the command, and that choice decides which flags the loop accepts: a flag of another
 * command is refused as unknown. Checks that need several flags together, such as a required
 * --kind, wait until the loop has seen all arguments, so flags may come in any order. The request
 * code relies on these checks where it dereferences optional fields without testing them.
 */
#include "WidgetCommandLine.h"

#include <Foundation/ISO8601.h>
#include <Foundation/XDGDirectories.h>
#include <charconv>
#include <cstdlib>

namespace System {

namespace {

// Code 2 equals the exit status that the extension's entry returns for a command line it cannot
// parse.
Foundation::NSError usageError(const Foundation::BundleInfo& extension,
                               const std::string& message) {
    return Foundation::NSError{extension.bundleName, 2, message};
}

} // namespace

std::string defaultPhotoLibraryDirectory() {
    return Foundation::dataHomeDirectory() + "/morvi/PhotoLibrary";
}

Foundation::Result<WidgetCommandLine>
parseWidgetCommandLine(const Foundation::BundleInfo& extension,
                       const std::vector<std::string>& arguments) {
    using Command = WidgetCommandLine::Command;
    const auto usage = [&extension](const std::string& message) {
        return usageError(extension, message);
    };
    if (arguments.empty())
        return usage("a command is needed: widgets, placeholder, snapshot, timeline or activity");
    WidgetCommandLine line;
    line.extension = extension;
    const std::string& command = arguments.front();
    if (command == "widgets")
        line.command = Command::widgets;
    else if (command == "placeholder")
        line.command = Command::placeholder;
    else if (command == "snapshot")
        line.command = Command::snapshot;
    else if (command == "timeline")
        line.command = Command::timeline;
    else if (command == "activity")
        line.command = Command::activity;
    else
        return usage("unknown command: " + command);
    // Set before the loop so that --library can replace it.
    line.libraryDirectory = defaultPhotoLibraryDirectory();

    // timelineRequest and activity are both false for widgets, so any further argument to that
    // command ends in the unknown option error.
    const bool timelineRequest = line.command == Command::placeholder ||
                                 line.command == Command::snapshot ||
                                 line.command == Command::timeline;
    const bool activity = line.command == Command::activity;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // Bound to the element, not to i, so it still names the flag after value() has moved i on.
        const std::string& flag = arguments[i];
        // Takes the next argument whatever it looks like and steps i past it, so the loop does not
        // read it as a flag: --kind --now makes --now the kind. Call it once per flag.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        auto date = [&](const std::string& name) -> Foundation::Result<Foundation::Date> {
            const auto text = value();
            // A missing value and unreadable text both leave parsed empty, so they share one
            // message.
            const auto parsed = text ? Foundation::ISO8601::parse(*text) : std::nullopt;
            if (!parsed)
                return usage(
                    name +
                    " needs an ISO 8601 date with its offset, such as 2026-12-31T09:00:00+03:00");
            return *parsed;
        };
        // The flag's value into field; a missing or empty one is a usage error.
        auto setText = [&](auto& field) -> Foundation::Status {
            auto given = value();
            if (!given || given->empty())
                return usage(flag + " needs a value");
            // The field is a string or an optional string, and the assignment fits both. A
            // repeated flag overwrites the earlier value.
            field = std::move(*given);
            return Foundation::Status::success();
        };

        if ((timelineRequest || activity) && flag == "--render") {
            if (auto error = setText(line.renderDirectory); !error.ok())
                return error.error();
        } else if ((timelineRequest || activity) && flag == "--appearance") {
            const auto given = value();
            if (given == std::optional<std::string>("light"))
                line.appearance = SwiftUI::ColorScheme::light;
            else if (given == std::optional<std::string>("dark"))
                line.appearance = SwiftUI::ColorScheme::dark;
            else
                return usage("--appearance needs light or dark");
        } else if (timelineRequest && flag == "--kind") {
            if (auto error = setText(line.kind); !error.ok())
                return error.error();
        } else if (timelineRequest && flag == "--family") {
            if (auto error = setText(line.family); !error.ok())
                return error.error();
        } else if (timelineRequest && flag == "--library") {
            if (auto error = setText(line.libraryDirectory); !error.ok())
                return error.error();
        } else if (timelineRequest && flag == "--out") {
            if (auto error = setText(line.outDirectory); !error.ok())
                return error.error();
        } else if (timelineRequest && flag == "--now") {
            auto given = date(flag);
            if (!given.ok())
                return given.error();
            // The widget's clock is set to it; a date that clock cannot hold
            // would show another day.
            using Foundation::FixedClock;
            if (!FixedClock::canHold(given.value()))
                return usage("--now needs a date from " +
                             Foundation::ISO8601::format(FixedClock::earliest()) + " to " +
                             Foundation::ISO8601::format(FixedClock::latest()));
            line.now = given.value();
        } else if (activity && (flag == "--attributes" || flag == "--state")) {
            // Both arms are fields of the same type, so the conditional yields the field itself
            // and setText writes into line, not into a copy.
            if (auto error = setText(flag == "--attributes" ? line.attributesFile : line.stateFile);
                !error.ok())
                return error.error();
        } else if (activity && flag == "--encode") {
            line.encode = true;
        } else if (activity && flag == "--style") {
            // Unlike with setText, only a missing value is refused here; an empty one is stored as
            // it is.
            const auto given = value();
            if (!given)
                return usage("--style needs a value");
            line.styleName = *given;
        } else if (activity && flag == "--seconds") {
            const auto given = value();
            std::int64_t seconds = 0;
            const auto [end, error] =
                given ? std::from_chars(given->data(), given->data() + given->size(), seconds)
                      : std::from_chars_result{nullptr, std::errc::invalid_argument};
            // The number must fill the whole argument: for 90s, from_chars reads 90 and stops at
            // the s, short of the end, so the value is refused. A number too large for 64 bits
            // comes back as an error, while -5 is accepted.
            if (!given || error != std::errc{} || end != given->data() + given->size())
                return usage("--seconds needs a whole number");
            line.seconds = seconds;
        } else if (activity && flag == "--start") {
            auto given = date(flag);
            if (!given.ok())
                return given.error();
            line.start = given.value();
        } else if (activity && flag == "--completed") {
            line.completed = true;
        } else if (activity && flag == "--task-id") {
            if (auto error = setText(line.taskId); !error.ok())
                return error.error();
        } else {
            return usage("unknown option for " + command + ": " + flag);
        }
    }

    // setText refuses empty values, so an empty kind means that --kind was not given.
    if (timelineRequest && line.kind.empty())
        return usage(command + " needs --kind");
    // PublishedState::encode dereferences start, so it must be set before an encode request goes
    // on.
    if (activity && line.encode && !line.start)
        return usage("activity --encode needs --start");
    // runActivityRequest dereferences both file names when it is not encoding.
    if (activity && !line.encode && (!line.attributesFile || !line.stateFile))
        return usage("activity needs --attributes FILE and --state FILE, or --encode");
    if (activity && line.encode && line.renderDirectory)
        return usage("activity --encode draws nothing to --render");
    // Standard input is read once, into one string, so it can serve only one of the two. The same
    // ordinary path for both is accepted.
    if (activity && line.attributesFile == std::optional<std::string>("-") &&
        line.stateFile == line.attributesFile)
        return usage("only one of --attributes and --state can read standard input");
    return line;
}

} // namespace System
