#pragma once
// A mutual-exclusion lock with the platform's lock/unlock pair. Not
// recursive: locking twice from one thread deadlocks, as it does on the device.

#include <mutex>

namespace Foundation {

class NSLock {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.try_lock(); }

private:
    std::mutex m_mutex;
};

} // namespace Foundation
