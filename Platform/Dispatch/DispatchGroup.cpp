/*
 * Keeps the count and the waiting tasks under one mutex, so notify either stores a task while work
 * is outstanding or queues it, and tasks reach their queues only after the mutex is released.
 */
#include <Dispatch/DispatchGroup.h>
#include <cstdio>
#include <cstdlib>

namespace Dispatch {

void DispatchGroup::enter() {
    std::lock_guard lock(m_mutex);
    ++m_count;
}

void DispatchGroup::leave() {
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, DispatchWorkItem>> ready;
    {
        std::lock_guard lock(m_mutex);
        if (m_count == 0) {
            std::fputs("Unbalanced call to DispatchGroup::leave()\n", stderr);
            std::abort();
        }
        // Swapping empties the stored list, so a later return to zero cannot queue the same tasks
        // again.
        if (--m_count == 0)
            ready.swap(m_notifications);
    }
    for (auto& [queue, work] : ready)
        queue->async(std::move(work));
}

void DispatchGroup::notify(std::shared_ptr<DispatchQueue> queue, DispatchWorkItem work) {
    {
        std::lock_guard lock(m_mutex);
        if (m_count != 0) {
            m_notifications.emplace_back(std::move(queue), std::move(work));
            return;
        }
    }
    queue->async(std::move(work));
}

} // namespace Dispatch
