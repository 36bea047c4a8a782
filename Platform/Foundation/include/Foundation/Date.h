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
// UIKit animation clock, tests to step time.
class FixedClock : public Clock {
public:
    explicit FixedClock(Date date) : m_nanosSinceReference(toNanos(date)) {}
    Date now() override { return fromNanos(m_nanosSinceReference.load()); }
    void set(Date date) { m_nanosSinceReference = toNanos(date); }
    void advance(TimeInterval seconds) { m_nanosSinceReference += toNanos(Date::withTimeIntervalSinceReferenceDate(seconds)); }

private:
    static long long toNanos(Date date) {
        return static_cast<long long>(date.timeIntervalSinceReferenceDate() * 1e9);
    }
    static Date fromNanos(long long nanos) {
        return Date::withTimeIntervalSinceReferenceDate(static_cast<double>(nanos) / 1e9);
    }
    std::atomic<long long> m_nanosSinceReference;
};

} // namespace Foundation
