#pragma once
// A point in time, kept as the platform keeps it: seconds since
// 2001-01-01 00:00:00 UTC (the reference date) in a double. Date::now() reads
// the installed clock, which a host or a test sets with
// ServiceOverride<Clock>.

#include <Foundation/ServiceOverride.h>
#include <atomic>
#include <compare>
#include <memory>

namespace Foundation {

// Seconds between 1970-01-01 and 2001-01-01, both UTC.
inline constexpr double kTimeIntervalSince1970ToReferenceDate = 978307200.0;

using TimeInterval = double;

class Date {
public:
    constexpr Date() = default;
    static constexpr Date withTimeIntervalSinceReferenceDate(TimeInterval seconds) {
        Date date;
        date.m_sinceReference = seconds;
        return date;
    }
    static constexpr Date withTimeIntervalSince1970(TimeInterval seconds) {
        return withTimeIntervalSinceReferenceDate(seconds - kTimeIntervalSince1970ToReferenceDate);
    }
    static Date now();

    constexpr TimeInterval timeIntervalSinceReferenceDate() const { return m_sinceReference; }
    constexpr TimeInterval timeIntervalSince1970() const {
        return m_sinceReference + kTimeIntervalSince1970ToReferenceDate;
    }
    constexpr Date addingTimeInterval(TimeInterval seconds) const {
        return withTimeIntervalSinceReferenceDate(m_sinceReference + seconds);
    }
    constexpr TimeInterval timeIntervalSinceDate(Date other) const {
        return m_sinceReference - other.m_sinceReference;
    }

    constexpr auto operator<=>(const Date&) const = default;

private:
    TimeInterval m_sinceReference = 0;
};

// The source of "now". The default reads the system's real-time clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() = 0;

    static std::shared_ptr<Clock> current();
    static ServiceSlot<Clock>& serviceSlot();
};

// A clock that says what it is told; hosts use it for a fixed --now and the
// UIKit animation clock, tests to step time. It keeps whole nanoseconds in
// 64 bits (so that stepping it is exact and atomic), which holds the dates
// from earliest() to latest(), about 292 years either side of 2001: from
// 1708-09-22 to 2293-04-11. A date outside is held as the nearer end; a host
// that takes a date from its user refuses one that canHold() does not take.
class FixedClock : public Clock {
public:
    explicit FixedClock(Date date) : m_nanosSinceReference(toNanos(date)) {}
    Date now() override { return fromNanos(m_nanosSinceReference.load()); }
    void set(Date date) { m_nanosSinceReference = toNanos(date); }
    void advance(TimeInterval seconds) {
        m_nanosSinceReference += toNanos(Date::withTimeIntervalSinceReferenceDate(seconds));
    }

    // The whole seconds at the ends of what the clock holds.
    static constexpr Date earliest() {
        return Date::withTimeIntervalSinceReferenceDate(-kLimitSeconds);
    }
    static constexpr Date latest() {
        return Date::withTimeIntervalSinceReferenceDate(kLimitSeconds);
    }
    static constexpr bool canHold(Date date) { return date >= earliest() && date <= latest(); }

private:
    // 2^63 ns is 9223372036.854775808 s.
    static constexpr double kLimitSeconds = 9223372036.0;

    static long long toNanos(Date date) {
        // Converting a double beyond the range of long long is undefined, and
        // NaN compares false to both ends.
        const double seconds = date.timeIntervalSinceReferenceDate();
        if (!(seconds > -kLimitSeconds))
            return static_cast<long long>(-kLimitSeconds * 1e9);
        if (!(seconds < kLimitSeconds))
            return static_cast<long long>(kLimitSeconds * 1e9);
        return static_cast<long long>(seconds * 1e9);
    }
    static Date fromNanos(long long nanos) {
        return Date::withTimeIntervalSinceReferenceDate(static_cast<double>(nanos) / 1e9);
    }
    std::atomic<long long> m_nanosSinceReference;
};

} // namespace Foundation
