/*
 * Converts between ISO 8601 text and Date without a calendar library. Parsing walks the text once
 * from left to right with a Reader, checks each field's range, turns the date into a day count and
 * subtracts the zone offset. Formatting goes the other way: it adds the offset, splits the result
 * into days and milliseconds of the day, and turns the days back into a civil date. Any text left
 * over after the offset makes parsing fail.
 */
#include <Foundation/ISO8601.h>
#include <cmath>
#include <cstdio>

namespace Foundation {

namespace {

// Days between 1970-01-01 and a proleptic Gregorian date, and back (the
// usual era-of-400-years arithmetic). ISO 8601 text has no Julian dates.
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    // Years are counted from March, so a leap day falls at the end of its year; January and
    // February belong to the year before.
    year -= month <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1, and (-1 - 399) / 400
    // gives era -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Day within the March-based year: 1 March is 0, 1 April is 31 and 1 January is 306.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day number of 1970-01-01 counted from 1 March of year 0. That date has era 4,
    // year 369 of the era and day 135080 of the era, and 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

CivilDate civilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era, 146096
    // - 100 + 4 - 1 is 145999, which gives year 399; without the final 1 it would give 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February go back to the calendar year after their March-based one.
    return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

unsigned daysInMonth(long long year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not. The month must be 1 to 12, since it indexes the table;
    // parse checks it first.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // On failure the position stays where it was, so a caller can try something else at the same
    // place.
    std::optional<unsigned> digits(std::size_t count) {
        if (m_position + count > m_text.size())
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = m_text[m_position + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        m_position += count;
        return value;
    }
    bool skip(char c) {
        if (m_position < m_text.size() && m_text[m_position] == c) {
            ++m_position;
            return true;
        }
        return false;
    }
    std::optional<char> peek() const {
        if (m_position < m_text.size())
            return m_text[m_position];
        return std::nullopt;
    }
    bool atEnd() const { return m_position == m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

std::optional<Date> ISO8601::parse(std::string_view text) {
    Reader reader(text);
    const auto year = reader.digits(4);
    if (!year || !reader.skip('-'))
        return std::nullopt;
    const auto month = reader.digits(2);
    if (!month || *month < 1 || *month > 12 || !reader.skip('-'))
        return std::nullopt;
    const auto day = reader.digits(2);
    // The month has been checked by now, as daysInMonth requires.
    if (!day || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    if (!reader.skip('T') && !reader.skip('t'))
        return std::nullopt;
    const auto hour = reader.digits(2);
    if (!hour || *hour > 23 || !reader.skip(':'))
        return std::nullopt;
    const auto minute = reader.digits(2);
    if (!minute || *minute > 59 || !reader.skip(':'))
        return std::nullopt;
    const auto second = reader.digits(2);
    // A leap second written as 60 is refused.
    if (!second || *second > 59)
        return std::nullopt;

    double fraction = 0;
    if (reader.skip('.') || reader.skip(',')) {
        double scale = 0.1;
        bool any = false;
        // Stops at the first character that is not a digit and leaves it for the offset. For "25"
        // the sum is 2 * 0.1 + 5 * 0.01 = 0.25.
        while (const auto digit = reader.digits(1)) {
            fraction += *digit * scale;
            scale /= 10;
            any = true;
        }
        if (!any)
            return std::nullopt;
    }

    long offsetSeconds = 0;
    if (!reader.skip('Z') && !reader.skip('z')) {
        const auto sign = reader.peek();
        // At the end of the text sign is empty and differs from both characters, so a time without
        // a zone is refused here.
        if (sign != '+' && sign != '-')
            return std::nullopt;
        reader.skip(*sign);
        const auto offsetHours = reader.digits(2);
        if (!offsetHours || *offsetHours > 23)
            return std::nullopt;
        unsigned offsetMinutes = 0;
        // Minutes and their colon are optional: +02, +0230 and +02:30 are all accepted.
        if (!reader.atEnd()) {
            reader.skip(':');
            const auto minutes = reader.digits(2);
            if (!minutes || *minutes > 59)
                return std::nullopt;
            offsetMinutes = *minutes;
        }
        offsetSeconds = static_cast<long>(*offsetHours * 3600 + offsetMinutes * 60);
        if (*sign == '-')
            offsetSeconds = -offsetSeconds;
    }
    if (!reader.atEnd())
        return std::nullopt;

    const long long local =
        daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    // An offset east of Greenwich is positive and is taken away: 12:00+02:00 is 10:00 UTC.
    return Date::withTimeIntervalSince1970(static_cast<double>(local - offsetSeconds) + fraction);
}

std::string ISO8601::format(Date date, const TimeZone& timeZone) {
    // Offsets are written to the minute; the seconds of one go into the
    // wall-clock time instead.
    const long offset = timeZone.secondsFromGMT(date) / 60 * 60;
    const auto localMillis =
        static_cast<long long>(std::llround((date.timeIntervalSince1970() + offset) * 1000.0));
    // Rounds down before 1970 as well: -1 ms gives day -1 and 86399999 ms of the day, which is
    // 23:59:59.999 on 31 December 1969.
    const long long days = (localMillis >= 0 ? localMillis : localMillis - 86'399'999) / 86'400'000;
    const long long millisOfDay = localMillis - days * 86'400'000;
    const CivilDate civil = civilFromDays(days);

    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                               civil.year, civil.month, civil.day, millisOfDay / 3'600'000,
                               millisOfDay / 60'000 % 60, millisOfDay / 1000 % 60);
    std::string text(buffer, static_cast<std::size_t>(length));
    // Whole seconds are written without a fraction, others with exactly three digits.
    if (millisOfDay % 1000 != 0) {
        length = std::snprintf(buffer, sizeof buffer, ".%03lld", millisOfDay % 1000);
        text.append(buffer, static_cast<std::size_t>(length));
    }
    if (offset == 0) {
        text += 'Z';
    } else {
        // Taken without its sign so that division and remainder stay positive: -17760 seconds
        // becomes -04:56.
        const long magnitude = offset < 0 ? -offset : offset;
        length = std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                               magnitude / 3600, magnitude / 60 % 60);
        text.append(buffer, static_cast<std::size_t>(length));
    }
    return text;
}

} // namespace Foundation
