#pragma once
// The units a calendar splits a date into; code names them as
// Calendar::Component. Values follow the Gregorian calendar as people write
// it: months 1 to 12, days from 1, weekday 1 (Sunday) to 7 (Saturday), era 0
// before Christ and 1 after.

namespace Foundation {

enum class CalendarComponent {
    era,
    year,
    month,
    day,
    hour,
    minute,
    second,
    nanosecond,
    weekday,
    dayOfYear,
};

} // namespace Foundation
