/*
 * Lines views up along one axis using layout constraints alone, without setting a frame. Adding a
 * view or changing the axis or spacing throws away the stack's own constraints and builds them
 * anew from m_arranged, whose order is the order on screen.
 */
#include <UIKit/UIStackView.h>

namespace UIKit {

std::shared_ptr<UIStackView>
UIStackView::make(std::vector<std::shared_ptr<UIView>> arrangedSubviews) {
    auto stack = std::shared_ptr<UIStackView>(new UIStackView());
    for (const auto& view : arrangedSubviews)
        stack->addArrangedSubview(view);
    return stack;
}

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) {
    if (!view)
        return;
    // Otherwise constraints derived from the view's frame would compete with the ones built here.
    view->translatesAutoresizingMaskIntoConstraints = false;
    addSubview(view);
    m_arranged.push_back(view);
    rebuildConstraints();
}

void UIStackView::setAxis(UILayoutConstraintAxis axis) {
    m_axis = axis;
    rebuildConstraints();
}

void UIStackView::setSpacing(CGFloat spacing) {
    m_spacing = spacing;
    rebuildConstraints();
}

void UIStackView::rebuildConstraints() {
    // Deactivation must come before the clear: m_own is the list that says which constraints are
    // the stack's.
    NSLayoutConstraint::deactivateConstraints(m_own);
    m_own.clear();
    const bool vertical = m_axis == UILayoutConstraintAxis::vertical;
    auto leadingEdge = [vertical](UIView& view) {
        return vertical ? view.topAnchor() : view.leadingAnchor();
    };
    auto trailingEdge = [vertical](UIView& view) {
        return vertical ? view.bottomAnchor() : view.trailingAnchor();
    };
    auto crossStart = [vertical](UIView& view) {
        return vertical ? view.leadingAnchor() : view.topAnchor();
    };
    auto crossEnd = [vertical](UIView& view) {
        return vertical ? view.trailingAnchor() : view.bottomAnchor();
    };

    // Three vertical views with spacing 8: the first top meets the stack's top, the next two tops
    // sit 8 below the bottom before them, and the last bottom meets the stack's. With two cross
    // edges per view that makes 10 constraints.
    UIView* previous = nullptr;
    for (const auto& view : m_arranged) {
        if (previous)
            m_own.push_back(
                leadingEdge(*view).constraintEqualToAnchor(trailingEdge(*previous), m_spacing));
        else
            m_own.push_back(leadingEdge(*view).constraintEqualToAnchor(leadingEdge(*this)));
        m_own.push_back(crossStart(*view).constraintEqualToAnchor(crossStart(*this)));
        m_own.push_back(crossEnd(*view).constraintEqualToAnchor(crossEnd(*this)));
        previous = view.get();
    }
    // An empty stack gets no constraints at all.
    if (previous)
        m_own.push_back(trailingEdge(*previous).constraintEqualToAnchor(trailingEdge(*this)));
    NSLayoutConstraint::activateConstraints(m_own);
}

} // namespace UIKit
