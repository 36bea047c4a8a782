#include "TimeZoneStorage.h"

#include <Foundation/GregorianCalendar.h>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

namespace Foundation {

namespace {

using Component = Calendar::Component;

// ICU's calendar counts whole milliseconds; a Date is a double of seconds.
// So every operation splits the date into whole seconds, which ICU works
// on, and the fraction of a second, which is put back afterwards. The
// fraction then comes through untouched (nanoseconds are not rounded to
// milliseconds on the way).
struct SplitDate {
    UDate wholeMillis; // since 1970, a multiple of 1000
    double fraction;   // seconds, in [0, 1)
};

std::optional<SplitDate> split(Date date) {
    const double seconds = date.timeIntervalSinceReferenceDate();
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double whole = std::floor(seconds);
    return SplitDate{(whole + kTimeIntervalSince1970ToReferenceDate) * 1000.0, seconds - whole};
}

Date join(UDate wholeMillis, double fraction) {
    return Date::withTimeIntervalSinceReferenceDate(
        (wholeMillis / 1000.0 - kTimeIntervalSince1970ToReferenceDate) + fraction);
}

long nanoseconds(double fraction) {
    return std::min(std::lround(fraction * 1e9), 999'999'999L);
}

std::optional<int32_t> toInt32(long value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Nanoseconds have no ICU field; every other component has one.
std::optional<UCalendarDateFields> icuField(Component component) {
    switch (component) {
    case Component::era:
        return UCAL_ERA;
    case Component::year:
        return UCAL_YEAR;
    case Component::month:
        return UCAL_MONTH;
    case Component::day:
        return UCAL_DATE;
    case Component::hour:
        return UCAL_HOUR_OF_DAY;
    case Component::minute:
        return UCAL_MINUTE;
    case Component::second:
        return UCAL_SECOND;
    case Component::weekday:
        return UCAL_DAY_OF_WEEK;
    case Component::dayOfYear:
        return UCAL_DAY_OF_YEAR;
    case Component::nanosecond:
        break;
    }
    return std::nullopt;
}

// ICU counts months from 0, people from 1. Only values shift; amounts added
// to a month do not.
std::optional<int32_t> icuValue(Component component, long value) {
    return toInt32(component == Component::month ? value - 1 : value);
}

long fromIcuValue(Component component, int32_t value) {
    return component == Component::month ? long{value} + 1 : long{value};
}

// The order in which a DateComponents is added: largest unit first, so that
// "one month and one day" from 31 January is 1 March (end of February plus a
// day), as the platform does it.
constexpr std::array kLargestFirst = {Component::era,  Component::year,      Component::month,
                                      Component::day,  Component::dayOfYear, Component::weekday,
                                      Component::hour, Component::minute,    Component::second};

std::unique_ptr<icu::Calendar> makeIcuCalendar(const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    // The locale sets only the first day of the week, which no component
    // here depends on; the root locale keeps results independent of LANG.
    auto calendar = std::make_unique<icu::GregorianCalendar>(*zone.storage().zone,
                                                             icu::Locale::getRoot(), status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

std::unique_ptr<icu::Calendar> makeIcuCalendarAt(const TimeZone& zone, UDate millis) {
    auto calendar = makeIcuCalendar(zone);
    if (!calendar)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(millis, status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

// Sets every unit below `level` to its lowest value. Levels: 0 below the era
// (from the year down), 1 below the year, 2 below the month, 3 below the day,
// 4 below the hour.
void resetBelow(icu::Calendar& calendar, std::size_t level) {
    static constexpr std::array<std::pair<UCalendarDateFields, int32_t>, 7> kUnits = {{
        {UCAL_YEAR, 1},
        {UCAL_MONTH, 0},
        {UCAL_DATE, 1},
        {UCAL_HOUR_OF_DAY, 0},
        {UCAL_MINUTE, 0},
        {UCAL_SECOND, 0},
        {UCAL_MILLISECOND, 0},
    }};
    for (std::size_t i = level; i < kUnits.size(); ++i)
        calendar.set(kUnits[i].first, kUnits[i].second);
}

// How dateBySetting looks for a component that is set through ICU's fields.
struct SettingPlan {
    std::size_t level;                     // resetBelow level for this unit
    std::optional<UCalendarDateFields> by; // the larger unit stepped through
    int periods;                           // how many of those to try
    bool setField;                         // false: step and test only
    bool exact;                            // the field must read back as set
};

std::optional<SettingPlan> settingPlan(Component component) {
    switch (component) {
    case Component::era:
        return SettingPlan{0, std::nullopt, 1, true, true};
    case Component::year:
        return SettingPlan{1, std::nullopt, 1, true, true};
    case Component::month:
        return SettingPlan{2, UCAL_YEAR, 2, true, true};
    // The longest run of months without a given day (29 to 31) is two.
    case Component::day:
        return SettingPlan{3, UCAL_MONTH, 4, true, true};
    // Day 366 may be eight years off (1896 to 1904 has no leap year).
    case Component::dayOfYear:
        return SettingPlan{3, UCAL_YEAR, 9, true, true};
    // ICU would resolve a set weekday within a week of the year, which can
    // lie before the date; stepping day by day cannot.
    case Component::weekday:
        return SettingPlan{3, UCAL_DATE, 8, false, true};
    // An hour in a daylight-saving gap resolves to the first moment after
    // the gap, which is the platform's "next existing time".
    case Component::hour:
        return SettingPlan{4, UCAL_DATE, 3, true, false};
    case Component::minute:
    case Component::second:
    case Component::nanosecond:
        break;
    }
    return std::nullopt;
}

} // namespace

TimeZone GregorianCalendar::timeZone() {
    return m_timeZone ? *m_timeZone : TimeZone::current();
}

DateComponents GregorianCalendar::dateComponents(const std::set<Component>& components, Date date) {
    const auto parts = split(date);
    if (!parts)
        return {};
    const auto calendar = makeIcuCalendarAt(timeZone(), parts->wholeMillis);
    if (!calendar)
        return {};
    DateComponents result;
    for (const auto component : components) {
        const auto field = icuField(component);
        if (!field) {
            result.nanosecond = nanoseconds(parts->fraction);
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        const int32_t value = calendar->get(*field, status);
        if (U_FAILURE(status))
            return {};
        result.setValue(fromIcuValue(component, value), component);
    }
    return result;
}

std::optional<Date> GregorianCalendar::dateFromComponents(const DateComponents& components) {
    const auto calendar = makeIcuCalendar(components.timeZone.value_or(timeZone()));
    if (!calendar)
        return std::nullopt;
    calendar->clear();
    // ICU fills a missing year from 1970; the platform starts at year 1.
    const auto set = [&](UCalendarDateFields field, Component component, long value) {
        const auto icu = icuValue(component, value);
        if (icu)
            calendar->set(field, *icu);
        return icu.has_value();
    };
    // A midnight that comes twice (Havana, 3 November 2024) names the first,
    // as startOfDay does; one that is skipped, the moment the gap ends.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    bool representable = true;
    if (components.era)
        representable &= set(UCAL_ERA, Component::era, *components.era);
    representable &= set(UCAL_YEAR, Component::year, components.year.value_or(1));
    if (components.month)
        representable &= set(UCAL_MONTH, Component::month, *components.month);
    if (components.day)
        representable &= set(UCAL_DATE, Component::day, *components.day);
    else if (components.dayOfYear)
        representable &= set(UCAL_DAY_OF_YEAR, Component::dayOfYear, *components.dayOfYear);
    representable &= set(UCAL_HOUR_OF_DAY, Component::hour, components.hour.value_or(0));
    representable &= set(UCAL_MINUTE, Component::minute, components.minute.value_or(0));
    representable &= set(UCAL_SECOND, Component::second, components.second.value_or(0));
    if (!representable)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return join(millis, static_cast<double>(components.nanosecond.value_or(0)) * 1e-9);
}

std::optional<Date> GregorianCalendar::dateByAdding(const DateComponents& components, Date to,
                                                    bool wrappingComponents) {
    const auto parts = split(to);
    if (!parts)
        return std::nullopt;
    const auto calendar = makeIcuCalendarAt(timeZone(), parts->wholeMillis);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    for (const auto component : kLargestFirst) {
        const auto amount = components.value(component);
        if (!amount)
            continue;
        const auto icuAmount = toInt32(*amount);
        if (!icuAmount)
            return std::nullopt;
        if (wrappingComponents)
            calendar->roll(*icuField(component), *icuAmount, status);
        else
            calendar->add(*icuField(component), *icuAmount, status);
        if (U_FAILURE(status))
            return std::nullopt;
    }
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    double fraction = parts->fraction;
    if (components.nanosecond) {
        if (wrappingComponents) {
            // Roll within the second: the whole seconds stay as they are.
            constexpr long kPerSecond = 1'000'000'000;
            const long rolled =
                ((nanoseconds(fraction) + *components.nanosecond % kPerSecond) % kPerSecond +
                 kPerSecond) %
                kPerSecond;
            fraction = static_cast<double>(rolled) * 1e-9;
        } else {
            fraction += static_cast<double>(*components.nanosecond) * 1e-9;
        }
    }
    return join(millis, fraction);
}

std::optional<Date> GregorianCalendar::dateByAdding(Component component, long value, Date to,
                                                    bool wrappingComponents) {
    DateComponents components;
    components.setValue(value, component);
    return dateByAdding(components, to, wrappingComponents);
}

Date GregorianCalendar::startOfDay(Date date) {
    const auto parts = split(date);
    if (!parts)
        return date;
    const auto calendar = makeIcuCalendarAt(timeZone(), parts->wholeMillis);
    if (!calendar)
        return date;
    // Where midnight is skipped the day starts when the gap ends; where it
    // comes twice, at the first one.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    resetBelow(*calendar, 3);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return date;
    return join(millis, 0);
}

std::optional<Date> GregorianCalendar::dateBySettingHour(long hour, long minute, long second,
                                                         Date of,
                                                         RepeatedTimePolicy repeatedTimePolicy) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const auto parts = split(of);
    if (!parts)
        return std::nullopt;
    const auto calendar = makeIcuCalendarAt(timeZone(), parts->wholeMillis);
    if (!calendar)
        return std::nullopt;
    // The day's fields stay as the date gives them; only the time of day is
    // read as wall-clock time, so a day of 23 or 25 hours is taken whole.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(
        repeatedTimePolicy == RepeatedTimePolicy::first ? UCAL_WALLTIME_FIRST : UCAL_WALLTIME_LAST);
    calendar->set(UCAL_HOUR_OF_DAY, static_cast<int32_t>(hour));
    calendar->set(UCAL_MINUTE, static_cast<int32_t>(minute));
    calendar->set(UCAL_SECOND, static_cast<int32_t>(second));
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return join(millis, 0);
}

std::optional<long> GregorianCalendar::ordinality(Component of, Component in, Date for_) {
    struct Position {
        Component of;
        Component in;
        UCalendarDateFields field;
        long firstValue; // what ICU reads at position 1
    };
    static constexpr std::array<Position, 7> kPositions = {{
        {Component::day, Component::month, UCAL_DATE, 1},
        {Component::day, Component::year, UCAL_DAY_OF_YEAR, 1},
        {Component::month, Component::year, UCAL_MONTH, 0},
        {Component::hour, Component::day, UCAL_HOUR_OF_DAY, 0},
        {Component::minute, Component::hour, UCAL_MINUTE, 0},
        {Component::second, Component::minute, UCAL_SECOND, 0},
        {Component::year, Component::era, UCAL_YEAR, 1},
    }};
    const auto parts = split(for_);
    if (!parts)
        return std::nullopt;
    for (const auto& position : kPositions) {
        if (position.of != of || position.in != in)
            continue;
        const auto calendar = makeIcuCalendarAt(timeZone(), parts->wholeMillis);
        if (!calendar)
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t value = calendar->get(position.field, status);
        if (U_FAILURE(status))
            return std::nullopt;
        return long{value} - position.firstValue + 1;
    }
    return std::nullopt;
}

std::optional<Date> GregorianCalendar::dateBySetting(Component component, long value, Date of) {
    const auto parts = split(of);
    if (!parts)
        return std::nullopt;
    if (component == Component::nanosecond) {
        if (value < 0 || value > 999'999'999)
            return std::nullopt;
        if (nanoseconds(parts->fraction) == value)
            return of;
        const double wanted = static_cast<double>(value) * 1e-9;
        return join(parts->wholeMillis, wanted > parts->fraction ? wanted : 1.0 + wanted);
    }
    const TimeZone zone = timeZone();
    const auto calendar = makeIcuCalendarAt(zone, parts->wholeMillis);
    const auto field = icuField(component);
    const auto wanted = icuValue(component, value);
    if (!calendar || !field || !wanted)
        return std::nullopt;
    if (*wanted < calendar->getMinimum(*field) || *wanted > calendar->getMaximum(*field))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (calendar->get(*field, status) == *wanted && U_SUCCESS(status))
        return of;
    if (U_FAILURE(status))
        return std::nullopt;

    const auto readsWanted = [&](UDate millis) {
        UErrorCode readStatus = U_ZERO_ERROR;
        calendar->setTime(millis, readStatus);
        return U_SUCCESS(readStatus) && calendar->get(*field, readStatus) == *wanted &&
               U_SUCCESS(readStatus);
    };

    // Minutes and seconds come round on elapsed time: every hour (or minute)
    // from the start of the current one. Working on the instant rather than
    // on wall-clock fields keeps an hour that the clock repeats in autumn
    // from being read as its first occurrence.
    if (component == Component::minute || component == Component::second) {
        const bool minute = component == Component::minute;
        const double intoCycle = (minute ? calendar->get(UCAL_MINUTE, status) * 60.0 : 0.0) +
                                 calendar->get(UCAL_SECOND, status);
        if (U_FAILURE(status))
            return std::nullopt;
        const double cycle = minute ? 3600.0 : 60.0;
        const double first =
            parts->wholeMillis / 1000.0 - intoCycle + *wanted * (minute ? 60.0 : 1.0);
        for (int k = 0; k < 3; ++k) {
            const UDate candidate = (first + k * cycle) * 1000.0;
            if (candidate > parts->wholeMillis && readsWanted(candidate))
                return join(candidate, 0);
        }
        return std::nullopt;
    }

    const auto plan = settingPlan(component);
    if (!plan)
        return std::nullopt;
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    for (int k = 0; k < plan->periods; ++k) {
        status = U_ZERO_ERROR;
        calendar->setTime(parts->wholeMillis, status);
        if (k > 0 && plan->by)
            calendar->add(*plan->by, k, status);
        if (plan->setField)
            calendar->set(*field, *wanted);
        resetBelow(*calendar, plan->level);
        const UDate candidate = calendar->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        // Candidates are whole seconds, so later than the whole second of
        // the date means later than the date.
        if (candidate <= parts->wholeMillis)
            continue;
        if (plan->exact && !readsWanted(candidate))
            continue;
        return join(candidate, 0);
    }
    return std::nullopt;
}

} // namespace Foundation
