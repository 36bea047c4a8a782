/*
 * Date::now asks the Clock held in a service slot; the slot's factory makes one that reads the
 * system's wall clock as fractional seconds since 1970.
 */
#include <Foundation/Date.h>
#include <chrono>

namespace Foundation {

namespace {
class SystemClock final : public Clock {
public:
    Date now() override {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return Date::withTimeIntervalSince1970(std::chrono::duration<double>(sinceEpoch).count());
    }
};
} // namespace

ServiceSlot<Clock>& Clock::serviceSlot() {
    // Built on the first call, which C++ makes thread-safe for a local static.
    static ServiceSlot<Clock> slot([] { return std::make_shared<SystemClock>(); });
    return slot;
}

std::shared_ptr<Clock> Clock::current() {
    return serviceSlot().current();
}

Date Date::now() {
    return Clock::current()->now();
}

} // namespace Foundation
