/*
 * Answers one widget request with an exit status and the text for standard output and standard
 * error. runWidgetRequest picks one of three paths: a list of the bundle's widgets, a timeline
 * request that installs a photo library and perhaps a clock before calling the provider, or a Live
 * Activity that is encoded or presented. Results are gathered in ordered_json, which keeps keys in
 * the order they are added. Errors go through failure, whose answer carries no document, though
 * pictures written before the error stay on disk.
 */
#include "WidgetHost.h"

#include <ActivityKit/JSONEncoder.h>
#include <Foundation/FileManager.h>
#include <Foundation/ISO8601.h>
#include <Foundation/Mirror.h>
#include <Foundation/TimeZone.h>
#include <Photos/PHPhotoLibrary.h>
#include <WidgetKit/PresentationRenderer.h>
#include <WidgetKit/WidgetFamily.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace System {

using nlohmann::ordered_json;
using WidgetKit::AnyTimelineEntry;
using WidgetKit::WidgetFamily;

namespace {

// The one-line error of a request, begun with the extension's name.
WidgetHostOutput failure(const WidgetCommandLine& line, const std::string& message) {
    // Status 2 with nothing for standard output: the caller gets either a whole document or a
    // message, not a mix.
    return {2, {}, line.extension.bundleName + ": " + message + "\n"};
}

// Makes the directory that images or pictures go to; an error message when
// it cannot.
std::optional<std::string> makeDirectory(const std::string& directory) {
    std::error_code error;
    // The error_code overload reports trouble without throwing, and a directory that is already
    // there is no error.
    std::filesystem::create_directories(directory, error);
    if (error)
        return "cannot make " + directory + ": " + error.message();
    return std::nullopt;
}

// Writes one picture; an error message when it could not be drawn or written.
std::optional<std::string> writePicture(const Foundation::Result<SwiftUI::ViewRenderer>& picture,
                                        const std::string& path) {
    if (!picture.ok())
        return "cannot draw " + path + ": " + picture.error().localizedDescription;
    if (const auto error = picture.value().writePNG(path); !error.ok())
        return error.error().localizedDescription;
    return std::nullopt;
}

std::string isoDate(Foundation::Date date) {
    // Dates are written in the current time zone, whatever offset the command line used: with the
    // zone at UTC, a time given as 09:00 with +03:00 is written as 06:00.
    return Foundation::ISO8601::format(date, Foundation::TimeZone::current());
}

// The tap URL of a view: the first widgetURL modifier in its tree.
std::optional<std::string> tapURL(const SwiftUI::Element& element) {
    // An element's own modifier wins over those of its children, and one without a URL ends the
    // search below that element. To the caller this looks like nothing found, so it goes on with
    // the next sibling.
    for (const auto& modifier : element.modifiers)
        if (const auto* link = std::get_if<SwiftUI::WidgetURLModifier>(&modifier))
            return link->url ? std::optional(link->url->absoluteString()) : std::nullopt;
    for (const auto& child : element.children)
        if (auto url = tapURL(child))
            return url;
    return std::nullopt;
}

// Describes the entries of one request as JSON, in order. m_index counts the entries described so
// far and names their image files, so one writer has to serve the whole list; a second one would
// start again at entry-0.jpg. The output directory must exist before describe runs, which
// runTimelineRequest sees to.
class EntryWriter {
public:
    explicit EntryWriter(std::optional<std::string> outDirectory)
        : m_outDirectory(std::move(outDirectory)) {}

    Foundation::Result<ordered_json> describe(const AnyTimelineEntry& entry) {
        ordered_json object;
        object["date"] = isoDate(entry.date);
        if (const auto mirror = entry.mirror()) {
            for (const auto& child : mirror->children) {
                if (child.label == "date")
                    continue;
                auto value = describeValue(child);
                if (!value.ok())
                    return value.error();
                // A photo's bytes are shown as the image they are.
                const std::string label =
                    child.label.ends_with("Data") && child.typeName.starts_with("Data")
                        ? child.label.substr(0, child.label.size() - 4)
                        : child.label;
                // A child photoData whose type begins with Data is stored as photo, nine letters
                // less four; other labels stay whole. Assigning by key means that a repeated label
                // keeps its last value.
                object[label] = value.value();
            }
        }
        const SwiftUI::View view = entry.view();
        const auto url = tapURL(view.element());
        object["url"] = url ? ordered_json(*url) : ordered_json(nullptr);
        object["view"] = view.outline();
        ++m_index;
        return object;
    }

private:
    // Picks the JSON form by the type the variant holds. The lambda spells out its return type
    // because std::visit needs the same one from each alternative. A type without a branch of its
    // own must convert to JSON directly, or the code does not compile.
    Foundation::Result<ordered_json> describeValue(const Foundation::Mirror::Child& child) {
        return std::visit(
            [&](const auto& value) -> Foundation::Result<ordered_json> {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return ordered_json(nullptr);
                else if constexpr (std::is_same_v<T, Foundation::Date>)
                    return ordered_json(isoDate(value));
                else if constexpr (std::is_same_v<T, Foundation::Data>)
                    return writeImage(value);
                else
                    return ordered_json(value);
            },
            child.value);
    }

