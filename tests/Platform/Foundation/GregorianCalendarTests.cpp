/*
 * Checks how GregorianCalendar turns moments into wall-clock fields and back, and how it adds to,
 * sets and numbers those fields across time zones and clock changes. The table-driven tests build
 * a calendar for each row's zone, parse the row's ISO 8601 text into a Date, make one call and
 * compare the outcome as text, as components or as a number. A row that must give no date compares
 * as "none". The last tests turn to shared state: one calendar used by several threads, the
 * current time zone, and the installed current calendar.
 */
#include "ScopedEnvironment.h"

#include <Foundation/Calendar.h>
#include <Foundation/GregorianCalendar.h>
#include <Foundation/ISO8601.h>
#include <Foundation/TimeZoneSource.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Foundation::Calendar;
using Foundation::Date;
using Foundation::DateComponents;
using Foundation::FixedTimeZoneSource;
using Foundation::GregorianCalendar;
using Foundation::ISO8601;
using Foundation::ServiceOverride;
using Foundation::TimeZone;
using Foundation::TimeZoneSource;
using Component = Foundation::Calendar::Component;

namespace {

// The literals carry their own offset, so the Date is the same moment whichever zone the calendar
// under test uses. value() insists on a parsed date, which keeps a mistyped literal from passing
// as a missing one.
Date at(const char* text) {
    return ISO8601::parse(text).value();
}

// The calendar is tied to the named zone here, so the tests that use it do not depend on the TZ of
// the machine they run on.
std::shared_ptr<GregorianCalendar> calendarIn(const char* zone) {
    return GregorianCalendar::make(TimeZone::withIdentifier(zone).value());
}

// Dates print as UTC text so that a failure reads as a time.
std::string text(std::optional<Date> date) {
    return date ? ISO8601::format(*date) : std::string("none");
}
// Expected texts are parsed and printed again, so a row may use the local offset that reads best:
// 2024-03-10T12:00:00-04:00 and 2024-03-10T16:00:00Z both come out as the same UTC text. A null
// pointer gives "none", the same word as an empty optional, and so matches a call that found no
// date.
std::string text(const char* date) {
    return date ? text(at(date)) : std::string("none");
}

// The time zone is not among the requested components, so the results compared below are expected
// to have that field unset.
const std::set<Component> kAllComponents = {
    Component::era,     Component::year,      Component::month,  Component::day,
    Component::hour,    Component::minute,    Component::second, Component::nanosecond,
    Component::weekday, Component::dayOfYear,
};

// The same moment is split in several zones to show that the date, and not just the hour, depends
// on the zone. 2024-12-31T23:59:59Z is 02:59:59 on 1 January 2025 in Moscow (UTC+3), day 1 of the
// year, but 18:59:59 on 31 December in New York (UTC-5), day 366 of a leap year.
TEST(GregorianCalendar, SplitsKnownDatesInTheirZones) {
    struct Case {
        const char* zone;
        const char* date;
        // Weekdays count from Sunday as 1, so Saturday 15 June 2024 is 7. Days of the year count
        // from 1: 15 June 2024 is 31 + 29 + 31 + 30 + 31 + 15 = 167.
        long year, month, day, hour, minute, second, weekday, dayOfYear;
    };
    const Case cases[] = {
        {"Europe/Moscow", "2024-06-15T00:00:00Z", 2024, 6, 15, 3, 0, 0, 7, 167},
        {"America/New_York", "2024-06-15T00:00:00Z", 2024, 6, 14, 20, 0, 0, 6, 166},
        {"UTC", "2024-06-15T00:00:00Z", 2024, 6, 15, 0, 0, 0, 7, 167},
        {"Europe/Moscow", "2024-12-31T23:59:59Z", 2025, 1, 1, 2, 59, 59, 4, 1},
        {"America/New_York", "2024-12-31T23:59:59Z", 2024, 12, 31, 18, 59, 59, 3, 366},
        {"Europe/Moscow", "1961-04-12T06:07:00Z", 1961, 4, 12, 9, 7, 0, 4, 102},
        {"UTC", "2001-01-01T00:00:00Z", 2001, 1, 1, 0, 0, 0, 2, 1},
    };
    for (const auto& c : cases) {
        const auto components = calendarIn(c.zone)->dateComponents(kAllComponents, at(c.date));
        // Era and nanosecond are the same for each row, since the dates are all in the common era
        // and on whole seconds.
        const DateComponents expected{.era = 1,
                                      .year = c.year,
                                      .month = c.month,
                                      .day = c.day,
                                      .hour = c.hour,
                                      .minute = c.minute,
                                      .second = c.second,
                                      .nanosecond = 0,
                                      .weekday = c.weekday,
                                      .dayOfYear = c.dayOfYear};
        EXPECT_EQ(components, expected) << c.zone << " " << c.date;
    }
}

TEST(GregorianCalendar, GivesOnlyTheRequestedComponentsAndKeepsTheFraction) {
    const auto components = calendarIn("UTC")->dateComponents(
        {Component::day, Component::nanosecond}, at("2024-06-15T10:20:30.25Z"));
    // The fields that were not requested must be unset rather than zero, or the comparison fails.
    // A quarter of a second is exact in binary, so it comes out as 250,000,000 ns with no rounding
    // error.
    EXPECT_EQ(components, (DateComponents{.day = 15, .nanosecond = 250'000'000}));
}

TEST(GregorianCalendar, APhotoAtEightInTheEveningInNewYorkIsOnTheNextDayInMoscow) {
    // New York is at UTC-4 in June, so 20:00 on the 14th is 00:00Z on the 15th, which is 03:00 in
    // Moscow. The minute and second left out count as 0.
    const auto taken = calendarIn("America/New_York")
                           ->dateFromComponents({.year = 2024, .month = 6, .day = 14, .hour = 20});
    // Stops the test here if there is no date, because the lines below dereference it.
    ASSERT_TRUE(taken);
    const std::set<Component> ymd = {Component::year, Component::month, Component::day};
    EXPECT_EQ(calendarIn("America/New_York")->dateComponents(ymd, *taken),
              (DateComponents{.year = 2024, .month = 6, .day = 14}));
    EXPECT_EQ(calendarIn("Europe/Moscow")->dateComponents(ymd, *taken),
              (DateComponents{.year = 2024, .month = 6, .day = 15}));
    // So the Moscow window of 14 June does not hold it, and that of the 15th does.
    const auto moscow = calendarIn("Europe/Moscow");
    // Builds a day's window from its midnight and the moment 23:59:59 later. The sum ends on the
    // day's last second only because Moscow has no clock change on these days; on a day of 23 or
    // 25 hours it would miss, as AddedHoursFromTheStartOfADayAreElapsedTime shows.
    const auto windowOf = [&](long day) {
        const auto start = moscow->dateFromComponents({.year = 2024, .month = 6, .day = day});
        return std::pair(
            *start, *moscow->dateByAdding({.hour = 23, .minute = 59, .second = 59}, *start, false));
    };
    const auto [start14, end14] = windowOf(14);
    const auto [start15, end15] = windowOf(15);
    // The window of the 14th ends at 20:59:59Z, about three hours before the photo at 00:00Z. That
    // of the 15th runs from 21:00:00Z on the 14th to 20:59:59Z on the 15th and holds it.
    EXPECT_FALSE(*taken > start14 && *taken < end14);
    EXPECT_TRUE(*taken > start15 && *taken < end15);
}

// Values out of range carry into the next larger unit instead of failing: hour 25 becomes 01:00
// the next day, and month 13 of 2023 becomes January 2024. Missing fields take their lowest value.
// Day 60 of 2024 is 29 February, since January has 31 days and 31 + 29 = 60. The one refusal is a
// year of 2^40, whose low 32 bits are all zero: cutting it down to 32 bits would quietly yield
// year 0, so no date is given.
TEST(GregorianCalendar, ResolvesComponentsLeniently) {
    struct Case {
        const char* name;
        const char* zone;
        DateComponents components;
        const char* expected; // nullptr: no date
    };
    const auto moscow = TimeZone::withIdentifier("Europe/Moscow");
    const Case cases[] = {
        {"midnight in Moscow",
         "Europe/Moscow",
         {.year = 2024, .month = 6, .day = 15, .hour = 0},
         "2024-06-14T21:00:00Z"},
        {"29 February of a common year is 1 March",
         "America/New_York",
         {.year = 2023, .month = 2, .day = 29, .hour = 0, .minute = 0, .second = 0},
         "2023-03-01T05:00:00Z"},
        {"29 February of a leap year",
         "UTC",
         {.year = 2024, .month = 2, .day = 29},
         "2024-02-29T00:00:00Z"},
        {"hour 25 is the next day",
         "UTC",
         {.year = 2024, .month = 1, .day = 1, .hour = 25},
         "2024-01-02T01:00:00Z"},
        {"month 13 is January",
         "UTC",
         {.year = 2023, .month = 13, .day = 1},
         "2024-01-01T00:00:00Z"},
        {"missing month and day are 1 January", "UTC", {.year = 2024}, "2024-01-01T00:00:00Z"},
        {"day of the year", "UTC", {.year = 2024, .dayOfYear = 60}, "2024-02-29T00:00:00Z"},
        {"the components' zone wins",
         "UTC",
         {.timeZone = moscow, .year = 2024, .month = 6, .day = 15},
         "2024-06-14T21:00:00Z"},
        {"nanoseconds",
         "UTC",
         {.year = 2024, .month = 6, .day = 15, .nanosecond = 500'000'000},
         "2024-06-15T00:00:00.500Z"},
        {"a year beyond 32 bits", "UTC", {.year = 1L << 40, .month = 1, .day = 1}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(calendarIn(c.zone)->dateFromComponents(c.components)), text(c.expected))
            << c.name;
}

// With nothing given, each field falls back to its lowest value. Weekday 7, a Saturday, shows that
// dates this early are counted by the Julian calendar; the Gregorian rules carried back to year 1
// would make the same day a Monday, 2.
TEST(GregorianCalendar, EmptyComponentsNameTheFirstDayOfYearOne) {
    const auto calendar = calendarIn("UTC");
    const auto date = calendar->dateFromComponents({});
    ASSERT_TRUE(date);
    EXPECT_EQ(calendar->dateComponents(kAllComponents, *date), (DateComponents{.era = 1,
                                                                               .year = 1,
                                                                               .month = 1,
                                                                               .day = 1,
                                                                               .hour = 0,
                                                                               .minute = 0,
                                                                               .second = 0,
                                                                               .nanosecond = 0,
                                                                               .weekday = 7,
                                                                               .dayOfYear = 1}));
}

// Days, months and years move the wall clock, while hours and smaller units move elapsed time. New
// York loses an hour on 10 March 2024, so one day after noon on the 9th is noon again, only 23
// hours later, whereas 24 hours after it is 13:00. A day that the target month lacks is cut back
// to the month's last day, so 31 January plus a month is 29 February.
TEST(GregorianCalendar, AddsOneComponent) {
    struct Case {
        const char* name;
        const char* zone;
        const char* start;
        Component component;
        long value;
        // When true, the component turns over within the next larger unit and leaves that unit
        // alone: 22:00 plus 5 hours is 03:00 on the same day, and 30 January plus 3 days is 2
        // January. When false, the excess carries over.
        bool wrapping;
        const char* expected; // nullptr: no date
    };
    const Case cases[] = {
        {"a month from 31 January stops at the month's end", "UTC", "2024-01-31T10:00:00Z",
         Component::month, 1, false, "2024-02-29T10:00:00Z"},
        {"a year from 29 February", "UTC", "2024-02-29T10:00:00Z", Component::year, 1, false,
         "2025-02-28T10:00:00Z"},
        {"a second into the new year", "UTC", "2024-12-31T23:59:59Z", Component::second, 1, false,
         "2025-01-01T00:00:00Z"},
        {"a day back", "Europe/Moscow", "2024-03-01T00:30:00+03:00", Component::day, -1, false,
         "2024-02-29T00:30:00+03:00"},
        {"a day keeps the wall clock over a DST change", "America/New_York",
         "2024-03-09T12:00:00-05:00", Component::day, 1, false, "2024-03-10T12:00:00-04:00"},
        {"24 hours are elapsed time", "America/New_York", "2024-03-09T12:00:00-05:00",
         Component::hour, 24, false, "2024-03-10T13:00:00-04:00"},
        {"wrapped hours stay in the day", "UTC", "2024-06-15T22:00:00Z", Component::hour, 5, true,
         "2024-06-15T03:00:00Z"},
        {"wrapped days stay in the month", "UTC", "2024-01-30T08:00:00Z", Component::day, 3, true,
         "2024-01-02T08:00:00Z"},
        {"the fraction of a second is kept", "UTC", "2024-06-15T12:00:00.250Z", Component::day, 1,
         false, "2024-06-16T12:00:00.250Z"},
        {"nanoseconds carry into seconds", "UTC", "2024-06-15T12:00:00.750Z", Component::nanosecond,
         500'000'000, false, "2024-06-15T12:00:01.250Z"},
        {"wrapped nanoseconds stay in the second", "UTC", "2024-06-15T12:00:00.750Z",
         Component::nanosecond, 500'000'000, true, "2024-06-15T12:00:00.250Z"},
        {"an amount beyond 32 bits", "UTC", "2024-06-15T12:00:00Z", Component::day, 1L << 40, false,
         nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            text(calendarIn(c.zone)->dateByAdding(c.component, c.value, at(c.start), c.wrapping)),
            text(c.expected))
            << c.name;
}

TEST(GregorianCalendar, AddsComponentsLargestFirst) {
    // Month first: 30 January + 1 month is 29 February, then 1 March (day
    // first would give 31 January, then 29 February).
    EXPECT_EQ(text(calendarIn("UTC")->dateByAdding({.month = 1, .day = 1},
                                                   at("2024-01-30T00:00:00Z"), false)),
              text("2024-03-01T00:00:00Z"));
    // Here too the order shows: 31 March plus a month is cut back to 30 April, and a day less is
    // the 29th. Taking the day first would give 30 March and then 30 April.
    EXPECT_EQ(text(calendarIn("UTC")->dateByAdding({.month = 1, .day = -1},
                                                   at("2024-03-31T00:00:00Z"), false)),
              text("2024-04-29T00:00:00Z"));
}

// Hours added are elapsed time: 23:59:59 added to the start of a day is past
// the next midnight on the day the clocks go forward, and an hour short of it
// on the day they go back.
TEST(GregorianCalendar, AddedHoursFromTheStartOfADayAreElapsedTime) {
    // The moment in "during" may be anywhere in the day; startOfDay has to find the day in the
    // calendar's zone. 02:59:59 in Moscow on 15 June is still the 14th in UTC, so a start worked
    // out in UTC would be a day off.
    struct Case {
        const char* zone;
        const char* during;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"America/New_York", "2024-03-10T15:00:00-04:00", "2024-03-10T00:00:00-05:00",
         "2024-03-11T00:59:59-04:00"},
        {"America/New_York", "2024-11-03T23:00:00-05:00", "2024-11-03T00:00:00-04:00",
         "2024-11-03T22:59:59-05:00"},
        {"America/New_York", "2024-06-15T12:00:00-04:00", "2024-06-15T00:00:00-04:00",
         "2024-06-15T23:59:59-04:00"},
        {"Europe/Moscow", "2010-03-28T12:00:00+04:00", "2010-03-28T00:00:00+03:00",
         "2010-03-29T00:59:59+04:00"},
        {"Europe/Moscow", "2024-06-15T02:59:59+03:00", "2024-06-15T00:00:00+03:00",
         "2024-06-15T23:59:59+03:00"},
    };
    for (const auto& c : cases) {
        const auto calendar = calendarIn(c.zone);
        const Date start = calendar->startOfDay(at(c.during));
        EXPECT_EQ(text(start), text(c.start)) << c.zone << " " << c.during;
        // On 10 March 2024 New York's day starts at 05:00:00Z, and 23:59:59 later is 04:59:59Z on
        // the 11th, which the clocks, by then at UTC-4, show as 00:59:59. On 3 November it starts
        // at 04:00:00Z and the sum is 22:59:59 at UTC-5.
        EXPECT_EQ(
            text(calendar->dateByAdding({.hour = 23, .minute = 59, .second = 59}, start, false)),
            text(c.end))
            << c.zone << " " << c.during;
    }
}

// Neither day can be handled by simply setting the clock to 00:00. In São Paulo that reading does
// not occur, and in Havana it occurs at 04:00Z and again at 05:00Z. Seen from 00:30 after the
// change, the nearest midnight is the second, so the search must go on to the earlier one.
TEST(GregorianCalendar, ADayStartsAtItsFirstMoment) {
    // São Paulo moved its clocks from 00:00 to 01:00 on 4 November 2018: the
    // day starts when the gap ends.
    EXPECT_EQ(text(calendarIn("America/Sao_Paulo")->startOfDay(at("2018-11-04T12:00:00-02:00"))),
              text("2018-11-04T01:00:00-02:00"));
    // Havana moved them from 01:00 back to 00:00 on 3 November 2024: the day
    // starts at the first of its two midnights, also seen from the second.
    for (const char* during : {"2024-11-03T12:00:00-05:00", "2024-11-03T00:30:00-05:00"})
        EXPECT_EQ(text(calendarIn("America/Havana")->startOfDay(at(during))),
                  text("2024-11-03T00:00:00-04:00"))
            << during;
}

// Positions count from 1, even for units whose own values start at 0: 00:59:00 lies in hour 1 of
// the day, minute 60 of the hour and second 1 of the minute. The day is the one in the calendar's
// zone, so 03:00Z on 1 January 2025 is still day 366 of 2024 in New York.
TEST(GregorianCalendar, NumbersPositionsWithinLargerUnits) {
    struct Case {
        const char* zone;
        const char* date;
        Component of;
        Component in;
        // Empty where the pair has no answer, as for a year within a day, where the second unit is
        // not the larger one, or for a weekday within a month.
        std::optional<long> expected;
    };
    const Case cases[] = {
        {"UTC", "2024-01-01T00:00:00Z", Component::day, Component::year, 1},
        {"UTC", "2024-12-31T23:59:59Z", Component::day, Component::year, 366},
        {"UTC", "2023-12-31T12:00:00Z", Component::day, Component::year, 365},
        {"UTC", "2024-03-01T12:00:00Z", Component::day, Component::year, 61},
        {"Europe/Moscow", "2024-12-31T22:00:00Z", Component::day, Component::year, 1},
        {"America/New_York", "2025-01-01T03:00:00Z", Component::day, Component::year, 366},
        {"UTC", "2024-06-15T12:00:00Z", Component::day, Component::month, 15},
        {"UTC", "2024-12-15T12:00:00Z", Component::month, Component::year, 12},
        {"UTC", "2024-06-15T00:59:00Z", Component::hour, Component::day, 1},
        {"UTC", "2024-06-15T00:59:00Z", Component::minute, Component::hour, 60},
        {"UTC", "2024-06-15T00:59:00Z", Component::second, Component::minute, 1},
        {"UTC", "2024-06-15T00:00:00Z", Component::year, Component::era, 2024},
        {"UTC", "2024-06-15T00:00:00Z", Component::year, Component::day, std::nullopt},
        {"UTC", "2024-06-15T00:00:00Z", Component::weekday, Component::month, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendarIn(c.zone)->ordinality(c.of, c.in, at(c.date)), c.expected)
            << c.zone << " " << c.date;
}

// A date that already has the value is returned as it is, with its seconds and fraction. Otherwise
// the search goes forward only and resets the smaller units to their lowest: minute 0 from
// 10:37:12 is 11:00:00. Months or years without the value are passed over, so day 31 from April is
// 31 May. A past year gives no date, and neither does a value the unit cannot have, although
// dateFromComponents would carry such a value over.
TEST(GregorianCalendar, SettingAComponentFindsTheNextDateWithIt) {
    struct Case {
        const char* name;
        const char* zone;
        const char* date;
        Component component;
        long value;
        const char* expected; // nullptr: no date
    };
    const Case cases[] = {
        {"minute 0 is the next full hour", "UTC", "2024-06-15T10:37:12Z", Component::minute, 0,
         "2024-06-15T11:00:00Z"},
        {"a minute already 0 keeps the date", "UTC", "2024-06-15T10:00:25Z", Component::minute, 0,
         "2024-06-15T10:00:25Z"},
        {"second 0 is the next full minute", "UTC", "2024-06-15T10:00:25Z", Component::second, 0,
         "2024-06-15T10:01:00Z"},
        {"a second already 0 keeps the date", "UTC", "2024-06-15T10:01:00.500Z", Component::second,
         0, "2024-06-15T10:01:00.500Z"},
        {"a later minute of the same hour", "UTC", "2024-06-15T10:37:12Z", Component::minute, 45,
         "2024-06-15T10:45:00Z"},
        {"an earlier hour is tomorrow", "Europe/Moscow", "2024-06-15T10:37:00+03:00",
         Component::hour, 9, "2024-06-16T09:00:00+03:00"},
        {"an hour the clocks skip is the end of the gap", "America/New_York",
         "2024-03-10T01:30:00-05:00", Component::hour, 2, "2024-03-10T03:00:00-04:00"},
        {"minute 0 in the hour that comes twice", "America/New_York", "2024-11-03T01:10:00-04:00",
         Component::minute, 0, "2024-11-03T01:00:00-05:00"},
        {"day 31 in April is 31 May", "UTC", "2024-04-10T08:00:00Z", Component::day, 31,
         "2024-05-31T00:00:00Z"},
        {"day 30 in February is 30 March", "UTC", "2024-02-10T08:00:00Z", Component::day, 30,
         "2024-03-30T00:00:00Z"},
        {"an earlier month is next year", "UTC", "2024-03-31T08:00:00Z", Component::month, 2,
         "2025-02-01T00:00:00Z"},
        {"a later year starts on 1 January", "Europe/Moscow", "2024-06-15T08:00:00+03:00",
         Component::year, 2030, "2030-01-01T00:00:00+03:00"},
        {"an earlier year never comes", "UTC", "2024-06-15T08:00:00Z", Component::year, 2020,
         nullptr},
        {"Monday after a Saturday", "UTC", "2024-06-15T08:00:00Z", Component::weekday, 2,
         "2024-06-17T00:00:00Z"},
        {"day 366 waits for a leap year", "UTC", "2023-05-05T08:00:00Z", Component::dayOfYear, 366,
         "2024-12-31T00:00:00Z"},
        {"nanosecond 0 is the next whole second", "UTC", "2024-06-15T10:00:00.500Z",
         Component::nanosecond, 0, "2024-06-15T10:00:01Z"},
        {"minute 60 does not exist", "UTC", "2024-06-15T10:37:12Z", Component::minute, 60, nullptr},
        {"day 32 does not exist", "UTC", "2024-06-15T10:37:12Z", Component::day, 32, nullptr},
        {"hour -1 does not exist", "UTC", "2024-06-15T10:37:12Z", Component::hour, -1, nullptr},
    };
    // The search runs in real time, not on the wall clock alone. From 01:10 at UTC-4 on 3 November
    // 2024 the next minute 0 comes 50 minutes later, when the clocks read 01:00 again at UTC-5,
    // and not at 02:00.
    for (const auto& c : cases)
        EXPECT_EQ(text(calendarIn(c.zone)->dateBySetting(c.component, c.value, at(c.date))),
                  text(c.expected))
            << c.name;
}

// Wall-clock times on the clock-change days: a time that comes twice names
// its first occurrence, a skipped one the moment the gap ends.
TEST(GregorianCalendar, ComponentsOnClockChangeDaysNameTheFirstMoment) {
    struct Case {
        const char* name;
        const char* zone;
        DateComponents components;
        const char* expected;
    };
    // New York's 01:30 on 2 November 2025 occurs at 05:30Z and at 06:30Z, and the earlier is
    // taken. A skipped time does not keep its minutes: 02:30 on 9 March becomes 03:00, where the
    // gap ends, and not 03:30.
    const Case cases[] = {
        {"Havana's first midnight",
         "America/Havana",
         {.year = 2024, .month = 11, .day = 3, .hour = 0, .minute = 0, .second = 0},
         "2024-11-03T00:00:00-04:00"},
        {"Havana's repeated half past midnight",
         "America/Havana",
         {.year = 2024, .month = 11, .day = 3, .hour = 0, .minute = 30},
         "2024-11-03T00:30:00-04:00"},
        {"New York's repeated half past one",
         "America/New_York",
         {.year = 2025, .month = 11, .day = 2, .hour = 1, .minute = 30},
         "2025-11-02T01:30:00-04:00"},
        {"Havana's skipped midnight",
         "America/Havana",
         {.year = 2025, .month = 3, .day = 9, .hour = 0, .minute = 0, .second = 0},
         "2025-03-09T01:00:00-04:00"},
        {"New York's skipped half past two",
         "America/New_York",
         {.year = 2025, .month = 3, .day = 9, .hour = 2, .minute = 30},
         "2025-03-09T03:00:00-04:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(calendarIn(c.zone)->dateFromComponents(c.components)), text(c.expected))
            << c.name;
}

// The date only picks the day, in the calendar's zone; its own time and fraction are dropped, and
// the result may lie before it, unlike with dateBySetting. The time is read off the clock instead
// of being added to midnight: on a 25-hour day 23:59:59 of elapsed time would stop at 22:59:59.
// Values outside 0 to 23 hours or 0 to 59 minutes and seconds give no date.
TEST(GregorianCalendar, SettingTheTimeOfDayReadsTheWallClockOfThatDay) {
    using Policy = Calendar::RepeatedTimePolicy;
    struct Case {
        const char* name;
        const char* zone;
        const char* date;
        long hour, minute, second;
        // Matters only for a time the clocks show twice that day, where it picks the earlier or
        // the later of the two. In Santiago both readings of 23:59:59 belong to 5 April, first at
        // UTC-3 and then an hour later at UTC-4.
        Policy policy;
        const char* expected; // nullptr: no date
    };
    const Case cases[] = {
        {"an ordinary day", "Europe/Moscow", "2024-06-15T00:00:00+03:00", 23, 59, 59, Policy::first,
         "2024-06-15T23:59:59+03:00"},
        {"from later in the day, earlier on it", "Europe/Moscow", "2024-06-15T18:20:30.250+03:00",
         9, 5, 0, Policy::first, "2024-06-15T09:05:00+03:00"},
        {"a 25-hour day", "America/New_York", "2025-11-02T00:00:00-04:00", 23, 59, 59,
         Policy::first, "2025-11-02T23:59:59-05:00"},
        {"a 23-hour day", "America/New_York", "2025-03-09T00:00:00-05:00", 23, 59, 59,
         Policy::first, "2025-03-09T23:59:59-04:00"},
        {"from Havana's second midnight", "America/Havana", "2024-11-03T00:00:00-05:00", 23, 59, 59,
         Policy::first, "2024-11-03T23:59:59-05:00"},
        {"a skipped time is the end of the gap", "America/New_York", "2025-03-09T12:00:00-04:00", 2,
         30, 0, Policy::first, "2025-03-09T03:00:00-04:00"},
        {"a repeated time, first", "America/New_York", "2025-11-02T12:00:00-05:00", 1, 30, 0,
         Policy::first, "2025-11-02T01:30:00-04:00"},
        {"a repeated time, last", "America/New_York", "2025-11-02T12:00:00-05:00", 1, 30, 0,
         Policy::last, "2025-11-02T01:30:00-05:00"},
        // Santiago goes back from 24:00 to 23:00 on 5 April 2025.
        {"the day's repeated last second, first", "America/Santiago", "2025-04-05T00:00:00-03:00",
         23, 59, 59, Policy::first, "2025-04-05T23:59:59-03:00"},
        {"the day's repeated last second, last", "America/Santiago", "2025-04-05T00:00:00-03:00",
         23, 59, 59, Policy::last, "2025-04-05T23:59:59-04:00"},
        {"hour 24 does not exist", "UTC", "2024-06-15T10:00:00Z", 24, 0, 0, Policy::first, nullptr},
        {"minute 60 does not exist", "UTC", "2024-06-15T10:00:00Z", 1, 60, 0, Policy::first,
         nullptr},
        {"second -1 does not exist", "UTC", "2024-06-15T10:00:00Z", 1, 0, -1, Policy::first,
         nullptr},
        {"hour -1 does not exist", "UTC", "2024-06-15T10:00:00Z", -1, 0, 0, Policy::first, nullptr},
        {"minute -1 does not exist", "UTC", "2024-06-15T10:00:00Z", 1, -1, 0, Policy::first,
         nullptr},
        {"second 60 does not exist", "UTC", "2024-06-15T10:00:00Z", 1, 0, 60, Policy::first,
         nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(calendarIn(c.zone)->dateBySettingHour(c.hour, c.minute, c.second, at(c.date),
                                                             c.policy)),
                  text(c.expected))
            << c.name;
    // The policy left out is the first, as on the platform.
    EXPECT_EQ(text(calendarIn("America/New_York")
                       ->dateBySettingHour(1, 30, 0, at("2025-11-02T12:00:00-05:00"))),
              text("2025-11-02T01:30:00-04:00"));
}

TEST(GregorianCalendar, OneCalendarServesManyThreadsAtOnce) {
    const auto calendar = calendarIn("Europe/Moscow");
    const Date first = at("2024-01-01T00:00:00Z");
    std::vector<std::thread> threads;
    // One counter for each thread, created before any thread starts, so that no two threads write
    // to the same element and the vector never moves its storage while they run.
    std::vector<int> wrong(4, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            for (long day = 0; day < 300; ++day) {
                // Each thread walks its own hour of the day through the year.
                const Date date = first.addingTimeInterval(static_cast<double>(day) * 86400 +
                                                           static_cast<double>(t) * 3600);
                const auto components =
                    calendar->dateComponents({Component::hour, Component::dayOfYear}, date);
                // Thread t stands at t:00Z, which is 3 + t o'clock in Moscow, so hours 3 to 6
                // never cross midnight. Moscow kept UTC+3 throughout 2024 and 300 days stay within
                // the year, so steps of 86,400 seconds advance the day of the year by exactly one,
                // from 1 to 300.
                if (components.hour != static_cast<long>(3 + t) ||
                    components.dayOfYear != day + 1 ||
                    calendar->ordinality(Component::day, Component::year, date) != day + 1)
                    ++wrong[t];
            }
        });
    }
    // Joining comes before the counters are read, and also before the calendar and the counters,
    // which the threads hold by reference, go out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

// One calendar object is used throughout while the zone around it changes. A calendar that
// remembered the zone from when it was made, or from its first call, would fail in the second
// block.
TEST(GregorianCalendar, WithoutAZoneItWorksInTheCurrentOneAtEachCall) {
    const auto calendar = GregorianCalendar::make();
    const Date date = at("2024-06-15T00:00:00Z");
    {
        const ScopedEnvironment environment({{"TZ", "Europe/Moscow"}});
        EXPECT_EQ(calendar->timeZone().identifier(), "Europe/Moscow");
        EXPECT_EQ(calendar->dateComponents({Component::hour}, date).hour, 3);
    }
    {
        const ScopedEnvironment environment({{"TZ", "America/New_York"}});
        // Midnight UTC is 20:00 of the day before in New York, so an hour of 3 here would mean
        // that Moscow was still in use.
        EXPECT_EQ(calendar->dateComponents({Component::hour}, date).hour, 20);
        const ServiceOverride<TimeZoneSource> kolkata(
            FixedTimeZoneSource::make(*TimeZone::withIdentifier("Asia/Kolkata")));
        // Kolkata is at UTC+5:30, so minute 30 can come from neither of the earlier zones. TZ
        // still names New York at this point, which shows that an installed time zone source takes
        // precedence over the environment.
        EXPECT_EQ(calendar->dateComponents({Component::minute}, date).minute, 30);
    }
}

TEST(GregorianCalendar, CurrentIsTheInstalledCalendar) {
    const ScopedEnvironment environment({{"TZ", "Europe/Moscow"}});
    EXPECT_EQ(Calendar::current()->timeZone().identifier(), "Europe/Moscow");
    const auto newYork = calendarIn("America/New_York");
    {
        // The override lasts as long as this object, so the inner block sets how long newYork is
        // the current calendar.
        const ServiceOverride<Calendar> installed(newYork);
        // Compares pointers: current() must hand out the installed object itself, not an equal
        // calendar.
        EXPECT_EQ(Calendar::current(), newYork);
    }
    // With the override gone, the default calendar is back and follows TZ again.
    EXPECT_NE(Calendar::current(), newYork);
    EXPECT_EQ(Calendar::current()->timeZone().identifier(), "Europe/Moscow");
}

} // namespace
