#pragma once
// A date or a duration spelled out in calendar units, each of them optional:
// what Calendar::dateComponents answers, what Calendar::dateFromComponents
// resolves and what Calendar::dateByAdding adds. A plain value; nothing is
// checked when a field is set (a calendar decides what 29 February 2023 or
// hour 25 means).

#include <Foundation/CalendarComponent.h>
#include <Foundation/TimeZone.h>
#include <optional>

namespace Foundation {

struct DateComponents {
    // The zone in which dateFromComponents reads the fields; none: the
    // calendar's own. Calendars fill it in only when asked to.
    std::optional<TimeZone> timeZone{};
    std::optional<long> era{};
    std::optional<long> year{};
    std::optional<long> month{};
    std::optional<long> day{};
    std::optional<long> hour{};
    std::optional<long> minute{};
    std::optional<long> second{};
    std::optional<long> nanosecond{};
    std::optional<long> weekday{};
    std::optional<long> dayOfYear{};

    std::optional<long> value(CalendarComponent component) const;
    void setValue(std::optional<long> value, CalendarComponent component);

    bool operator==(const DateComponents&) const = default;
};

} // namespace Foundation