    Foundation::Result<ordered_json> writeImage(const Foundation::Data& bytes) {
        ordered_json image;
        image["bytes"] = bytes.length();
        // Stays null when no output directory was given: the image is then reported by its size
        // alone.
        image["file"] = nullptr;
        if (m_outDirectory) {
            const std::string name = "entry-" + std::to_string(m_index) + ".jpg";
            const auto url = Foundation::URL::fileURLWithPath(*m_outDirectory + "/" + name);
            // The file error keeps its domain and code; only its text is extended with the path.
            if (const auto error = bytes.writeToURL(url); !error.ok())
                return Foundation::NSError{error.error().domain, error.error().code,
                                           "cannot write " + url.path() + ": " +
                                               error.error().localizedDescription};
            image["file"] = name;
        }
        return image;
    }

    std::optional<std::string> m_outDirectory;
    int m_index = 0;
};

ordered_json describeWidgets(const WidgetKit::WidgetBundle& bundle) {
    ordered_json widgets = ordered_json::array();
    for (const auto& widget : bundle.widgets()) {
        const auto configuration = widget.body();
        ordered_json item;
        if (const auto* staticConfiguration = configuration.staticConfiguration()) {
            item["type"] = "static";
            item["kind"] = staticConfiguration->kind();
            const auto& name = staticConfiguration->configurationDisplayName();
            const auto& description = staticConfiguration->description();
            item["displayName"] = name ? ordered_json(name->key()) : ordered_json(nullptr);
            item["description"] =
                description ? ordered_json(description->key()) : ordered_json(nullptr);
            ordered_json families = ordered_json::array();
            for (const WidgetFamily family : staticConfiguration->supportedFamilies())
                families.push_back(std::string(WidgetKit::widgetFamilyName(family)));
            item["supportedFamilies"] = families;
        } else {
            item["type"] = "activity";
        }
        widgets.push_back(item);
    }
    return widgets;
}

WidgetHostOutput runTimelineRequest(const WidgetCommandLine& line,
                                    const WidgetKit::WidgetBundle& bundle) {
    using Command = WidgetCommandLine::Command;
    std::optional<WidgetKit::AnyStaticConfiguration> configuration;
    // The match is copied out because body, which found points into, ends with each pass. The loop
    // runs to the end, so of two widgets with the same kind the later one is used.
    for (const auto& widget : bundle.widgets()) {
        const auto body = widget.body();
        if (const auto* found = body.staticConfiguration(); found && found->kind() == line.kind)
            configuration = *found;
    }
    if (!configuration)
        return failure(line, "no widget of kind " + line.kind);

    WidgetKit::TimelineProviderContext context;
    const auto supported = configuration->supportedFamilies();
    // Without --family the first supported family is used, and systemSmall only when the widget
    // lists none. In that last case any --family is refused below.
    context.family = supported.empty() ? WidgetFamily::systemSmall : supported.front();
    if (line.family) {
        const auto family = WidgetKit::widgetFamilyNamed(*line.family);
        if (!family)
            return failure(line, "unknown family: " + *line.family);
        if (std::find(supported.begin(), supported.end(), *family) == supported.end())
            return failure(line, line.kind + " does not come in " + *line.family);
        context.family = *family;
    }

    // The photo library the widget sees; a library that cannot be read is an
    // error of the request, not an empty widget.
    auto library = Photos::PHPhotoLibrary::libraryWithDirectory(line.libraryDirectory);
    // A placeholder is answered without checking the library, so a missing directory is no error
    // for it. For the others store() is called before the provider runs, so that an unreadable
    // library is reported as such.
    if (line.command != Command::placeholder) {
        if (!std::filesystem::is_directory(line.libraryDirectory))
            return failure(line, "no photo library at " + line.libraryDirectory);
        if (auto store = library->store(); !store.ok())
            return failure(line, "cannot read the photo library at " + line.libraryDirectory +
                                     ": " + store.error().localizedDescription);
    }
    // Both overrides are locals of the function, so they last through the provider call, the
    // drawing and the descriptions, and end on every return path. The clock sits in an optional
    // because it is replaced only when --now was given.
    const Foundation::ServiceOverride<Photos::PHPhotoLibrary> installedLibrary(library);
    std::optional<Foundation::ServiceOverride<Foundation::Clock>> installedClock;
    if (line.now)
        installedClock.emplace(std::make_shared<Foundation::FixedClock>(*line.now));
    // Made before the provider runs, so a directory that cannot be made ends the request early and
    // writeImage finds it in place.
    if (line.outDirectory)
        if (const auto error = makeDirectory(*line.outDirectory))
            return failure(line, *error);

    std::vector<AnyTimelineEntry> entries;
    std::optional<Foundation::Date> reloadAfter;
    // The entries are read as soon as the switch ends, and the callbacks capture locals by
    // reference, so a provider has to call its completion before getSnapshot or getTimeline
    // returns.
    switch (line.command) {
    case Command::placeholder:
        entries.push_back(configuration->placeholder(context));
        break;
    case Command::snapshot:
        configuration->getSnapshot(
            context, [&](AnyTimelineEntry entry) { entries.push_back(std::move(entry)); });
        break;
    case Command::timeline:
        configuration->getTimeline(context, [&](WidgetKit::AnyTimeline timeline) {
            entries = std::move(timeline.entries);
            // Moving entries out leaves policy untouched, so it can still be read here. For
            // placeholder and snapshot reloadAfter stays empty and is printed as null.
            reloadAfter = timeline.policy.date();
        });
        break;
    default:
        break;
    }
    // The provider cannot tell a damaged index from a library without access
    // or without photos of the day; the library kept what went wrong, and an
    // answer drawn from a failed read would send the user the wrong way.
    if (const auto error = library->firstReadError())
        return failure(line, "cannot read the photo library at " + line.libraryDirectory + ": " +
                                 error->localizedDescription);

    if (line.renderDirectory) {
        if (const auto error = makeDirectory(*line.renderDirectory))
            return failure(line, *error);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Numbered like the images of EntryWriter: entries[1] is drawn to entry-1.png here,
            // and its photo goes to entry-1.jpg in the --out directory.
            const std::string path = *line.renderDirectory + "/entry-" + std::to_string(i) + ".png";
            if (const auto error =
                    writePicture(WidgetKit::PresentationRenderer::widget(
                                     entries[i].view(), context.family, line.appearance),
                                 path))
                return failure(line, *error);
        }
    }

