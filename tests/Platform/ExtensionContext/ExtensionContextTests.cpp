/*
 * Checks how item providers match type identifiers and how provider loads and request completions
 * call back. Callbacks arrive later, on a thread other than the main one, so each such test drains
 * with runMainQueueUntilIdle before it checks what they recorded. Values written by callbacks
 * start out as the opposite of what is expected, so a callback that never ran also fails the test.
 */
#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSExtensionContext.h>
#include <Foundation/NSItemProvider.h>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

using Foundation::NSItemProvider;
using Foundation::NSSecureCoding;

TEST(NSItemProvider, ConformanceFollowsTheTypeHierarchy) {
    // No loader is needed, as only the types are asked about. An unknown type conforms to itself
    // and to nothing wider.
    const auto jpeg = NSItemProvider::make({"public.jpeg"}, nullptr);
    const auto unknown = NSItemProvider::make({"com.example.thing"}, nullptr);
    struct Case {
        std::shared_ptr<NSItemProvider> provider;
        std::string asked;
        bool conforms;
    } cases[] = {
        {jpeg, "public.jpeg", true},      {jpeg, "public.image", true},
        {jpeg, "public.movie", false},    {unknown, "com.example.thing", true},
        {unknown, "public.image", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.provider->hasItemConformingToTypeIdentifier(c.asked), c.conforms) << c.asked;
}

TEST(NSItemProvider, LoadsCallBackOnceOnAGlobalThread) {
    std::atomic<int> loaderCalls{0};
    // The loader holds its answer until the call has returned, so that a busy
    // machine cannot finish the load first; a load made inside the call
    // would wait out the bound and fail the check below instead of hanging.
    std::promise<void> callReturned;
    std::shared_future<void> returned = callReturned.get_future().share();
    // The loader echoes the type it is given, which shows that it receives the requested
    // public.image and not the registered public.png.
    const auto provider = NSItemProvider::make({"public.png"}, [&](const std::string& type) {
        (void)returned.wait_for(std::chrono::seconds(5));
        ++loaderCalls;
        return NSItemProvider::LoadResult(Foundation::Data::fromString(type), std::nullopt);
    });
    std::atomic<int> callbacks{0};
    std::atomic<bool> onMain{true};
    bool returnedFirst = false;
    Dispatch::DispatchQueue::main()->async([&] {
        provider->loadItemForTypeIdentifier(
            "public.image", {}, [&](NSSecureCoding item, auto error) {
                onMain = Dispatch::isMainThread();
                EXPECT_FALSE(error);
                EXPECT_EQ(std::get<Foundation::Data>(item),
                          Foundation::Data::fromString("public.image"));
                ++callbacks;
            });
        // Has to be read before set_value lets the loader go on, or a fast load could already have
        // counted its callback.
        returnedFirst = callbacks == 0;
        callReturned.set_value();
    });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_TRUE(returnedFirst);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_FALSE(onMain);
}

TEST(NSItemProvider, ATypeItDoesNotHoldFailsWithoutCallingTheLoader) {
    bool loaderCalled = false;
    const auto provider = NSItemProvider::make({"public.png"}, [&](const std::string&) {
        loaderCalled = true;
        return NSItemProvider::LoadResult(std::monostate{}, std::nullopt);
    });
    std::optional<Foundation::NSError> reported;
    bool itemAbsent = false;
    // The callback still comes, with an error and an empty item, so a caller waiting for an answer
    // gets one.
    provider->loadItemForTypeIdentifier("public.movie", {}, [&](NSSecureCoding item, auto error) {
        reported = error;
        itemAbsent = std::holds_alternative<std::monostate>(item);
    });
    Dispatch::runMainQueueUntilIdle();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(itemAbsent);
    EXPECT_FALSE(loaderCalled);
}

TEST(NSExtensionContext, CompletionIsCountedAndReportedLaterOffTheMainThread) {
    const auto context = Foundation::NSExtensionContext::make({});
    std::atomic<int> calls{0};
    std::atomic<bool> expired{true};
    // A null handler is allowed, and the request still counts: two completions are recorded below,
    // but only one callback runs.
    context->completeRequestReturningItems({}, nullptr);
    context->completeRequestReturningItems({}, [&](bool didExpire) {
        expired = didExpire;
        EXPECT_FALSE(Dispatch::isMainThread());
        ++calls;
    });
    // Read before the queue is drained, so the count must rise within the call itself.
    EXPECT_EQ(context->completionRequestCount(), 2);
    Dispatch::runMainQueueUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(expired);
}
