#pragma once
// The Gregorian calendar (with the Julian calendar before October 1582, as
// the platform keeps it), computed by ICU. Made without a zone it works in
// TimeZone::current() as that is at each call; made with one, always in that
// zone. Immutable once made, so one instance serves every thread.

#include <Foundation/Calendar.h>
#include <memory>
#include <optional>

namespace Foundation {

class GregorianCalendar final : public Calendar {
public:
    GregorianCalendar() = default;
    explicit GregorianCalendar(TimeZone timeZone) : m_timeZone(std::move(timeZone)) {}

    static std::shared_ptr<GregorianCalendar> make() {
        return std::make_shared<GregorianCalendar>();
    }
    static std::shared_ptr<GregorianCalendar> make(TimeZone timeZone) {
        return std::make_shared<GregorianCalendar>(std::move(timeZone));
    }

    TimeZone timeZone() override;
    DateComponents dateComponents(const std::set<Component>& components, Date date) override;
    // Weekday takes no part in resolving the date.
    std::optional<Date> dateFromComponents(const DateComponents& components) override;
    std::optional<Date> dateByAdding(const DateComponents& components, Date to,
                                     bool wrappingComponents) override;
    std::optional<Date> dateByAdding(Component component, long value, Date to,
                                     bool wrappingComponents) override;
    Date startOfDay(Date date) override;
    // Answers day in month, day in year, month in year, hour in day, minute
    // in hour, second in minute and year in era; none for other pairs.
    std::optional<long> ordinality(Component of, Component in, Date for_) override;
    // An hour that a daylight-saving gap skips gives the first moment after
    // the gap, as the clock then reads; a day, weekday, day of the year or
    // month that a period lacks is looked for in the following ones.
    std::optional<Date> dateBySetting(Component component, long value, Date of) override;
    using Calendar::dateBySettingHour;
    std::optional<Date> dateBySettingHour(long hour, long minute, long second, Date of,
                                          RepeatedTimePolicy repeatedTimePolicy) override;

private:
    std::optional<TimeZone> m_timeZone; // none: TimeZone::current() at each call
};

} // namespace Foundation