    EntryWriter writer(line.outDirectory);
    ordered_json document;
    document["entries"] = ordered_json::array();
    for (const auto& entry : entries) {
        auto described = writer.describe(entry);
        if (!described.ok())
            return failure(line, described.error().localizedDescription);
        document["entries"].push_back(described.value());
    }
    document["reloadAfter"] =
        reloadAfter ? ordered_json(isoDate(*reloadAfter)) : ordered_json(nullptr);
    return {0, document.dump(2) + "\n", {}};
}

// The flags of activity --encode as the main app's record writes them:
// entry by entry through the keyed coder, so that a value the wire cannot
// carry (text that is not UTF-8) is the coder's error for its key, as the
// main app would get it, and never a half-written document.
struct PublishedAttributes {
    // A reference, not a copy, so the object must not outlive line. runActivityRequest builds it
    // only for the length of one encode call.
    const WidgetCommandLine& line;

    enum class CodingKeys { taskId };
    friend constexpr auto codingKeyNames(CodingKeys) {
        return std::array<std::string_view, 1>{"taskId"};
    }

    Foundation::Status encode(ActivityKit::Encoder& encoder) const {
        return encoder.container<CodingKeys>().encode(line.taskId, CodingKeys::taskId);
    }
};

struct PublishedState {
    const WidgetCommandLine& line;

    enum class CodingKeys { styleName, estimatedSecondsRemaining, startTime, isCompleted };
    // The names stand in the order of the enumerators: isCompleted, the fourth key, is the fourth
    // name. Change both lists together.
    friend constexpr auto codingKeyNames(CodingKeys) {
        return std::array<std::string_view, 4>{"styleName", "estimatedSecondsRemaining",
                                               "startTime", "isCompleted"};
    }

    Foundation::Status encode(ActivityKit::Encoder& encoder) const {
        auto container = encoder.container<CodingKeys>();
        if (auto error = container.encode(line.styleName, CodingKeys::styleName); !error.ok())
            return error;
        if (auto error = container.encode(line.seconds, CodingKeys::estimatedSecondsRemaining);
            !error.ok())
            return error;
        // The parser refuses --encode without --start, so start is set here; code that fills a
        // WidgetCommandLine by hand must set it too.
        if (auto error = container.encode(*line.start, CodingKeys::startTime); !error.ok())
            return error;
        return container.encode(line.completed, CodingKeys::isCompleted);
    }
};

