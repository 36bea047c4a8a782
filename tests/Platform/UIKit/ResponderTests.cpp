#include <UIKit/UIApplication.h>
#include <UIKit/UIWindow.h>

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class Controller final : public UIViewController {
public:
    static std::shared_ptr<Controller> make() {
        return std::shared_ptr<Controller>(new Controller());
    }

private:
    Controller() : UIViewController(std::nullopt, nullptr) {}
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
    EXPECT_EQ(controller->view()->nextResponder(), controller);
    EXPECT_EQ(controller->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), application);
    EXPECT_EQ(application->nextResponder(), nullptr);
}

TEST(ResponderChain, ASubviewDoesNotKeepItsSuperviewAlive) {
    auto child = UIView::make();
    {
        auto parent = UIView::make();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ResponderChain, PerformSelectorReachesTheOneArgumentOpen) {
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
    EXPECT_FALSE(application->performSelector("noSuchSelector:", 1).has_value());
}

TEST(UIColor, AlphaReplacesInBothAppearances) {
    const UIColor dimmed = UIColor::blackColor().colorWithAlphaComponent(0.35);
    EXPECT_EQ(dimmed.resolved(UIUserInterfaceStyle::light), (RGBA{0, 0, 0, 0.35}));
    EXPECT_EQ(dimmed.resolved(UIUserInterfaceStyle::dark), (RGBA{0, 0, 0, 0.35}));
    EXPECT_EQ(UIColor::clearColor().resolved(UIUserInterfaceStyle::light).alpha, 0);
}
