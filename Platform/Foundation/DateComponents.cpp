/*
 * Reads and writes date components by enum value, with both directions going through one switch
 * that returns a reference to the matching member.
 */
#include <Foundation/DateComponents.h>

namespace Foundation {

namespace {
// The field that holds a component; one table for reading and writing.
template <class Components> auto& field(Components& components, CalendarComponent component) {
    // The members must all have the same type, because auto& deduces a single return type. With a
    // const Components the reference is const too, which lets value() share the switch.
    switch (component) {
    case CalendarComponent::era:
        return components.era;
    case CalendarComponent::year:
        return components.year;
    case CalendarComponent::month:
        return components.month;
    case CalendarComponent::day:
        return components.day;
    case CalendarComponent::hour:
        return components.hour;
    case CalendarComponent::minute:
        return components.minute;
    case CalendarComponent::second:
        return components.second;
    case CalendarComponent::nanosecond:
        return components.nanosecond;
    case CalendarComponent::weekday:
        return components.weekday;
    case CalendarComponent::dayOfYear:
        // Leaves the switch for the return below, so every path returns a reference.
        break;
    }
    return components.dayOfYear;
}
} // namespace

std::optional<long> DateComponents::value(CalendarComponent component) const {
    return field(*this, component);
}

void DateComponents::setValue(std::optional<long> value, CalendarComponent component) {
    // Passing nullopt clears the component.
    field(*this, component) = value;
}

} // namespace Foundation
