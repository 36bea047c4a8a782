#pragma once
// A view in a tree of views. A view holds its subviews; a subview knows its
// superview without owning it. The responder after a view is its view
// controller when it is one's root view, else its superview. Views are used on
// the main thread only.

#include <UIKit/UIColor.h>
#include <UIKit/UIResponder.h>

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UIViewController;

class UIView : public UIResponder {
public:
    static std::shared_ptr<UIView> make() { return std::shared_ptr<UIView>(new UIView()); }

    std::optional<UIColor> backgroundColor;

    std::shared_ptr<UIView> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();

    std::shared_ptr<UIResponder> nextResponder() const override;

protected:
    UIView() = default;

private:
    friend class UIViewController;
    std::weak_ptr<UIView> m_superview;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    std::weak_ptr<UIViewController> m_viewController;
};

} // namespace UIKit
