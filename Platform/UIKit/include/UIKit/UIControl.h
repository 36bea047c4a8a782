#pragma once
// A control: a view that tracks the touches that begin on it and sends
// actions to its targets for control events. While such a touch is inside
// the control's bounds the control is highlighted; lifting it inside sends
// touch-up-inside (value 64), lifting it outside sends nothing. Targets are
// held weakly and reached by selector, with the control as the object. Main
// thread only.

#include <UIKit/UIView.h>
#include <string>
#include <vector>

namespace UIKit {

enum UIControlEvents : unsigned long {
    UIControlEventTouchDown = 1ul << 0,
    UIControlEventTouchUpInside = 1ul << 6,
    UIControlEventTouchUpOutside = 1ul << 7,
    UIControlEventTouchCancel = 1ul << 8,
};

class UIControl : public UIView {
public:
    static std::shared_ptr<UIControl> make(CGRect frame = CGRectZero) {
        return std::shared_ptr<UIControl>(new UIControl(frame));
    }
    std::string className() const override { return "UIControl"; }

    void addTarget(const std::shared_ptr<UIResponder>& target, std::string action,
                   unsigned long events);
    void sendActionsForControlEvents(unsigned long events);

    virtual bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isTracking() const { return m_tracking; }
    bool enabled = true;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

protected:
    explicit UIControl(CGRect frame) : UIView(frame) {}

private:
    bool touchIsInside(const UITouch& touch) const;
    void updateHighlight(bool highlighted) {
        // Only a change is a change: a control told the same again stays put.
        if (isHighlighted() != highlighted)
            setHighlighted(highlighted);
    }

    struct Target {
        std::weak_ptr<UIResponder> target;
        std::string action;
        unsigned long events;
    };
    std::vector<Target> m_targets;
    bool m_highlighted = false;
    bool m_tracking = false;
};

} // namespace UIKit
