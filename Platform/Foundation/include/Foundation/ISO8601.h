#pragma once
// Dates as ISO 8601 text, for hosts' command lines and logs:
// "2024-06-14T20:00:00-04:00", "2024-06-15T00:00:00Z",
// "2024-06-15T03:00:00.250+03:00". Pure functions; safe from any thread.

#include <Foundation/Date.h>
#include <Foundation/TimeZone.h>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

struct ISO8601 {
    // "YYYY-MM-DDTHH:MM:SS", an optional fraction of a second, then "Z" or an
    // offset "+HH:MM", "+HHMM" or "+HH" (or with "-"). The day must exist and
    // the offset is required; anything else gives none.
    static std::optional<Date> parse(std::string_view text);
    // The wall-clock time in the zone with that zone's offset ("Z" when it is
    // 0) and milliseconds when the date has a fraction of a second. An offset
    // with seconds (local mean time before 1900) is written to the minute,
    // the wall-clock time moved to match, so the text names the same moment.
    static std::string format(Date date, const TimeZone& timeZone = TimeZone::gmt());
};

} // namespace Foundation
