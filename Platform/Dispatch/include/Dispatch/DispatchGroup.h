#pragma once
// Counts outstanding work. notify schedules its task on the given queue once
// the count is zero: at once if it already is, otherwise when the last leave
// brings it back to zero. Each notify runs once. enter, leave and notify may
// be called from any thread. A leave without an enter stops the process, as
// an unbalanced leave does on the device.

#include <Dispatch/DispatchQueue.h>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Dispatch {

class DispatchGroup {
public:
    static std::shared_ptr<DispatchGroup> make() { return std::make_shared<DispatchGroup>(); }

    void enter();
    void leave();
    void notify(std::shared_ptr<DispatchQueue> queue, DispatchWorkItem work);

private:
    std::mutex m_mutex;
    long m_count = 0;
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, DispatchWorkItem>> m_notifications;
};

} // namespace Dispatch
