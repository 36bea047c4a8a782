/*
 * Pins how ISO 8601 text becomes a Date and how a Date becomes text again. Parsing is checked
 * against literal epoch seconds, refusals against malformed text, and formatting against the wall
 * clock of named zones. The last test feeds the output of format to parse, so the two have to
 * agree on the grammar and on the moment. Zones are looked up by identifier and dereferenced
 * unchecked, so the zone data must be present where the tests run.
 */
#include <Foundation/ISO8601.h>
#include <gtest/gtest.h>

using Foundation::Date;
using Foundation::ISO8601;
using Foundation::TimeZone;

namespace {

TEST(ISO8601, ParsesTimesWithTheirOffsets) {
    struct Case {
        const char* text;
        double sinceEpoch;
    };
    // The first seven rows spell one instant: 03:00 less three hours, 20:00 on the 14th plus four,
    // and 05:30 less five and a half are all midnight UTC on 15 June.
    const Case cases[] = {
        {"2024-06-15T00:00:00Z", 1718409600},
        {"2024-06-15T03:00:00+03:00", 1718409600},
        {"2024-06-15T03:00:00+0300", 1718409600},
        {"2024-06-15T03:00:00+03", 1718409600},
        {"2024-06-14T20:00:00-04:00", 1718409600},
        {"2024-06-15T05:30:00+05:30", 1718409600},
        {"2024-06-15t00:00:00z", 1718409600},
        {"2024-06-15T00:00:00.25Z", 1718409600.25},
        {"2024-02-29T12:00:00Z", 1709208000},
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -1},
        {"2001-01-01T00:00:00Z", 978307200},
    };
    for (const auto& c : cases) {
        const auto date = ISO8601::parse(c.text);
        // A refused text ends the test here, because the next line dereferences the result.
        ASSERT_TRUE(date) << c.text;
        EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), c.sinceEpoch) << c.text;
    }
}

TEST(ISO8601, RefusesTextThatNamesNoMoment) {
    // Apart from the empty text, each entry departs in one way from a form that parses, so a wrong
    // acceptance points at one rule.
    for (const char* text : {
             "",
             "2024-06-15T00:00:00",        // no offset
             "2024-06-15 00:00:00Z",       // no T
             "2023-02-29T00:00:00Z",       // no such day
             "2024-13-01T00:00:00Z",       // no such month
             "2024-06-15T24:00:00Z",       // no such hour
             "2024-06-15T00:60:00Z",       // no such minute
             "2024-6-15T00:00:00Z",        // short field
             "2024-06-15T00:00:00+3:00",   // short offset
             "2024-06-15T00:00:00.Z",      // empty fraction
             "2024-06-15T00:00:00Zjunk",   // trailing text
             "2024-06-15T00:00:00+03:00 ", // trailing space
         })
        EXPECT_FALSE(ISO8601::parse(text)) << '"' << text << '"';
}

TEST(ISO8601, FormatsTheWallClockOfAZoneWithItsOffset) {
    struct Case {
        double sinceEpoch;
        const char* zone;
        const char* expected;
    };
    // Before 1970 the seconds round down, not toward zero: -0.5 is 23:59:59 plus .500. The Moscow
    // row drops 17 seconds from the offset and from the clock alike, since 02:30:17+02:30 would
    // read back 17 seconds late.
    const Case cases[] = {
        {1718409600, "UTC", "2024-06-15T00:00:00Z"},
        {1718409600, "Europe/Moscow", "2024-06-15T03:00:00+03:00"},
        {1718409600, "America/New_York", "2024-06-14T20:00:00-04:00"},
        {1718409600, "Asia/Kolkata", "2024-06-15T05:30:00+05:30"},
        {1718409600.25, "UTC", "2024-06-15T00:00:00.250Z"},
        {-1, "UTC", "1969-12-31T23:59:59Z"},
        {-0.5, "UTC", "1969-12-31T23:59:59.500Z"},
        // Moscow's local mean time was +02:30:17; the text keeps the moment.
        {-2208988800, "Europe/Moscow", "1900-01-01T02:30:00+02:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ISO8601::format(Date::withTimeIntervalSince1970(c.sinceEpoch),
                                  *TimeZone::withIdentifier(c.zone)),
                  c.expected)
            << c.zone;
}

TEST(ISO8601, FormattedDatesParseBackToTheSameMoment) {
    // 1710054000 and 1730613600 are the moments when New York's clocks change in 2024. At the
    // second one the clock shows 01:00 again, so only the written offset tells the two apart. The
    // last date stays within year 9999 even in the easternmost zone used here.
    const double dates[] = {0,          1718409600, 1718409600.5, -2208988800,
                            1710054000, 1730613600, 253402214400 /* 9999-12-31T00:00:00Z */};
    for (const char* zone : {"UTC", "Europe/Moscow", "America/New_York", "Asia/Kolkata"}) {
        for (const double sinceEpoch : dates) {
            const auto date = Date::withTimeIntervalSince1970(sinceEpoch);
            const auto text = ISO8601::format(date, *TimeZone::withIdentifier(zone));
            const auto parsed = ISO8601::parse(text);
            ASSERT_TRUE(parsed) << text;
            EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970(), sinceEpoch) << text;
        }
    }
}

} // namespace
