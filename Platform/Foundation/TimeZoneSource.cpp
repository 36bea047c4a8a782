#include "TimeZoneStorage.h"

#include <Foundation/TimeZoneSource.h>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace Foundation {

namespace {

// The zone the process's TZ names. Detection reads files and the C library's
// idea of the zone, so it is done only when TZ differs from the last time.
class EnvironmentTimeZoneSource final : public TimeZoneSource {
public:
    TimeZone currentTimeZone() override {
        const char* raw = std::getenv("TZ");
        std::optional<std::string> tz;
        if (raw)
            tz = raw;
        std::lock_guard lock(m_mutex);
        if (!m_zone || tz != m_tz) {
            m_zone = detect(tz);
            m_tz = std::move(tz);
        }
        return *m_zone;
    }

private:
    static TimeZone detect(const std::optional<std::string>& tz) {
        // The C library reads an empty TZ as UTC; ICU would call it unknown.
        if (tz && tz->empty())
            return TimeZone::withIdentifier("UTC").value_or(TimeZone::gmt());
        // ICU's host detection reads TZ (or /etc/localtime when it is unset)
        // and, for POSIX rule strings such as "MSK-3", the offsets tzset()
        // worked out; so tzset() first.
        ::tzset();
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
        if (!zone || TimeZone::Storage::isUnknown(*zone))
            return TimeZone::gmt();
        return TimeZone::Storage::wrap(std::move(zone));
    }

    std::mutex m_mutex;
    std::optional<std::string> m_tz;
    std::optional<TimeZone> m_zone;
};

} // namespace

ServiceSlot<TimeZoneSource>& TimeZoneSource::serviceSlot() {
    static ServiceSlot<TimeZoneSource> slot(
        [] { return std::make_shared<EnvironmentTimeZoneSource>(); });
    return slot;
}

} // namespace Foundation
