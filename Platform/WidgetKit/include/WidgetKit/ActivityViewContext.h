#pragma once
// What a Live Activity's views are built from: the state the main app last
// published and the activity's fixed attributes. A plain value; every builder
// gets its own copy.

#include <ActivityKit/ActivityAttributes.h>

namespace WidgetKit {

template <ActivityKit::ActivityAttributes Attributes> struct ActivityViewContext {
    typename Attributes::ContentState state;
    Attributes attributes;
};

} // namespace WidgetKit
