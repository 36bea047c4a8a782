#pragma once
// A provider's answer: the entries to show, in date order, and when to ask
// again. A plain value; the widget system copies it as it likes.

#include <WidgetKit/TimelineEntry.h>
#include <WidgetKit/TimelineReloadPolicy.h>
#include <vector>

namespace WidgetKit {

template <TimelineEntry Entry> struct Timeline {
    // Timeline(entries:policy:).
    Timeline(std::vector<Entry> entries, TimelineReloadPolicy policy)
        : entries(std::move(entries)), policy(policy) {}

    std::vector<Entry> entries;
    TimelineReloadPolicy policy;
};

} // namespace WidgetKit
