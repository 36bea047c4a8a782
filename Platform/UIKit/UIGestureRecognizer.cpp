/*
 * Tracks a gesture's state and calls its targets when the state calls for it. The tap recognizer's
 * touch handlers judge the touches and report through setState, which runs the actions for began,
 * changed and ended only. A tap fires once the touches end while the state is still possible, so
 * an earlier failure or cancellation silences it.
 */
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UIView.h>
#include <cmath>

namespace UIKit {

void UIGestureRecognizer::addTarget(const std::shared_ptr<UIResponder>& target,
                                    std::string action) {
    m_targets.push_back({target, std::move(action)});
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    if (!view)
        return m_lastLocationInWindow;
    return view->convertPointFromView(m_lastLocationInWindow, nullptr);
}

bool UIGestureRecognizer::shouldReceiveTouch(const UITouch& touch) {
    if (!enabled)
        return false;
    // The delegate is held weakly; when it is unset or already destroyed, the touch is accepted.
    if (auto asked = delegate.lock())
        return asked->gestureRecognizerShouldReceiveTouch(*this, touch);
    return true;
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
    // Stored before any action runs, so a receiver that asks for the state sees the new one.
    m_state = state;
    if (state != UIGestureRecognizerState::ended && state != UIGestureRecognizerState::began &&
        state != UIGestureRecognizerState::changed)
        return;
    // The recognizer is the action's object; copies keep the targets steady
    // while an action adds more.
    const auto targets = m_targets;
    for (const Target& target : targets)
        if (auto receiver = target.target.lock())
            receiver->performSelector(target.action, shared_from_this());
}

void UITapGestureRecognizer::touchesBegan(const UITouches& touches) {
    if (touches.size() != numberOfTouchesRequired) {
        setState(UIGestureRecognizerState::failed);
        return;
    }
    m_lastLocationInWindow = touches.front()->locationInWindow();
}

void UITapGestureRecognizer::touchesMoved(const UITouches& touches) {
    const UITouch& touch = *touches.front();
    m_lastLocationInWindow = touch.locationInWindow();
    const CGPoint start = touch.startLocationInWindow();
    // Measures the straight distance from the start, not the path travelled: 3 across and 4 down
    // is 5. Exactly kAllowableMovement still passes, and moving back does not undo a failure.
    if (std::hypot(m_lastLocationInWindow.x - start.x, m_lastLocationInWindow.y - start.y) >
        kAllowableMovement)
        setState(UIGestureRecognizerState::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouches& touches) {
    if (state() != UIGestureRecognizerState::possible)
        return;
    m_lastLocationInWindow = touches.front()->locationInWindow();
    setState(UIGestureRecognizerState::ended);
}

void UITapGestureRecognizer::touchesCancelled(const UITouches&) {
    setState(UIGestureRecognizerState::cancelled);
}

} // namespace UIKit
