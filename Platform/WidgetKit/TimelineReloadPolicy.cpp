/*
 * Writes a reload policy as text; only the after kind also carries a date, which is formatted as
 * ISO 8601.
 */
#include <Foundation/ISO8601.h>
#include <WidgetKit/TimelineReloadPolicy.h>

namespace WidgetKit {

std::string TimelineReloadPolicy::description() const {
    switch (m_kind) {
    case Kind::atEnd:
        return "atEnd";
    case Kind::never:
        return "never";
    case Kind::after:
        return "after(" + Foundation::ISO8601::format(*m_date) + ")";
    }
    return "unknown";
}

} // namespace WidgetKit
