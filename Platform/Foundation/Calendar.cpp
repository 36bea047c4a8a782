/*
 * The slot is built on first use with a maker of Gregorian calendars, and current reads from that
 * same slot.
 */
#include <Foundation/Calendar.h>
#include <Foundation/GregorianCalendar.h>

namespace Foundation {

ServiceSlot<Calendar>& Calendar::serviceSlot() {
    static ServiceSlot<Calendar> slot([] { return GregorianCalendar::make(); });
    return slot;
}

std::shared_ptr<Calendar> Calendar::current() {
    return serviceSlot().current();
}

} // namespace Foundation
