/*
 * Gives the tests widgets whose answers can be written out beforehand, since snapshot and timeline
 * dates are fixed offsets from the reference date. A request carries a context into the provider,
 * which turns it into entries and hands them to a completion. An entry's caption then becomes the
 * text of its view. The static widget joins provider and view, while the activity widget draws
 * both the lock screen and the Dynamic Island from one activity context. The bundles only list
 * these widgets, so their bodies decide which ones appear and in what order.
 */
#pragma once
// A small widget extension of the shape the widgets extension has: a timeline
// provider with its entry and entry view, a static widget, a Live Activity
// widget over a parcel's attributes, and bundles of them.

#include "../ActivityKit/ParcelActivityAttributes.h"

#include <SwiftUI/SwiftUI.h>
#include <WidgetKit/WidgetKit.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sample {

struct Entry {
    Foundation::Date date;
    std::string caption;
};

// Each timeline has `count` entries an hour apart from the reference date and
// reloads a day after it. With `deferred` set, the completions are queued
// there instead of being called before the request returns.
struct Provider {
    using Entry = Sample::Entry;

    // Provider is filled by position: Provider{} means two entries and no queue, while Provider{3,
    // deferred} sets both, so the order of these two fields matters.
    const std::int64_t count = 2;
    // Copies of a provider share this queue, which lets a test that kept the pointer run the calls
    // later.
    const std::shared_ptr<std::vector<std::function<void()>>> deferred;

    Entry placeholder(const WidgetKit::TimelineProviderContext&) const {
        return {Foundation::Date(), "placeholder"};
    }

    void getSnapshot(const WidgetKit::TimelineProviderContext& context,
                     std::function<void(Entry)> completion) const {
        // One second past the reference date, so a snapshot cannot be mistaken for the first
        // timeline entry, which is at zero.
        Entry entry{Foundation::Date::withTimeIntervalSinceReferenceDate(1),
                    context.isPreview ? "preview" : "snapshot"};
        // Captured by value because a queued call runs after this method has returned and its
        // locals are gone.
        deliver([completion, entry] { completion(entry); });
    }

    void getTimeline(const WidgetKit::TimelineProviderContext& context,
                     std::function<void(WidgetKit::Timeline<Entry>)> completion) const {
        std::vector<Entry> entries;
        // With a count of 2 and a medium context this gives "systemMedium #0" at 0 s and
        // "systemMedium #1" at 3600 s. A count of 0 gives an empty timeline.
        for (std::int64_t index = 0; index < count; ++index)
            entries.push_back({Foundation::Date::withTimeIntervalSinceReferenceDate(
                                   3600.0 * static_cast<double>(index)),
                               std::string(WidgetKit::widgetFamilyName(context.family)) + " #" +
                                   std::to_string(index)});
        WidgetKit::Timeline<Entry> timeline(
            std::move(entries), WidgetKit::TimelineReloadPolicy::after(
                                    Foundation::Date::withTimeIntervalSinceReferenceDate(86400)));
        deliver([completion, timeline] { completion(timeline); });
    }

private:
    void deliver(std::function<void()> call) const {
        // The method can be const and still add to the queue, because only the pointer is const,
        // not the vector behind it.
        if (deferred)
            deferred->push_back(std::move(call));
        else
            call();
    }
};

struct EntryView {
    Entry entry;
    SwiftUI::View body() const {
        // The tests compare the outline text, which lists the font before the URL, so the order of
        // these modifiers is part of what they expect.
        return SwiftUI::Text(entry.caption)
            .font(SwiftUI::Font::system(12, SwiftUI::Font::Weight::medium))
            .widgetURL(Foundation::URL::URLWithString("morvi://sample"));
    }
};

struct StaticWidget {
    std::string kind = "SampleWidget";
    // Copies of the widget share one string, so a change made through one copy shows in the next
    // body built from another. Widgets constructed separately each get their own.
    std::shared_ptr<std::string> displayName = std::make_shared<std::string>("Sample");

    // The name is read from the shared string on each call, so displayName must not be null here.
    WidgetKit::WidgetConfiguration body() const {
        return WidgetKit::StaticConfiguration(kind, Provider{},
                                              [](const Entry& entry) { return EntryView{entry}; })
            .configurationDisplayName(SwiftUI::LocalizedStringKey(*displayName))
            .description("A sample, years ago.")
            .supportedFamilies(
                {WidgetKit::WidgetFamily::systemSmall, WidgetKit::WidgetFamily::systemMedium});
    }
};

using ActivityContext = WidgetKit::ActivityViewContext<ParcelActivityAttributes>;

inline SwiftUI::View statusSymbol(const ActivityContext& context) {
    return SwiftUI::Image::systemName(context.state.delivered ? "checkmark.circle.fill"
                                                              : "shippingbox")
        .foregroundColor(context.state.delivered ? SwiftUI::Color::green : SwiftUI::Color::blue);
}

inline WidgetKit::DynamicIsland island(const ActivityContext& context) {
    using Position = WidgetKit::DynamicIslandExpandedRegionPosition;
    // Every closure keeps its own copy of the context, so it can be called after this function has
    // returned. After the expanded content come the compact leading, compact trailing and minimal
    // views, in SwiftUI's order.
    return WidgetKit::DynamicIsland(
        [context] {
            return WidgetKit::DynamicIslandExpandedContent{
                WidgetKit::DynamicIslandExpandedRegion(Position::leading,
                                                       SwiftUI::Image::systemName("shippingbox")),
                WidgetKit::DynamicIslandExpandedRegion(
                    Position::trailing, 1,
                    SwiftUI::Text(std::to_string(context.state.stopsLeft) + " stops")),
                WidgetKit::DynamicIslandExpandedRegion(
                    Position::bottom, SwiftUI::Text(context.state.courier)
                                          .lineLimit(1)
                                          .padding(SwiftUI::Edge::Set::horizontal, 12)),
            };
        },
        [context] { return statusSymbol(context); },
        [context] { return SwiftUI::Text(context.attributes.trackingNumber); },
        [context] { return statusSymbol(context); });
}

struct LockScreenView {
    ActivityContext context;
    SwiftUI::View body() const {
        // The spacer takes up the remaining width and so pushes the symbol and the courier to the
        // leading edge.
        return SwiftUI::HStack(
                   SwiftUI::VerticalAlignment::center,
                   {statusSymbol(context), SwiftUI::Text(context.state.courier), SwiftUI::Spacer()})
            .padding(16);
    }
};

struct ActivityWidget {
    WidgetKit::WidgetConfiguration body() const {
        return WidgetKit::ActivityConfiguration<ParcelActivityAttributes>(
            [](const auto& context) { return LockScreenView{context}; },
            [](const auto& context) { return island(context); });
    }
};

struct PairBundle {
    // The braced list converts to a tuple, static widget first; the bundle tests rely on that
    // order.
    WidgetKit::TupleWidget body() const { return {StaticWidget(), ActivityWidget()}; }
};

struct SingleBundle {
    // Returns the widget itself and not a tuple, to cover the other form a bundle's body can take.
    // Only the kind is set, and the display name keeps its default.
    StaticWidget body() const { return StaticWidget{"OnlyWidget"}; }
};

} // namespace Sample
