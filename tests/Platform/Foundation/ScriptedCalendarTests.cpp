/*
 * Checks a calendar double that forwards to a wrapped calendar, can be told to give no answer on
 * chosen calls, and records the calls it receives. The tests wrap a Gregorian calendar in UTC, so
 * answers can be compared with fixed dates. Rules are set before the calls they affect, because
 * calls are counted as they are made. No answer means an empty optional, except from
 * dateComponents, which returns a default DateComponents.
 */
#include "ScriptedCalendar.h"

#include <Foundation/GregorianCalendar.h>
#include <Foundation/ISO8601.h>
#include <gtest/gtest.h>

using Foundation::Date;
using Foundation::GregorianCalendar;
using Foundation::ISO8601;
using Foundation::TimeZone;
using Component = Foundation::Calendar::Component;
using Operation = ScriptedCalendar::Operation;

namespace {

// The text must be valid ISO 8601 with an offset, because value() has nothing to return otherwise.
Date at(const char* text) {
    return ISO8601::parse(text).value();
}

// Makes a new calendar at each call, so the rules and counts of one test do not reach another.
std::shared_ptr<ScriptedCalendar> scriptedUTC() {
    return ScriptedCalendar::make(GregorianCalendar::make(*TimeZone::withIdentifier("UTC")));
}

TEST(ScriptedCalendar, AnswersAsTheWrappedCalendarUnlessTold) {
    const auto calendar = scriptedUTC();
    const Date date = at("2024-06-15T10:37:12Z");
    EXPECT_EQ(calendar->timeZone().identifier(), "UTC");
    EXPECT_EQ(calendar->dateComponents({Component::day}, date).day, 15);
    EXPECT_EQ(calendar->dateFromComponents({.year = 2024, .month = 6, .day = 15}),
              at("2024-06-15T00:00:00Z"));
    EXPECT_EQ(calendar->dateByAdding({.hour = 1}, date, false), at("2024-06-15T11:37:12Z"));
    EXPECT_EQ(calendar->dateByAdding(Component::day, 1, date, false), at("2024-06-16T10:37:12Z"));
    EXPECT_EQ(calendar->startOfDay(date), at("2024-06-15T00:00:00Z"));
    // 2024 is a leap year: January to May have 152 days, and 15 more give 167.
    EXPECT_EQ(calendar->ordinality(Component::day, Component::year, date), 167);
    // Setting a component moves forward to the next match and clears the smaller ones: from
    // 10:37:12, minute 0 is 11:00:00, not 10:00:00.
    EXPECT_EQ(calendar->dateBySetting(Component::minute, 0, date), at("2024-06-15T11:00:00Z"));
}

TEST(ScriptedCalendar, YieldsNoneOnTheChosenCallOnly) {
    const auto calendar = scriptedUTC();
    // Calls count from one, so 3 is the pass with i = 2. The two calls after it are answered
    // again, which shows that the rule is spent on a single call.
    calendar->yieldNoneOnCall(Operation::dateByAddingComponent, 3);
    const Date base = at("2024-06-15T10:00:00Z");
    std::vector<bool> answered;
    for (long i = 0; i < 5; ++i)
        answered.push_back(calendar->dateByAdding(Component::hour, 4 * i, base, false).has_value());
    EXPECT_EQ(answered, (std::vector<bool>{true, true, false, true, true}));
    // Other operations keep their own count.
    EXPECT_TRUE(calendar->dateBySetting(Component::minute, 0, base));
}

TEST(ScriptedCalendar, YieldsNoneWhereThePredicateHolds) {
    const auto calendar = scriptedUTC();
    // The predicate sees the operation and its component, so it can refuse setting the second
    // while setting the minute, the same operation, still goes through.
    calendar->yieldNoneWhen([](const ScriptedCalendar::Call& call) {
        return call.operation == Operation::dateBySetting && call.component == Component::second;
    });
    calendar->yieldNoneOnEveryCall(Operation::ordinality);
    calendar->yieldNoneOnEveryCall(Operation::dateComponents);
    const Date date = at("2024-06-15T10:37:12Z");
    EXPECT_FALSE(calendar->dateBySetting(Component::second, 0, date));
    EXPECT_TRUE(calendar->dateBySetting(Component::minute, 0, date));
    EXPECT_FALSE(calendar->ordinality(Component::day, Component::year, date));
    EXPECT_EQ(calendar->dateComponents({Component::year, Component::day}, date),
              Foundation::DateComponents{});
}

TEST(ScriptedCalendar, RecordsEveryCallInOrder) {
    const auto calendar = scriptedUTC();
    // The refused call must appear in the record too, marked as having yielded none.
    calendar->yieldNoneOnCall(Operation::dateBySetting, 2);
    const Date date = at("2024-06-15T10:37:12Z");
    calendar->startOfDay(date);
    calendar->dateBySetting(Component::minute, 0, date);
    calendar->dateBySetting(Component::second, 0, date);
    calendar->ordinality(Component::day, Component::year, date);
    const auto calls = calendar->calls();
    // The size is asserted before the entries are indexed. Positions run across all operations,
    // while number counts within one: the first dateBySetting is calls[1] with number 1, although
    // startOfDay came before it.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, Operation::startOfDay);
    EXPECT_EQ(calls[1].operation, Operation::dateBySetting);
    EXPECT_EQ(calls[1].number, 1);
    EXPECT_EQ(calls[1].component, Component::minute);
    EXPECT_FALSE(calls[1].yieldedNone);
    EXPECT_EQ(calls[2].number, 2);
    EXPECT_EQ(calls[2].component, Component::second);
    EXPECT_TRUE(calls[2].yieldedNone);
    EXPECT_EQ(calls[3].largerComponent, Component::year);
    EXPECT_EQ(calls[3].date, date);
}

} // namespace
