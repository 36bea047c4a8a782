/*
 * Checks in which order and on which thread the main queue, the global queue and dispatch groups
 * run their tasks. Work for the main queue waits until the test drains it with
 * runMainQueueUntilIdle or runMainQueueUntil, so the tests queue first, drain, and then look at
 * the results. Tasks capture locals by reference and therefore must have finished before the test
 * returns.
 */
#include <Dispatch/DispatchGroup.h>
#include <Dispatch/DispatchQueue.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using Dispatch::DispatchGroup;
using Dispatch::DispatchQueue;

TEST(MainQueue, RunsFirstInFirstOutAndNeverInsideAsync) {
    std::vector<int> order;
    // While draining, this task appends 1, queues the task for 3 behind the one for 21, and
    // appends 2; then 21 and 3 follow.
    DispatchQueue::main()->async([&] {
        order.push_back(1);
        DispatchQueue::main()->async([&] { order.push_back(3); });
        order.push_back(2); // the nested task has not run yet
    });
    DispatchQueue::main()->async([&] { order.push_back(21); });
    EXPECT_TRUE(order.empty());
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 21, 3}));
}

TEST(MainQueue, RunsOnTheRunnerThreadAndWaitsForGlobalWork) {
    std::atomic<bool> ranOnMain{false};
    DispatchQueue::global()->async([&] {
        EXPECT_FALSE(Dispatch::isMainThread());
        // Keeps the main queue empty while global work is still under way. A runner that returned
        // on an empty queue would miss the task queued afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DispatchQueue::main()->async([&] { ranOnMain = Dispatch::isMainThread(); });
    });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, RunUntilStopsAsSoonAsDone) {
    int ran = 0;
    for (int i = 0; i < 3; ++i)
        DispatchQueue::main()->async([&] { ++ran; });
    // Stops with the third task still queued, which the next call runs. The last call runs out of
    // work and returns false instead of waiting.
    EXPECT_TRUE(Dispatch::runMainQueueUntil([&] { return ran == 2; }));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(Dispatch::runMainQueueUntil([&] { return ran == 3; }));
    EXPECT_FALSE(Dispatch::runMainQueueUntil([&] { return ran == 4; }));
}

TEST(GlobalQueue, RunsTasksConcurrently) {
    // Two tasks that each wait for the other can only finish side by side.
    std::atomic<int> arrived{0};
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i)
        DispatchQueue::global()->async([&] {
            ++arrived;
            // Run one after the other, the first task would spin here for ever.
            while (arrived < 2)
                std::this_thread::yield();
            ++finished;
        });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(finished, 2);
}

TEST(DispatchGroup, NotifiesOnceWhenTheLastLeaveArrives) {
    auto group = DispatchGroup::make();
    std::atomic<int> done{0};
    int notified = 0;
    const int loads = 50;
    for (int i = 0; i < loads; ++i) {
        // Entered before the task is queued, so no leave can come ahead of its enter.
        group->enter();
        DispatchQueue::global()->async([group, &done] {
            ++done;
            group->leave();
        });
    }
    group->notify(DispatchQueue::main(), [&] {
        EXPECT_EQ(done, loads);
        EXPECT_TRUE(Dispatch::isMainThread());
        ++notified;
    });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(notified, 1);
}

TEST(DispatchGroup, NotifyOnAnEmptyGroupRunsAfterTheCurrentTask) {
    auto group = DispatchGroup::make();
    std::vector<std::string> order;
    DispatchQueue::main()->async([&] {
        // Queued, not called in place, although the group is already at zero.
        group->notify(DispatchQueue::main(), [&] { order.push_back("notify"); });
        order.push_back("current task");
    });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"current task", "notify"}));
}

TEST(DispatchGroup, CountBackAtZeroBeforeNotifyTriggersNothing) {
    auto group = DispatchGroup::make();
    group->enter();
    group->leave(); // zero again before anyone registered
    int notified = 0;
    group->enter();
    group->notify(DispatchQueue::main(), [&] { ++notified; });
    // Returns although a notification is still pending: an entered group alone does not keep the
    // runner waiting.
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(notified, 0);
    group->leave();
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(notified, 1);
}

TEST(DispatchGroupDeathTest, UnbalancedLeaveStopsTheProcess) {
    // Runs the death test in a freshly started process, since forking is unreliable once other
    // threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(DispatchGroup::make()->leave(), "Unbalanced");
}
