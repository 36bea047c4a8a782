#pragma once
// Queues of work. The main queue is serial and first in, first out; its tasks
// run on whichever thread calls runMainQueueUntilIdle (the host's main thread,
// or a test's), one at a time. async never runs the task before returning,
// also when called on the main thread: the task runs after the current one has
// returned. The global queue runs tasks concurrently on a pool of threads.

#include <functional>
#include <memory>

namespace Dispatch {

using DispatchWorkItem = std::function<void()>;

class DispatchQueue {
public:
    virtual ~DispatchQueue() = default;

    static std::shared_ptr<DispatchQueue> main();
    static std::shared_ptr<DispatchQueue> global();

    virtual void async(DispatchWorkItem work) = 0;

protected:
    DispatchQueue() = default;
};

// True on the thread that is running (or last ran) the main queue.
bool isMainThread();

// Runs main-queue tasks until the main queue is empty and no global-queue task
// is queued or running, so that nothing can add main-queue work any more.
// Marks the calling thread as the main thread.
void runMainQueueUntilIdle();

// Runs main-queue tasks until done() is true after a task (or at once), or the
// process is idle as above; returns done()'s last answer.
bool runMainQueueUntil(const std::function<bool()>& done);

} // namespace Dispatch
