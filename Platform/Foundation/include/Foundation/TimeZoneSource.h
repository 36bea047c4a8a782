#pragma once
// Where TimeZone::current() comes from. The default source reads the
// process's TZ as the C library does (unset: the system's /etc/localtime;
// empty: UTC; otherwise a zone name such as "Europe/Moscow" or
// ":America/New_York"), and looks again whenever TZ has changed, so a host or
// a test that sets TZ is honoured at the next call. A host or a test may
// install another source for a scope with ServiceOverride<TimeZoneSource>,
// for example a FixedTimeZoneSource. Sources may be called from any thread.

#include <Foundation/ServiceOverride.h>
#include <Foundation/TimeZone.h>
#include <memory>

namespace Foundation {

class TimeZoneSource {
public:
    virtual ~TimeZoneSource() = default;
    virtual TimeZone currentTimeZone() = 0;

    static ServiceSlot<TimeZoneSource>& serviceSlot();
};

// Always the zone it was made with.
class FixedTimeZoneSource final : public TimeZoneSource {
public:
    explicit FixedTimeZoneSource(TimeZone zone) : m_zone(std::move(zone)) {}
    static std::shared_ptr<FixedTimeZoneSource> make(TimeZone zone) {
        return std::make_shared<FixedTimeZoneSource>(std::move(zone));
    }
    TimeZone currentTimeZone() override { return m_zone; }

private:
    TimeZone m_zone;
};

} // namespace Foundation
