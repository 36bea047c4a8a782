/*
 * Turns touches on a control into control events and calls the targets registered for them. An
 * accepted touchesBegan starts tracking, moves only adjust the highlight, and an end or a
 * cancellation stops tracking and sends one closing event. Without tracking, those later touches
 * are ignored.
 */
#include <UIKit/UIControl.h>

namespace UIKit {

void UIControl::addTarget(const std::shared_ptr<UIResponder>& target, std::string action,
                          unsigned long events) {
    m_targets.push_back({target, std::move(action), events});
}

void UIControl::sendActionsForControlEvents(unsigned long events) {
    // Iterates over a copy, since an action may call addTarget and reallocate m_targets; a target
    // added that way waits for the next event.
    const auto targets = m_targets;
    // The any holds exactly a shared_ptr<UIControl>, whatever the subclass, and a receiver's
    // any_cast must name that type.
    const std::any sender = std::static_pointer_cast<UIControl>(shared_from_this());
    for (const Target& target : targets)
        if ((target.events & events) != 0)
            if (auto receiver = target.target.lock())
                receiver->performSelector(target.action, sender);
}

bool UIControl::touchIsInside(const UITouch& touch) const {
    return pointInside(touch.locationInView(this));
}

void UIControl::touchesBegan(const UITouches& touches) {
    if (!enabled || touches.empty())
        return;
    m_tracking = true;
    updateHighlight(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchesMoved(const UITouches& touches) {
    if (!m_tracking || touches.empty())
        return;
    updateHighlight(touchIsInside(*touches.front()));
}

void UIControl::touchesEnded(const UITouches& touches) {
    if (!m_tracking || touches.empty())
        return;
    m_tracking = false;
    const bool inside = touchIsInside(*touches.front());
    updateHighlight(false);
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside
                                       : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouches&) {
    if (!m_tracking)
        return;
    m_tracking = false;
    updateHighlight(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

} // namespace UIKit
