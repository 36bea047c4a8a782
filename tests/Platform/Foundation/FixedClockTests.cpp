// FixedClock keeps whole nanoseconds since 2001 in 64 bits; what lies beyond
// is held as the nearer end, never as some date on the other side.

#include <Foundation/Date.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Foundation::Date;
using Foundation::FixedClock;

namespace {

// 2^63 ns, in whole seconds.
constexpr double kLimit = 9223372036.0;

Date at(double seconds) {
    return Date::withTimeIntervalSinceReferenceDate(seconds);
}

// Infinities and NaN need a rule of their own, because converting them to a 64-bit integer is
// undefined in C++; NaN, which lies on neither side, is held as the earliest date. Whole seconds
// of this size are exact in a double, so the limit and the second beyond it stay distinct and
// EXPECT_EQ needs no tolerance.
TEST(FixedClock, HoldsTheDatesWithinItsRangeExactlyAndTheRestAsTheNearerEnd) {
    struct Case {
        const char* name;
        double given;
        double held;
        bool canHold;
    } cases[] = {
        {"the reference date", 0, 0, true},
        {"the earliest", -kLimit, -kLimit, true},
        {"the latest", kLimit, kLimit, true},
        {"a second before the earliest", -kLimit - 1, -kLimit, false},
        {"a second after the latest", kLimit + 1, kLimit, false},
        {"the year 9999", 251'000'000'000.0, kLimit, false},
        {"the year 1", -63'000'000'000.0, -kLimit, false},
        {"infinity", std::numeric_limits<double>::infinity(), kLimit, false},
        {"minus infinity", -std::numeric_limits<double>::infinity(), -kLimit, false},
        {"not a number", std::nan(""), -kLimit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FixedClock::canHold(at(c.given)), c.canHold);
        FixedClock clock(at(c.given));
        EXPECT_EQ(clock.now(), at(c.held));
        // Starting from 0 leaves the move to set(), which has to clamp just as the constructor
        // above does.
        FixedClock moved(at(0));
        moved.set(at(c.given));
        EXPECT_EQ(moved.now(), at(c.held));
    }
    EXPECT_EQ(FixedClock::earliest(), at(-kLimit));
    EXPECT_EQ(FixedClock::latest(), at(kLimit));
}

} // namespace
