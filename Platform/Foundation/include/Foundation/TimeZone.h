#pragma once
// A time zone as a value: the rules of one region (its offsets from GMT over
// history), named by an identifier such as "Europe/Moscow". Copies share one
// immutable set of rules, so a TimeZone is cheap to copy and safe to use from
// any thread.
//
// TimeZone::current() asks the installed TimeZoneSource; by default that is
// the zone the process's TZ names, read again whenever TZ changes.

#include <Foundation/Date.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class TimeZone {
public:
    // The zone of this process (see TimeZoneSource).
    static TimeZone current();
    // Greenwich Mean Time, offset 0 at every date.
    static TimeZone gmt();
    // The zone with that identifier ("Europe/Moscow", "UTC", "GMT+03:00"), or
    // none when no zone goes by it.
    static std::optional<TimeZone> withIdentifier(std::string_view identifier);

    const std::string& identifier() const;
    // Seconds east of Greenwich at that moment, daylight saving included.
    long secondsFromGMT(Date date = Date::now()) const;

    // Equal when they have the same identifier and the same rules.
    bool operator==(const TimeZone& other) const;

    // The rules behind the zone. Complete only inside the Foundation library,
    // where the calendar hands them to ICU.
    struct Storage;
    const Storage& storage() const;

private:
    explicit TimeZone(std::shared_ptr<const Storage> storage);

    std::shared_ptr<const Storage> m_storage;
};

} // namespace Foundation
