/*
 * Calls the controller's hand-off and finish methods directly and checks what the application
 * records and how often the request is completed. A hand-off builds a URL, completes the request
 * and then walks up the responder chain to an application object. SetUp has already ended an empty
 * share, so counts on the fixture's context start at one.
 */
#include "ScriptedExtensionContext.h"
#include "ShareFixture.h"

using Foundation::URL;

class HandoffTest : public ShareFixture {
protected:
    void SetUp() override { startWithContext(Foundation::NSExtensionContext::make({})); }
    // Completion requests made while the intake ran (an empty share ends plainly).
    int baseline() const { return 1; }
};

TEST_F(HandoffTest, EachActionBuildsItsURL) {
    struct Case {
        std::string action;
        std::int64_t count;
        std::string url;
    } cases[] = {
        {"legacy", 5, "morvi://test"},
        {"collage", 12, "morvi://share?action=collage&count=12"},
        {"removeobject", 0, "morvi://share?action=removeobject&count=0"},
        {"some new action", -1, "morvi://share?action=some%20new%20action&count=-1"},
    };
    // The action "legacy" yields the bare URL and drops its count of 5. The other names become a
    // query that keeps zero and negative counts and turns a space into %20.
    for (const Case& c : cases) {
        controller->completeAndOpen(c.action, c.count);
        settle();
        EXPECT_EQ(application->openedURLs().back(), c.url);
    }
    EXPECT_EQ(completions(), baseline() + 4);
}

TEST_F(HandoffTest, TheOSVersionChoosesTheApplicationCall) {
    struct Case {
        Foundation::NSOperatingSystemVersion version;
        std::string call;
    } cases[] = {
        {{17, 9, 9}, "openURL:"},
        {{18, 0, 0}, "openURL:options:completionHandler:"},
        {{26, 1, 0}, "openURL:options:completionHandler:"},
    };
    // Major version 18 is the boundary: 17.9.9 still takes the one-argument call, 18.0.0 the one
    // with options.
    for (const Case& c : cases) {
        const Foundation::ServiceOverride<Foundation::ProcessInfo> os(
            std::make_shared<Foundation::ProcessInfo>(c.version));
        controller->openViaResponderChain(*URL::URLWithString("morvi://test"));
        EXPECT_EQ(application->opened().back().call, c.call);
    }
    EXPECT_TRUE(application->lastOptionsWereEmpty());
    EXPECT_FALSE(application->lastHadCompletion());
}

TEST_F(HandoffTest, EveryApplicationObjectOnTheChainIsAsked) {
    // An application object whose next responder is another one.
    struct ChainedApplication : UIKit::UIApplication {
        std::shared_ptr<UIKit::UIResponder> next;
        std::vector<std::string> opened;
        std::shared_ptr<UIKit::UIResponder> nextResponder() const override { return next; }
        // Both forms record, so the result does not depend on the OS version in force. Returning
        // true must not end the walk.
        bool openURL(const URL& url) override {
            opened.push_back(url.absoluteString());
            return true;
        }
        void openURL(const URL& url, const UIKit::UIApplicationOpenExternalURLOptions&,
                     std::function<void(bool)>) override {
            opened.push_back(url.absoluteString());
        }
    };
    auto first = std::make_shared<ChainedApplication>();
    auto last = TestSupport::RecordingApplication::make();
    // The chain passes the window, then first, then last; a walk that stopped at the first
    // application would leave last without a URL.
    first->next = last;
    auto chainWindow = UIKit::UIWindow::make(first);
    auto other = ShareViewController::initWithNibName(std::nullopt, nullptr);
    chainWindow->setRootViewController(other);
    other->openViaResponderChain(*URL::URLWithString("morvi://test"));
    EXPECT_EQ(first->opened, std::vector<std::string>{"morvi://test"});
    EXPECT_EQ(last->openedURLs(), std::vector<std::string>{"morvi://test"});
}

TEST_F(HandoffTest, NoApplicationOnTheChainOpensNothing) {
    auto lonely = ShareViewController::initWithNibName(std::nullopt, nullptr);
    lonely->view(); // a root view with no window
    // The fixture's application belongs to another window, so neither route may reach it.
    lonely->openViaResponderChain(*URL::URLWithString("morvi://test"));
    lonely->performSelector("openURL:", *URL::URLWithString("morvi://test"));
    EXPECT_TRUE(application->opened().empty());
}

TEST_F(HandoffTest, TheControllersOpenURLSelectorWalksTheChain) {
    controller->performSelector("openURL:",
                                *URL::URLWithString("morvi://share?action=filter&count=1"));
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=filter&count=1"});
}

TEST_F(HandoffTest, FinishRequestCompletesOnlyAfterTheCurrentMainQueueTask) {
    // No count can be -1, so a task that never ran fails the test.
    int duringTask = -1;
    Dispatch::DispatchQueue::main()->async([&] {
        controller->finishRequest();
        duringTask = completions();
    });
    settle();
    EXPECT_EQ(duringTask, baseline());
    EXPECT_EQ(completions(), baseline() + 1);
    EXPECT_TRUE(application->opened().empty());
}

TEST_F(HandoffTest, FinishRequestKeepsTheControllerUntilItRuns) {
    std::weak_ptr<ShareViewController> weak = controller;
    // Both owners let go inside the task that asked for the finish. After settle the queued work
    // would already have run, and the check would no longer show that it holds the controller.
    Dispatch::DispatchQueue::main()->async([&] {
        controller->finishRequest();
        window->setRootViewController(nullptr);
        controller.reset();
        EXPECT_FALSE(weak.expired());
    });
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(completions(), baseline() + 1);
}

TEST_F(HandoffTest, WithoutAContextNothingIsCompletedOrOpened) {
    // The fixture's context member still points to the old request, so completions() shows that it
    // stays untouched.
    controller->setExtensionContext(nullptr);
    controller->completeAndOpen("collage", 2);
    controller->finishRequest();
    settle();
    EXPECT_EQ(completions(), baseline());
    EXPECT_TRUE(application->opened().empty());
}

TEST_F(HandoffTest, TheURLIsOpenedOnlyInsideTheCompletion) {
    // This context holds the completion back until callBack, which returns how many it ran.
    auto scripted = TestSupport::ScriptedExtensionContext::make({});
    controller->setExtensionContext(scripted);
    controller->completeAndOpen("collage", 2);
    settle();
    EXPECT_EQ(scripted->completionRequestCount(), 1);
    EXPECT_TRUE(application->opened().empty());
    EXPECT_EQ(scripted->callBack(), 1u);
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=2"});
}

TEST_F(HandoffTest, AControllerGoneBeforeTheCompletionOpensNothing) {
    auto scripted = TestSupport::ScriptedExtensionContext::make({});
    controller->setExtensionContext(scripted);
    controller->completeAndOpen("collage", 2);
    // Unlike finishRequest, a pending hand-off holds no strong reference: its completion still
    // runs, but opens nothing.
    window->setRootViewController(nullptr);
    controller.reset();
    EXPECT_EQ(scripted->callBack(), 1u);
    EXPECT_EQ(scripted->completionRequestCount(), 1);
    EXPECT_TRUE(application->opened().empty());
}
