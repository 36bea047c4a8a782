/*
 * Checks time zone lookup by identifier, the offset from GMT at given instants, and how the
 * current zone is chosen. Instants are written as ISO 8601 text and turned into dates by one
 * helper, so an expected offset stands beside the moment it belongs to. The tests of the current
 * zone change state that the whole process shares, the TZ variable and the installed time zone
 * source. They hold each change in a scoped object and read the zone while that object is alive.
 */
#include "ScopedEnvironment.h"

#include <Foundation/ISO8601.h>
#include <Foundation/TimeZone.h>
#include <Foundation/TimeZoneSource.h>
#include <gtest/gtest.h>

using Foundation::Date;
using Foundation::FixedTimeZoneSource;
using Foundation::ISO8601;
using Foundation::ServiceOverride;
using Foundation::TimeZone;
using Foundation::TimeZoneSource;

namespace {

// The parse result is unwrapped without a check, so the text must be a valid date. The trailing Z
// makes it an instant in UTC, independent of the zone under test.
Date at(const char* text) {
    return ISO8601::parse(text).value();
}

TEST(TimeZone, FindsZonesByIdentifierAndRefusesUnknownOnes) {
    for (const char* identifier : {"Europe/Moscow", "America/New_York", "UTC", "Asia/Kolkata"}) {
        const auto zone = TimeZone::withIdentifier(identifier);
        ASSERT_TRUE(zone) << identifier;
        EXPECT_EQ(zone->identifier(), identifier);
    }
    // The empty identifier is refused here, although an empty TZ is accepted below and means UTC.
    for (const char* identifier : {"", "Nowhere/Land", "Europe/Moskva", "Etc/Unknown"})
        EXPECT_FALSE(TimeZone::withIdentifier(identifier)) << identifier;
}

TEST(TimeZone, OffsetsFollowTheZonesHistory) {
    struct Case {
        const char* zone;
        const char* date;
        long secondsFromGMT;
    };
    // The two New York rows of 10 March 2024 lie one second apart and so pin the change to its
    // exact second. The 1900 row, 9017 seconds, needs an offset that is not rounded to whole
    // minutes.
    const Case cases[] = {
        {"Europe/Moscow", "2024-06-15T00:00:00Z", 3 * 3600},
        {"Europe/Moscow", "2024-01-15T00:00:00Z", 3 * 3600},
        {"Europe/Moscow", "2010-07-01T00:00:00Z", 4 * 3600}, // summer time, abolished in 2011
        {"Europe/Moscow", "2012-07-01T00:00:00Z", 4 * 3600}, // permanent +4 until 2014
        {"Europe/Moscow", "1900-01-01T00:00:00Z", 2 * 3600 + 30 * 60 + 17}, // local mean time
        {"America/New_York", "2024-01-15T12:00:00Z", -5 * 3600},
        {"America/New_York", "2024-07-15T12:00:00Z", -4 * 3600},
        {"America/New_York", "2024-03-10T06:59:59Z", -5 * 3600}, // 01:59:59 EST
        {"America/New_York", "2024-03-10T07:00:00Z", -4 * 3600}, // 03:00:00 EDT
        {"Asia/Kolkata", "2024-06-15T00:00:00Z", 5 * 3600 + 30 * 60},
        {"UTC", "2024-06-15T00:00:00Z", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeZone::withIdentifier(c.zone)->secondsFromGMT(at(c.date)), c.secondsFromGMT)
            << c.zone << " " << c.date;
}

TEST(TimeZone, EqualityIsByZone) {
    EXPECT_EQ(TimeZone::withIdentifier("Europe/Moscow"), TimeZone::withIdentifier("Europe/Moscow"));
    // Both zones stood at +3 hours in 2024, so comparing present offsets alone would wrongly make
    // them equal.
    EXPECT_NE(TimeZone::withIdentifier("Europe/Moscow"), TimeZone::withIdentifier("Europe/Minsk"));
    EXPECT_EQ(TimeZone::gmt().secondsFromGMT(at("2024-06-15T00:00:00Z")), 0);
}

TEST(TimeZone, CurrentFollowsTZAsItChanges) {
    struct Case {
        // Every case holds a value, which is why the failure messages below may dereference it.
        std::optional<std::string> tz;
        const char* identifier; // nullptr: not checked
        long secondsFromGMTInJune2024;
    };
    // A POSIX rule counts hours west of Greenwich, so MSK-3 lies three hours east: +10800 seconds.
    // The colon in front of a zone name is not part of the identifier.
    const Case cases[] = {
        {"Europe/Moscow", "Europe/Moscow", 3 * 3600},
        {":America/New_York", "America/New_York", -4 * 3600},
        {"America/New_York", "America/New_York", -4 * 3600},
        {"", nullptr, 0},             // the C library's UTC
        {"MSK-3", nullptr, 3 * 3600}, // a POSIX rule string
        {"Asia/Kolkata", "Asia/Kolkata", 5 * 3600 + 30 * 60},
    };
    // One after another in one process: each must replace the zone before.
    for (const auto& c : cases) {
        // Must be declared before current() is called and live until the case ends, since the zone
        // is taken from TZ.
        const ScopedEnvironment environment({{"TZ", c.tz}});
        const TimeZone zone = TimeZone::current();
        if (c.identifier) {
            EXPECT_EQ(zone.identifier(), c.identifier) << *c.tz;
        }
        EXPECT_EQ(zone.secondsFromGMT(at("2024-06-15T00:00:00Z")), c.secondsFromGMTInJune2024)
            << *c.tz;
    }
}

TEST(TimeZone, AnInstalledSourceWinsOverTZUntilItsScopeEnds) {
    const ScopedEnvironment environment({{"TZ", "America/New_York"}});
    {
        // TZ names New York throughout, so only the life of this override can explain the two
        // different answers. The inner block exists to end it before the second check.
        const ServiceOverride<TimeZoneSource> moscow(
            FixedTimeZoneSource::make(*TimeZone::withIdentifier("Europe/Moscow")));
        EXPECT_EQ(TimeZone::current().identifier(), "Europe/Moscow");
    }
    EXPECT_EQ(TimeZone::current().identifier(), "America/New_York");
}

} // namespace
