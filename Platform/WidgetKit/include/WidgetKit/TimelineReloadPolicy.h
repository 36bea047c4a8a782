#pragma once
// When the widget system asks the provider for the next timeline: after the
// last entry's date (atEnd), never on its own (never), or after a given date
// (after(date)). A plain value.

#include <Foundation/Date.h>
#include <optional>
#include <string>

namespace WidgetKit {

class TimelineReloadPolicy {
public:
    enum class Kind { atEnd, after, never };

    static const TimelineReloadPolicy atEnd;
    static const TimelineReloadPolicy never;
    static constexpr TimelineReloadPolicy after(Foundation::Date date) {
        return TimelineReloadPolicy(Kind::after, date);
    }

    constexpr Kind kind() const { return m_kind; }
    // Set only for after(date).
    constexpr std::optional<Foundation::Date> date() const { return m_date; }

    constexpr bool operator==(const TimelineReloadPolicy&) const = default;

    // "atEnd", "never" or "after(2024-06-15T00:00:00Z)" (ISO 8601, UTC).
    std::string description() const;

private:
    constexpr TimelineReloadPolicy(Kind kind, std::optional<Foundation::Date> date)
        : m_kind(kind), m_date(date) {}

    Kind m_kind;
    std::optional<Foundation::Date> m_date;
};

inline constexpr TimelineReloadPolicy TimelineReloadPolicy::atEnd{Kind::atEnd, std::nullopt};
inline constexpr TimelineReloadPolicy TimelineReloadPolicy::never{Kind::never, std::nullopt};

} // namespace WidgetKit
