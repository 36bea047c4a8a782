#pragma once
// A calendar: the rules that turn a Date into year, month, day, hour... in a
// time zone and back, and that move dates by calendar units. Calendar is the
// interface; GregorianCalendar is the platform's implementation, and tests
// wrap one to make chosen calls come back empty.
//
// Calendar::current() returns the installed calendar: by default a Gregorian
// calendar that works in TimeZone::current() at each call (so it follows TZ
// and an installed TimeZoneSource); a host or a test installs another for a
// scope with ServiceOverride<Calendar>. Calendars may be called from any
// thread. A call that has no answer returns none; nothing throws.

#include <Foundation/CalendarComponent.h>
#include <Foundation/Date.h>
#include <Foundation/DateComponents.h>
#include <Foundation/ServiceOverride.h>
#include <Foundation/TimeZone.h>
#include <memory>
#include <optional>
#include <set>

namespace Foundation {

class Calendar {
public:
    using Component = CalendarComponent;

    // Which of two moments a wall-clock time names on a day the clocks go
    // back and it comes twice.
    enum class RepeatedTimePolicy { first, last };

    virtual ~Calendar() = default;

    static std::shared_ptr<Calendar> current();
    static ServiceSlot<Calendar>& serviceSlot();

    virtual TimeZone timeZone() = 0;

    // The requested components of a date; those not requested stay absent.
    virtual DateComponents dateComponents(const std::set<Component>& components, Date date) = 0;
    // The first moment that the components name, fields left out taking their
    // lowest value (year 1, January, day 1, midnight). Out-of-range fields
    // roll over leniently: 29 February of a common year is 1 March. A time
    // the clocks skip names the first moment after the gap.
    virtual std::optional<Date> dateFromComponents(const DateComponents& components) = 0;
    // The date moved by each present component in turn, largest unit first.
    // Hours, minutes and seconds are elapsed time; days, months and years keep
    // the wall-clock time. With wrappingComponents a unit rolls within the
    // next larger one (hour 22 plus 5 is hour 3 of the same day).
    virtual std::optional<Date> dateByAdding(const DateComponents& components, Date to,
                                             bool wrappingComponents) = 0;
    virtual std::optional<Date> dateByAdding(Component component, long value, Date to,
                                             bool wrappingComponents) = 0;
    // The first moment of the local day that holds the date.
    virtual Date startOfDay(Date date) = 0;
    // The position of the smaller unit that holds the date within the larger
    // one, from 1 (ordinality(day, year, ...) is the day of the year); none for
    // a pair of units without such a position.
    virtual std::optional<long> ordinality(Component of, Component in, Date for_) = 0;
    // The date itself when the component already has that value; otherwise
    // the first moment after it at which the component has that value (the
    // smaller units at their start). None when no such moment comes.
    virtual std::optional<Date> dateBySetting(Component component, long value, Date of) = 0;
    // The moment at which the wall clock reads hour:minute:second on the
    // local day that holds the date (a whole second). A time the clocks skip
    // gives the first moment after the gap; a time they repeat, the
    // occurrence the policy names. None for a value out of range.
    virtual std::optional<Date> dateBySettingHour(long hour, long minute, long second, Date of,
                                                  RepeatedTimePolicy repeatedTimePolicy) = 0;
    std::optional<Date> dateBySettingHour(long hour, long minute, long second, Date of) {
        return dateBySettingHour(hour, minute, second, of, RepeatedTimePolicy::first);
    }
};

} // namespace Foundation
