/*
 * Both queues are stateless fronts over the one shared Scheduler, which holds the task lists and
 * knows the main thread, so the functions here only forward to it.
 */
#include "Scheduler.h"

#include <Dispatch/DispatchQueue.h>

namespace Dispatch {

namespace {

class MainQueue final : public DispatchQueue {
public:
    void async(DispatchWorkItem work) override {
        detail::Scheduler::shared().enqueueMain(std::move(work));
    }
};

class GlobalQueue final : public DispatchQueue {
public:
    void async(DispatchWorkItem work) override {
        detail::Scheduler::shared().enqueueGlobal(std::move(work));
    }
};

} // namespace

std::shared_ptr<DispatchQueue> DispatchQueue::main() {
    static const std::shared_ptr<DispatchQueue> queue = std::make_shared<MainQueue>();
    return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global() {
    static const std::shared_ptr<DispatchQueue> queue = std::make_shared<GlobalQueue>();
    return queue;
}

bool isMainThread() {
    return detail::Scheduler::shared().onMainThread();
}

void runMainQueueUntilIdle() {
    // The null pointer becomes an empty function, which runMainUntil treats as never done, so this
    // run ends only when the scheduler is idle.
    detail::Scheduler::shared().runMainUntil(nullptr);
}

bool runMainQueueUntil(const std::function<bool()>& done) {
    return detail::Scheduler::shared().runMainUntil(done);
}

} // namespace Dispatch