// Returns the whole text of one input. For "-" that is the standard input the entry has already
// read, so the stream is not touched here. An empty file opens normally and gives an empty string,
// which is left for present to judge.
Foundation::Result<std::string> readInput(const WidgetCommandLine& line, const std::string& file,
                                          const std::string& standardInput) {
    if (file == "-")
        return standardInput;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Foundation::NSError{line.extension.bundleName, 2, "cannot read " + file};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

WidgetHostOutput runActivityRequest(const WidgetCommandLine& line,
                                    const WidgetKit::WidgetBundle& bundle,
                                    const std::string& standardInput) {
    // Needed for --encode as well, since reencode belongs to the configuration. If the bundle has
    // several activities, the last one is used.
    std::optional<WidgetKit::AnyActivityConfiguration> configuration;
    for (const auto& widget : bundle.widgets()) {
        const auto body = widget.body();
        if (const auto* found = body.activityConfiguration())
            configuration = *found;
    }
    if (!configuration)
        return failure(line, "the bundle has no Live Activity");

    if (line.encode) {
        // What the main app publishes, in the wire form the two sides share.
        const ActivityKit::JSONEncoder encoder;
        const auto attributes = encoder.encode(PublishedAttributes{line});
        if (!attributes.ok())
            return failure(line, attributes.error().localizedDescription);
        const auto state = encoder.encode(PublishedState{line});
        if (!state.ok())
            return failure(line, state.error().localizedDescription);
        // The flags, already encoded key by key, pass through the bundle's own configuration, so
        // the printed JSON is what that configuration hands back, not the text built from the
        // flags.
        auto encoded = configuration->reencode(attributes.value().view(), state.value().view());
        if (!encoded.ok())
            return failure(line, encoded.error().localizedDescription);
        ordered_json document;
        // The configuration hands back JSON as text. Parsing it nests the values as objects;
        // assigned as strings they would be printed quoted and escaped.
        document["attributes"] = ordered_json::parse(encoded.value().attributes);
        document["state"] = ordered_json::parse(encoded.value().state);
        return {0, document.dump(2) + "\n", {}};
    }

    // Without --encode the parser demands both file names, so they can be dereferenced.
    auto attributes = readInput(line, *line.attributesFile, standardInput);
    if (!attributes.ok())
        return failure(line, attributes.error().localizedDescription);
    auto state = readInput(line, *line.stateFile, standardInput);
    if (!state.ok())
        return failure(line, state.error().localizedDescription);
    auto presentation = configuration->present(attributes.value(), state.value());
    if (!presentation.ok())
        return failure(line, presentation.error().localizedDescription);

    if (line.renderDirectory) {
        using WidgetKit::PresentationRenderer;
        if (const auto error = makeDirectory(*line.renderDirectory))
            return failure(line, *error);
        const auto& shown = presentation.value();
        const WidgetKit::DynamicIsland island = shown.dynamicIsland();
        const std::string& directory = *line.renderDirectory;
        const auto write = [&](const char* name,
                               const Foundation::Result<SwiftUI::ViewRenderer>& picture) {
            return writePicture(picture, directory + "/" + name);
        };
        // Each step runs only while error is empty, so the first failure stops the rest and is the
        // one reported: if compact.png fails, lockScreen.png is already written and minimal.png is
        // not drawn. Only the lock screen is given line.appearance.
        std::optional<std::string> error =
            write("lockScreen.png",
                  PresentationRenderer::lockScreen(shown.lockScreen(), line.appearance));
        if (!error)
            error = write("compact.png", PresentationRenderer::compact(island.compactLeading(),
                                                                       island.compactTrailing()));
        if (!error)
            error = write("minimal.png", PresentationRenderer::minimal(island.minimal()));
        if (!error)
            error = write("expanded.png", PresentationRenderer::expanded(island.expanded()));
        if (error)
            return failure(line, *error);
    }

    using Region = WidgetKit::LiveActivityRegion;
    ordered_json document;
    // The list sets the order of the keys in the output. A region for which the presentation has
    // no view is written as null, so its key is still there.
    for (const Region region : {Region::lockScreen, Region::expandedLeading,
                                Region::expandedTrailing, Region::expandedBottom,
                                Region::compactLeading, Region::compactTrailing, Region::minimal}) {
        const auto view = presentation.value().view(region);
        document[std::string(WidgetKit::liveActivityRegionName(region))] =
            view ? ordered_json(view->outline()) : ordered_json(nullptr);
    }
    return {0, document.dump(2) + "\n", {}};
}

} // namespace

WidgetHostOutput runWidgetRequest(const WidgetCommandLine& line,
                                  const WidgetKit::WidgetBundle& bundle,
                                  const std::string& standardInput) {
    using Command = WidgetCommandLine::Command;
    switch (line.command) {
    case Command::widgets:
        return {0, describeWidgets(bundle).dump(2) + "\n", {}};
    case Command::activity:
        return runActivityRequest(line, bundle, standardInput);
    // The commands placeholder, snapshot and timeline share one path, which picks the provider
    // call itself. A command added to the enum would land there too, so it needs a case of its own
    // here.
    default:
        return runTimelineRequest(line, bundle);
    }
}

} // namespace System
