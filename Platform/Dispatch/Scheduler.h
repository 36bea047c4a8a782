#pragma once
// The state behind both queues: the main queue's task list and the global
// pool. One condition variable wakes the main-queue runner whenever either
// side changes, so it can tell when the process has gone idle.

#include <Dispatch/DispatchQueue.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Dispatch::detail {

class Scheduler {
public:
    static Scheduler& shared();
    ~Scheduler();

    void enqueueMain(DispatchWorkItem work);
    void enqueueGlobal(DispatchWorkItem work);
    bool runMainUntil(const std::function<bool()>& done);
    bool onMainThread() const;

private:
    Scheduler();
    void workerLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_mainActivity;
    std::condition_variable m_globalWork;
    std::deque<DispatchWorkItem> m_mainTasks;
    std::deque<DispatchWorkItem> m_globalTasks;
    std::size_t m_globalRunning = 0;
    std::thread::id m_mainThread;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace Dispatch::detail
