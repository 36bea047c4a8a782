#pragma once
// A rectangle that takes part in layout without being a view. The safe-area
// guide of a view is one: its edges follow the view's edges less the view's
// safe-area insets. Owned by its view; refers to it weakly.

#include <UIKit/NSLayoutAnchor.h>
#include <UIKit/UIGeometry.h>
#include <memory>

namespace UIKit {

class UIView;

class UILayoutGuide : public LayoutItem, public std::enable_shared_from_this<UILayoutGuide> {
public:
    static std::shared_ptr<UILayoutGuide>
    makeSafeAreaGuide(const std::shared_ptr<UIView>& owningView) {
        return std::shared_ptr<UILayoutGuide>(new UILayoutGuide(owningView));
    }

    std::shared_ptr<UIView> owningView() const { return m_owningView.lock(); }
    const UIView* layoutOwnerView() const override { return m_owningView.lock().get(); }

    NSLayoutAnchor leadingAnchor() { return anchor(NSLayoutAttribute::leading); }
    NSLayoutAnchor trailingAnchor() { return anchor(NSLayoutAttribute::trailing); }
    NSLayoutAnchor topAnchor() { return anchor(NSLayoutAttribute::top); }
    NSLayoutAnchor bottomAnchor() { return anchor(NSLayoutAttribute::bottom); }
    NSLayoutAnchor centerXAnchor() { return anchor(NSLayoutAttribute::centerX); }
    NSLayoutAnchor centerYAnchor() { return anchor(NSLayoutAttribute::centerY); }
    NSLayoutAnchor widthAnchor() { return anchor(NSLayoutAttribute::width); }
    NSLayoutAnchor heightAnchor() { return anchor(NSLayoutAttribute::height); }

    // The guide's frame in its owning view's coordinates after the last layout.
    CGRect layoutFrame() const { return m_layoutFrame; }
    void setLayoutFrame(const CGRect& frame) { m_layoutFrame = frame; }

private:
    explicit UILayoutGuide(const std::shared_ptr<UIView>& owningView) : m_owningView(owningView) {}
    NSLayoutAnchor anchor(NSLayoutAttribute attribute) {
        return NSLayoutAnchor(std::static_pointer_cast<LayoutItem>(shared_from_this()), attribute);
    }
    std::weak_ptr<UIView> m_owningView;
    CGRect m_layoutFrame;
};

} // namespace UIKit
