/*
 * Checks the two ways an action finds its method: along the nextResponder links from a view up to
 * the application, and by selector name through performSelector, which takes its argument as a
 * std::any. A handler's answer comes back as a std::any too, empty when the handler returns
 * nothing or the selector is unknown. An argument of a type other than the registered one ends the
 * process, so those cases run as death tests. A short check of colour alpha stands apart from the
 * rest.
 */
#include <UIKit/UIApplication.h>
#include <UIKit/UIControl.h>
#include <UIKit/UIWindow.h>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class Controller final : public UIViewController {
public:
    // The constructor is private, out of reach of std::make_shared, so the object is created with
    // new and handed straight to a shared_ptr.
    static std::shared_ptr<Controller> make() {
        return std::shared_ptr<Controller>(new Controller());
    }

private:
    Controller() : UIViewController(std::nullopt, nullptr) {}
};

// One method of each kind: one that takes a URL and answers, one that takes
// a control, one that takes nothing.
class Methods final : public UIResponder {
public:
    static std::shared_ptr<Methods> make() { return std::shared_ptr<Methods>(new Methods()); }
    std::vector<std::string> calls;

private:
    // The handlers capture a plain this, so they do not keep the object alive and must not be
    // called after it is gone.
    Methods() {
        registerSelector<Foundation::URL>("openURL:", [this](const Foundation::URL& url) {
            calls.push_back("openURL: " + url.absoluteString());
            return true;
        });
        registerSelector<std::shared_ptr<UIControl>>(
            "tapped:", [this](const std::shared_ptr<UIControl>& sender) {
                // A null control is still of the registered type and reaches the handler, which
                // therefore has to tell the two apart.
                calls.push_back(sender ? "tapped: a control" : "tapped: none");
            });
        registerSelector("cancelTapped", [this] { calls.push_back("cancelTapped"); });
    }
};
} // namespace

TEST(ResponderChain, RunsFromAViewThroughItsControllerAndWindowToTheApplication) {
    auto application = UIApplication::make();
    auto window = UIWindow::make(application);
    auto controller = Controller::make();
    window->setRootViewController(controller);
    auto child = UIView::make();
    controller->view()->addSubview(child);

    EXPECT_EQ(child->nextResponder(), controller->view());
    // A controller's own view hands on to the controller, which puts the controller between its
    // view and the window.
    EXPECT_EQ(controller->view()->nextResponder(), controller);
    EXPECT_EQ(controller->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), application);
    EXPECT_EQ(application->nextResponder(), nullptr);
}

TEST(ResponderChain, ASubviewDoesNotKeepItsSuperviewAlive) {
    auto child = UIView::make();
    {
        // The inner scope holds the only lasting owner of the parent. Once it ends, the child's
        // link back must read as null and not dangle; an owning link would form a cycle and keep
        // both alive.
        auto parent = UIView::make();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ResponderChain, PerformSelectorReachesTheOneArgumentOpen) {
    // Registers no selector itself, so the inherited "openURL:" has to end in the virtual openURL
    // for this override to be reached.
    struct Recording : UIApplication {
        std::string opened;
        bool openURL(const Foundation::URL& url) override {
            opened = url.absoluteString();
            return true;
        }
    };
    auto application = std::make_shared<Recording>();
    EXPECT_TRUE(application->respondsToSelector("openURL:"));
    const std::any result =
        application->performSelector("openURL:", *Foundation::URL::URLWithString("morvi://test"));
    EXPECT_EQ(application->opened, "morvi://test");
    EXPECT_TRUE(std::any_cast<bool>(result));
    // An unknown selector gives an empty result and does not stop the process, whatever the
    // argument.
    EXPECT_FALSE(application->performSelector("noSuchSelector:", 1).has_value());
}

TEST(UIColor, AlphaReplacesInBothAppearances) {
    const UIColor dimmed = UIColor::blackColor().colorWithAlphaComponent(0.35);
    EXPECT_EQ(dimmed.resolved(UIUserInterfaceStyle::light), (RGBA{0, 0, 0, 0.35}));
    EXPECT_EQ(dimmed.resolved(UIUserInterfaceStyle::dark), (RGBA{0, 0, 0, 0.35}));
    EXPECT_EQ(UIColor::clearColor().resolved(UIUserInterfaceStyle::light).alpha, 0);
}

TEST(Selectors, AMethodGetsTheObjectOfItsTypeAndItsAnswerIsTheResult) {
    auto methods = Methods::make();
    const std::any opened =
        methods->performSelector("openURL:", *Foundation::URL::URLWithString("morvi://a"));
    const std::any tapped = methods->performSelector("tapped:", UIControl::make());
    // A method without an argument does not look at the sender.
    const std::any cancelled = methods->performSelector("cancelTapped", 42);
    EXPECT_EQ(methods->calls, (std::vector<std::string>{"openURL: morvi://a", "tapped: a control",
                                                        "cancelTapped"}));
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(std::any_cast<bool>(opened));
    // Empty because the handler returns nothing, though the calls list shows that it ran.
    EXPECT_FALSE(tapped.has_value());
    EXPECT_FALSE(cancelled.has_value());
}

// Sending a method an object of another type is a programming error: one
// line names the receiver, the selector, the type it takes and the type it
// was sent, and the process stops.
TEST(SelectorsDeathTest, AnObjectOfAnotherTypeStopsTheProcess) {
    // In this style the child process runs the test binary afresh up to the death statement, and
    // does not just carry on from a fork, which is sounder when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::string name;
        std::string selector;
        std::any object;
        // A regular expression, hence the escaped brackets. The wildcards take in the spellings of
        // the unnamed namespace and of std::string, which differ between compilers and libraries.
        std::string message;
    } cases[] = {
        {"a string where a URL goes", "openURL:", std::string("morvi://a"),
         "Fatal error: -\\[.*Methods openURL:\\]: takes Foundation::URL, was sent std::.*string"},
        {"a view where a control goes", "tapped:", UIView::make(),
         "Fatal error: -\\[.*Methods tapped:\\]: takes std::shared_ptr<UIKit::UIControl>, was sent "
         "std::shared_ptr<UIKit::UIView>"},
        {"nothing where a URL goes", "openURL:", std::any(),
         "Fatal error: -\\[.*Methods openURL:\\]: takes Foundation::URL, was sent nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto methods = Methods::make();
        // The call dies in a child process, so the loop can go on to the next case.
        EXPECT_DEATH(methods->performSelector(c.selector, c.object), c.message);
        EXPECT_TRUE(methods->calls.empty());
    }
}

TEST(SelectorsDeathTest, TheApplicationsOpenURLTakesOnlyAURL) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto application = UIApplication::make();
    EXPECT_DEATH(application->performSelector("openURL:", std::string("morvi://test")),
                 "Fatal error: -\\[UIKit::UIApplication openURL:\\]: takes Foundation::URL, was "
                 "sent std::.*string");
}
