/*
 * Creates a controller's view on first request, ties it back to the controller and passes
 * responder events on to the view's superview.
 */
#include <UIKit/UIViewController.h>

namespace UIKit {

std::shared_ptr<UIView> UIViewController::view() {
    if (!m_view) {
        loadView();
        // Covers an override of loadView that sets no view.
        if (!m_view)
            m_view = UIView::make();
        m_view->m_viewController = std::static_pointer_cast<UIViewController>(shared_from_this());
    }
    return m_view;
}

void UIViewController::loadView() {
    m_view = UIView::make();
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const {
    return m_view ? m_view->superview() : nullptr;
}

} // namespace UIKit
