/*
 * Runs two task lists under one mutex: worker threads drain the global list, and whichever thread
 * calls runMainUntil drains the main one. Tasks run with the mutex released. A worker reports each
 * finished task to the main runner, which can then tell a pause from true idleness.
 */
#include "Scheduler.h"

#include <algorithm>

namespace Dispatch::detail {

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Scheduler() : m_mainThread(std::this_thread::get_id()) {
    // hardware_concurrency may return 0 when it cannot tell, so 0 or 2 gives four workers and 8
    // gives eight.
    const unsigned count = std::max(4u, std::thread::hardware_concurrency());
    m_workers.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

Scheduler::~Scheduler() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wakeup between testing
        // its condition and going to sleep. Workers still finish the queued global tasks before
        // they exit.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_globalWork.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void Scheduler::enqueueMain(DispatchWorkItem work) {
    {
        std::lock_guard lock(m_mutex);
        m_mainTasks.push_back(std::move(work));
    }
    m_mainActivity.notify_all();
}

void Scheduler::enqueueGlobal(DispatchWorkItem work) {
    {
        std::lock_guard lock(m_mutex);
        m_globalTasks.push_back(std::move(work));
    }
    m_globalWork.notify_one();
}

void Scheduler::workerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_globalWork.wait(lock, [this] { return m_stopping || !m_globalTasks.empty(); });
        if (m_globalTasks.empty())
            return; // stopping, nothing left to run
        DispatchWorkItem work = std::move(m_globalTasks.front());
        m_globalTasks.pop_front();
        // Counted under the same lock as the pop, so the main runner cannot find the list empty
        // and the count zero while this task is in hand.
        ++m_globalRunning;
        lock.unlock();
        work();
        // Destroy what the task captured before we report it finished, so a
        // runner that sees the pool idle also sees every release it made.
        work = nullptr;
        lock.lock();
        --m_globalRunning;
        m_mainActivity.notify_all();
    }
}

bool Scheduler::runMainUntil(const std::function<bool()>& done) {
    std::unique_lock lock(m_mutex);
    m_mainThread = std::this_thread::get_id();
    for (;;) {
        lock.unlock();
        const bool finished = done && done();
        lock.lock();
        if (finished)
            return true;
        // With both lists empty and one global task running, the count is 1 and the wait goes on,
        // because that task may still queue main work.
        m_mainActivity.wait(lock, [this] {
            return !m_mainTasks.empty() || (m_globalTasks.empty() && m_globalRunning == 0);
        });
        if (m_mainTasks.empty())
            return done && done(); // idle: nothing can add main-queue work any more
        DispatchWorkItem work = std::move(m_mainTasks.front());
        m_mainTasks.pop_front();
        // The task may call async or isMainThread, which lock this same non-recursive mutex.
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
    }
}

bool Scheduler::onMainThread() const {
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_mainThread;
}

} // namespace Dispatch::detail
