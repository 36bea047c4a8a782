/*
 * Installs the root controller's view and delivers one finger's touch from began to ended or
 * cancelled. The began phase picks the hit view and collects recognizers, and later phases reuse
 * them without a new hit test. Each phase reaches the recognizers before the view, so they can
 * decide how the view's touch ends. While m_touch is null, any phase but began is dropped.
 */
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UIWindow.h>

namespace UIKit {

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    // Asking isViewLoaded first avoids creating a view through view() merely to remove it.
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->removeFromSuperview();
    m_rootViewController = std::move(controller);
    if (m_rootViewController) {
        const auto view = m_rootViewController->view();
        view->setFrame(bounds());
        addSubview(view);
    }
}

void UIWindow::sendTouch(UITouchPhase phase, CGPoint location) {
    if (phase == UITouchPhase::began) {
        if (m_touch)
            return; // one finger at a time
        // Hit testing reads frames, so pending layout has to be applied first.
        layoutIfNeeded();
        auto hit = hitTest(location);
        if (!hit)
            return;
        m_touch = UITouch::make(std::static_pointer_cast<UIWindow>(sharedView()), location);
        m_touch->setView(hit);
        // Recognizers of the touched view and its ancestors, nearest first,
        // each asking its delegate first.
        for (auto view = hit; view; view = view->superview())
            for (const auto& recognizer : view->gestureRecognizers())
                if (recognizer->shouldReceiveTouch(*m_touch))
                    m_touch->gestureRecognizers().push_back(recognizer);
    }
    if (!m_touch)
        return;
    // This copy keeps the touch alive if a handler re-enters sendTouch and clears m_touch.
    const auto touch = m_touch;
    touch->setPhase(phase);
    touch->setLocationInWindow(location);
    const UITouches touches{touch};
    bool cancelView = false;
    for (const auto& recognizer : touch->gestureRecognizers()) {
        switch (phase) {
        case UITouchPhase::began:
            recognizer->touchesBegan(touches);
            break;
        case UITouchPhase::moved:
        case UITouchPhase::stationary:
            recognizer->touchesMoved(touches);
            break;
        case UITouchPhase::ended:
            recognizer->touchesEnded(touches);
            break;
        case UITouchPhase::cancelled:
            recognizer->touchesCancelled(touches);
            break;
        }
        // One such recognizer is enough: when the finger lifts, the view gets touchesCancelled
        // instead of touchesEnded.
        if (recognizer->state() == UIGestureRecognizerState::ended &&
            recognizer->cancelsTouchesInView)
            cancelView = true;
    }
    const auto view = touch->view();
    switch (phase) {
    case UITouchPhase::began:
        view->touchesBegan(touches);
        break;
    case UITouchPhase::moved:
    case UITouchPhase::stationary:
        view->touchesMoved(touches);
        break;
    case UITouchPhase::ended:
        if (cancelView)
            view->touchesCancelled(touches);
        else
            view->touchesEnded(touches);
        break;
    case UITouchPhase::cancelled:
        view->touchesCancelled(touches);
        break;
    }
    // Recognizers are reset only after the view has had its last call; clearing m_touch lets the
    // next began start.
    if (phase == UITouchPhase::ended || phase == UITouchPhase::cancelled) {
        for (const auto& recognizer : touch->gestureRecognizers())
            recognizer->reset();
        m_touch.reset();
    }
}

} // namespace UIKit
