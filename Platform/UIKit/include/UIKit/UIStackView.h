#pragma once
// A view that arranges its arranged subviews in a row or a column with
// constraints of its own: with the default fill distribution and fill
// alignment, the views stand one after another along the axis, spacing apart,
// the first and last on the stack's edges, each spanning the stack across
// the axis. The stack rebuilds those constraints whenever its axis, spacing
// or views change. Main thread only.

#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIView.h>
#include <vector>

namespace UIKit {

class UIStackView : public UIView {
public:
    static std::shared_ptr<UIStackView> make(std::vector<std::shared_ptr<UIView>> arrangedSubviews);
    std::string className() const override { return "UIStackView"; }

    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return m_arranged; }
    void addArrangedSubview(const std::shared_ptr<UIView>& view);

    UILayoutConstraintAxis axis() const { return m_axis; }
    void setAxis(UILayoutConstraintAxis axis);
    CGFloat spacing() const { return m_spacing; }
    void setSpacing(CGFloat spacing);

private:
    UIStackView() : UIView(CGRectZero) {}
    void rebuildConstraints();

    std::vector<std::shared_ptr<UIView>> m_arranged;
    std::vector<std::shared_ptr<NSLayoutConstraint>> m_own;
    UILayoutConstraintAxis m_axis = UILayoutConstraintAxis::horizontal;
    CGFloat m_spacing = 0;
};

} // namespace UIKit
