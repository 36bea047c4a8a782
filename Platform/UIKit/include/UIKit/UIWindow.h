#pragma once
// The top of a view tree on screen. Its root view controller's view fills it;
// the responder after the window is the application object, which the window
// refers to without owning it (the host owns the application).
//
// The host feeds touches in window coordinates through sendTouch: a touch
// goes to the view hit-testing finds where it began, and to the gesture
// recognizers on that view and its ancestors whose delegates let them see it.
// Main thread only.

#include <UIKit/UIApplication.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIGeometry.h>
#include <UIKit/UITouch.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>
#include <memory>

namespace UIKit {

class UIWindow : public UIView {
public:
    static std::shared_ptr<UIWindow> make(std::weak_ptr<UIApplication> application,
                                          CGRect frame = CGRectMake(0, 0, 393, 852)) {
        return std::shared_ptr<UIWindow>(new UIWindow(std::move(application), frame));
    }
    std::string className() const override { return "UIWindow"; }

    std::shared_ptr<UIViewController> rootViewController() const { return m_rootViewController; }
    // Makes controller the root and places its view over the whole window.
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    std::shared_ptr<UIResponder> nextResponder() const override { return m_application.lock(); }

    // The screen's insets (status bar, home indicator) that views inside the
    // window see as their safe areas.
    UIEdgeInsets screenSafeAreaInsets;
    UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::light;

    // One finger at a time, in window coordinates.
    void sendTouch(UITouchPhase phase, CGPoint location);

private:
    UIWindow(std::weak_ptr<UIApplication> application, CGRect frame)
        : UIView(frame), m_application(std::move(application)) {}
    std::weak_ptr<UIApplication> m_application;
    std::shared_ptr<UIViewController> m_rootViewController;
    std::shared_ptr<UITouch> m_touch;
};

} // namespace UIKit
