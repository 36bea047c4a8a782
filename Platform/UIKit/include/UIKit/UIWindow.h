#pragma once
// The top of a view tree on screen. Its root view controller's view is its
// subview; the responder after the window is the application object, which
// the window refers to without owning it (the host owns the application).

#include <UIKit/UIApplication.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>

#include <memory>

namespace UIKit {

class UIWindow : public UIView {
public:
    static std::shared_ptr<UIWindow> make(std::weak_ptr<UIApplication> application) {
        return std::shared_ptr<UIWindow>(new UIWindow(std::move(application)));
    }

    std::shared_ptr<UIViewController> rootViewController() const { return m_rootViewController; }
    // Makes controller the root and places its view in the window.
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    std::shared_ptr<UIResponder> nextResponder() const override { return m_application.lock(); }

private:
    explicit UIWindow(std::weak_ptr<UIApplication> application)
        : m_application(std::move(application)) {}
    std::weak_ptr<UIApplication> m_application;
    std::shared_ptr<UIViewController> m_rootViewController;
};

} // namespace UIKit
