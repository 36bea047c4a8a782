#pragma once
// Process-wide platform services (the default file manager, the current
// calendar, the clock, ...) live in a slot each. Code asks the slot for the
// installed instance; a test or a host installs its own for a scope with a
// ServiceOverride and the previous one returns when the scope ends.
//
// A service type T provides `static ServiceSlot<T>& serviceSlot();`.

#include <functional>
#include <memory>
#include <mutex>

namespace Foundation {

template <class T> class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::shared_ptr<T>()> makeDefault)
        : m_makeDefault(std::move(makeDefault)) {}

    std::shared_ptr<T> current() {
        std::lock_guard lock(m_mutex);
        if (!m_current)
            m_current = m_makeDefault();
        return m_current;
    }

    std::shared_ptr<T> exchange(std::shared_ptr<T> replacement) {
        std::lock_guard lock(m_mutex);
        std::swap(m_current, replacement);
        return replacement;
    }

private:
    std::mutex m_mutex;
    std::function<std::shared_ptr<T>()> m_makeDefault;
    std::shared_ptr<T> m_current;
};

template <class T> class ServiceOverride {
public:
    explicit ServiceOverride(std::shared_ptr<T> replacement)
        : m_previous(T::serviceSlot().exchange(std::move(replacement))) {}
    ~ServiceOverride() { T::serviceSlot().exchange(std::move(m_previous)); }

    ServiceOverride(const ServiceOverride&) = delete;
    ServiceOverride& operator=(const ServiceOverride&) = delete;

private:
    std::shared_ptr<T> m_previous;
};

} // namespace Foundation
