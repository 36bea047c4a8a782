#pragma once
// One finger on the screen, from touch-down to lift. The window delivers it
// to the view it first landed on (hit-testing) and to the gesture recognizers
// that were allowed to see it. Main thread only.

#include <UIKit/CGGeometry.h>
#include <memory>
#include <vector>

namespace UIKit {

class UIGestureRecognizer;
class UIView;
class UIWindow;

enum class UITouchPhase { began = 0, moved = 1, stationary = 2, ended = 3, cancelled = 4 };

class UITouch {
public:
    static std::shared_ptr<UITouch> make(std::shared_ptr<UIWindow> window, CGPoint location) {
        return std::shared_ptr<UITouch>(new UITouch(std::move(window), location));
    }

    UITouchPhase phase() const { return m_phase; }
    std::shared_ptr<UIView> view() const { return m_view; }
    std::shared_ptr<UIWindow> window() const { return m_window.lock(); }
    unsigned tapCount() const { return 1; }
    // The touch's position in view's coordinates (in the window's when view is null).
    CGPoint locationInView(const UIView* view) const;
    CGPoint locationInWindow() const { return m_location; }
    CGPoint startLocationInWindow() const { return m_start; }

    // Set by the window as it delivers the touch.
    void setPhase(UITouchPhase phase) { m_phase = phase; }
    void setView(std::shared_ptr<UIView> view) { m_view = std::move(view); }
    void setLocationInWindow(CGPoint location) { m_location = location; }
    std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() {
        return m_recognizers;
    }

private:
    UITouch(std::shared_ptr<UIWindow> window, CGPoint location)
        : m_window(window), m_location(location), m_start(location) {}
    std::weak_ptr<UIWindow> m_window;
    std::shared_ptr<UIView> m_view;
    CGPoint m_location;
    CGPoint m_start;
    UITouchPhase m_phase = UITouchPhase::began;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_recognizers;
};

using UITouches = std::vector<std::shared_ptr<UITouch>>;

} // namespace UIKit
