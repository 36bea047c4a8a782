#pragma once
// What a timeline provider is: a value type that names its entry type and
// answers the widget system's three requests.
//
//   struct MemoriesProvider {
//       using Entry = MemoriesEntry;
//       Entry placeholder(const WidgetKit::TimelineProviderContext& context) const;
//       void getSnapshot(const WidgetKit::TimelineProviderContext& context,
//                        std::function<void(Entry)> completion) const;
//       void getTimeline(const WidgetKit::TimelineProviderContext& context,
//                        std::function<void(WidgetKit::Timeline<Entry>)> completion) const;
//   };
//
// placeholder answers at once with something to show while nothing is known;
// the other two call their completion exactly once, on any thread, before or
// after they return. The widget system calls them on threads of its choice,
// possibly several at a time, so a provider keeps no mutable state.

#include <WidgetKit/Timeline.h>
#include <WidgetKit/TimelineEntry.h>
#include <WidgetKit/TimelineProviderContext.h>
#include <concepts>
#include <functional>

namespace WidgetKit {

template <class P>
concept TimelineProvider = std::copy_constructible<P> && requires {
    typename P::Entry;
} && TimelineEntry<typename P::Entry> &&
    requires(const P& provider, const TimelineProviderContext& context,
             std::function<void(typename P::Entry)> snapshotCompletion,
             std::function<void(Timeline<typename P::Entry>)> timelineCompletion) {
    { provider.placeholder(context) } -> std::convertible_to<typename P::Entry>;
    provider.getSnapshot(context, snapshotCompletion);
    provider.getTimeline(context, timelineCompletion);
};

} // namespace WidgetKit
