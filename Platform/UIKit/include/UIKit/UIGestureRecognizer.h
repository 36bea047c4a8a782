#pragma once
// Gesture recognizers. A recognizer attached to a view sees the touches that
// begin in that view or its subviews, if its delegate lets it; when it
// recognizes its gesture it sends its action to each target (held weakly) by
// selector, with the recognizer as the object. With cancelsTouchesInView the
// touched view then gets touchesCancelled instead of touchesEnded. Main
// thread only.

#include <UIKit/UIResponder.h>
#include <UIKit/UITouch.h>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIGestureRecognizer;
class UIView;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldReceiveTouch(const UIGestureRecognizer& /*recognizer*/,
                                                     const UITouch& /*touch*/) {
        return true;
    }
};

enum class UIGestureRecognizerState { possible, began, changed, ended, cancelled, failed };

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    virtual ~UIGestureRecognizer() = default;

    void addTarget(const std::shared_ptr<UIResponder>& target, std::string action);
    std::weak_ptr<UIGestureRecognizerDelegate> delegate;
    bool cancelsTouchesInView = true;
    bool enabled = true;

    UIGestureRecognizerState state() const { return m_state; }
    std::shared_ptr<UIView> view() const { return m_view.lock(); }
    CGPoint locationInView(const UIView* view) const;

    // Asked by the window when a touch begins under the recognizer's view.
    bool shouldReceiveTouch(const UITouch& touch);
    virtual void touchesBegan(const UITouches& touches) = 0;
    virtual void touchesMoved(const UITouches& touches) = 0;
    virtual void touchesEnded(const UITouches& touches) = 0;
    virtual void touchesCancelled(const UITouches& touches) = 0;
    // Back to possible once the touches are over.
    void reset() { m_state = UIGestureRecognizerState::possible; }

    void attachToView(const std::shared_ptr<UIView>& view) { m_view = view; }

protected:
    UIGestureRecognizer() = default;
    void setState(UIGestureRecognizerState state);
    CGPoint m_lastLocationInWindow;

private:
    struct Target {
        std::weak_ptr<UIResponder> target;
        std::string action;
    };
    std::vector<Target> m_targets;
    std::weak_ptr<UIView> m_view;
    UIGestureRecognizerState m_state = UIGestureRecognizerState::possible;
};

// One tap of one finger: a touch that lifts without having moved far.
class UITapGestureRecognizer final : public UIGestureRecognizer {
public:
    static std::shared_ptr<UITapGestureRecognizer> make(const std::shared_ptr<UIResponder>& target,
                                                        std::string action) {
        auto recognizer = std::shared_ptr<UITapGestureRecognizer>(new UITapGestureRecognizer());
        recognizer->addTarget(target, std::move(action));
        return recognizer;
    }

    unsigned numberOfTapsRequired = 1;
    unsigned numberOfTouchesRequired = 1;
    // How far a finger may wander and still tap, in points.
    static constexpr CGFloat kAllowableMovement = 10;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

private:
    UITapGestureRecognizer() = default;
};

} // namespace UIKit
