#pragma once
// What a timeline holds: any copy-constructible value (its fields may be
// const) with a `date`, the moment from which the widget system shows it.

#include <Foundation/Date.h>
#include <concepts>

namespace WidgetKit {

template <class E>
concept TimelineEntry = std::copy_constructible<E> && requires(const E& entry) {
    { entry.date } -> std::convertible_to<Foundation::Date>;
};

} // namespace WidgetKit
