#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>

#include <algorithm>

namespace UIKit {

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (!view || view.get() == this)
        return;
    view->removeFromSuperview();
    view->m_superview = std::static_pointer_cast<UIView>(shared_from_this());
    m_subviews.push_back(view);
}

void UIView::removeFromSuperview() {
    if (auto parent = m_superview.lock()) {
        auto& siblings = parent->m_subviews;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [this](const auto& view) { return view.get() == this; }),
                       siblings.end());
    }
    m_superview.reset();
}

std::shared_ptr<UIResponder> UIView::nextResponder() const {
    if (auto controller = m_viewController.lock())
        return controller;
    return superview();
}

} // namespace UIKit
