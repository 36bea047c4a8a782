#pragma once
// A view in a tree of views, on the main thread only.
//
// A view holds its subviews; a subview knows its superview without owning
// it. frame is in the superview's coordinates, bounds in the view's own (its
// origin stays at zero here: nothing scrolls). The responder after a view is
// its view controller when it is one's root view, else its superview.
//
// Layout: a view whose translatesAutoresizingMaskIntoConstraints is true keeps
// the frame it is given; every other view is placed by its active layout
// constraints and its intrinsic content size (see LayoutEngine.h).
// layoutIfNeeded solves the whole tree the view belongs to and sets frames.
//
// Animations: changes of frame, alpha and background colour made inside an
// animation block (animateWithDuration below; options and timing in
// UIViewAnimation.h) take effect in the model at once while the presentation
// moves from the old values to the new ones on the clock.

#include <UIKit/CALayer.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/NSLayoutAnchor.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIGeometry.h>
#include <UIKit/UIResponder.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class NSLayoutConstraint;
class UIGestureRecognizer;
class UILayoutGuide;
class UIViewController;
class UIWindow;
struct ViewAnimationState;

enum class UIViewContentMode {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
};

class UIView : public UIResponder, public LayoutItem {
public:
    // initWithFrame:
    static std::shared_ptr<UIView> make(CGRect frame = CGRectZero);
    ~UIView() override;

    // The class name the view dump shows.
    virtual std::string className() const { return "UIView"; }

    // Geometry.
    CGRect frame() const { return m_frame; }
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return {{0, 0}, m_frame.size}; }
    CGPoint center() const { return {m_frame.midX(), m_frame.midY()}; }
    void setCenter(const CGPoint& center);

    // Appearance.
    CGFloat alpha() const { return m_alpha; }
    void setAlpha(CGFloat alpha);
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<UIColor> color);
    CALayer& layer() { return m_layer; }
    const CALayer& layer() const { return m_layer; }
    bool clipsToBounds() const { return m_layer.masksToBounds; }
    void setClipsToBounds(bool clips) { m_layer.masksToBounds = clips; }
    UIViewContentMode contentMode = UIViewContentMode::scaleToFill;
    bool hidden = false;
    std::optional<UIColor> tintColor;

    // Events.
    bool userInteractionEnabled = true;
    // A name for UI automation to find the view by; shown nowhere.
    std::string accessibilityIdentifier;

    // The tree.
    std::shared_ptr<UIView> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    // The window at the top of the tree, if the tree has one.
    std::shared_ptr<UIWindow> window() const;
    bool isDescendantOfView(const UIView* view) const;

    std::shared_ptr<UIResponder> nextResponder() const override;

    // Auto Layout.
    const UIView* layoutOwnerView() const override { return this; }
    bool translatesAutoresizingMaskIntoConstraints = true;
    NSLayoutAnchor leadingAnchor() { return anchor(NSLayoutAttribute::leading); }
    NSLayoutAnchor trailingAnchor() { return anchor(NSLayoutAttribute::trailing); }
    NSLayoutAnchor leftAnchor() { return anchor(NSLayoutAttribute::left); }
    NSLayoutAnchor rightAnchor() { return anchor(NSLayoutAttribute::right); }
    NSLayoutAnchor topAnchor() { return anchor(NSLayoutAttribute::top); }
    NSLayoutAnchor bottomAnchor() { return anchor(NSLayoutAttribute::bottom); }
    NSLayoutAnchor centerXAnchor() { return anchor(NSLayoutAttribute::centerX); }
    NSLayoutAnchor centerYAnchor() { return anchor(NSLayoutAttribute::centerY); }
    NSLayoutAnchor widthAnchor() { return anchor(NSLayoutAttribute::width); }
    NSLayoutAnchor heightAnchor() { return anchor(NSLayoutAttribute::height); }
    // The view's bounds less the parts of the screen's insets it covers.
    std::shared_ptr<UILayoutGuide> safeAreaLayoutGuide();
    // The guide if anything asked for it; layout only works on those.
    std::shared_ptr<UILayoutGuide> existingSafeAreaLayoutGuide() const {
        return m_safeAreaLayoutGuide;
    }
    UIEdgeInsets safeAreaInsets() const;

    // UIViewNoIntrinsicMetric for a dimension the view has no natural size in.
    virtual CGSize intrinsicContentSize() const {
        return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    }
    // The intrinsic size once layout has settled the view's width; a view
    // whose height depends on its width (a multi-line label) overrides this.
    virtual CGSize intrinsicContentSizeForWidth(CGFloat /*width*/) const {
        return intrinsicContentSize();
    }
    virtual bool hasWidthDependentIntrinsicHeight() const { return false; }
    float contentHuggingPriorityForAxis(UILayoutConstraintAxis axis) const;
    void setContentHuggingPriority(float priority, UILayoutConstraintAxis axis);
    float contentCompressionResistancePriorityForAxis(UILayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(float priority, UILayoutConstraintAxis axis);

    // The constraints activated with this view as their first item's owner.
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const {
        return m_constraints;
    }
    void setNeedsLayout() { m_needsLayout = true; }
    // Lays out the whole tree this view is in.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}

    // Hit-testing and coordinates.
    virtual bool pointInside(CGPoint point) const;
    // The deepest visible, interactive view under point (in this view's
    // coordinates), or none.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;

    // Gesture recognizers attached to this view.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return m_gestureRecognizers;
    }

    // Animations. The block's changes become animations of the views they
    // touch; see UIViewAnimation.h for the options and the timing.
    static void animateWithDuration(double duration, const std::function<void()>& animations);
    static void animateWithDuration(double duration, double delay, CGFloat dampingRatio,
                                    CGFloat initialSpringVelocity, unsigned long options,
                                    const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion);

    // Presentation: the values the screen shows at a time, animations included.
    CGRect presentationFrame(double time) const;
    CGFloat presentationAlpha(double time) const;
    std::optional<UIColor> presentationBackgroundColor(double time) const;
    // True while an animation that does not allow interaction runs on this view.
    bool isAnimatingWithoutInteraction(double time) const;
    ViewAnimationState& animationState() { return *m_animations; }

    // What the view shows, for the view dump: its text or image, if any.
    virtual std::string contentDescription() const { return {}; }

protected:
    explicit UIView(CGRect frame);
    std::shared_ptr<UIView> sharedView() {
        return std::static_pointer_cast<UIView>(shared_from_this());
    }

private:
    friend class UIViewController;
    friend class NSLayoutConstraint;
    NSLayoutAnchor anchor(NSLayoutAttribute attribute);
    // hitTest with the clock read once for the whole tree.
    std::shared_ptr<UIView> hitTestAt(CGPoint point, double time);

    CGRect m_frame;
    CGFloat m_alpha = 1;
    std::optional<UIColor> m_backgroundColor;
    CALayer m_layer;
    std::weak_ptr<UIView> m_superview;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    std::weak_ptr<UIViewController> m_viewController;
    std::vector<std::shared_ptr<NSLayoutConstraint>> m_constraints;
    std::shared_ptr<UILayoutGuide> m_safeAreaLayoutGuide;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_gestureRecognizers;
    float m_hugging[2] = {250, 250};
    float m_compressionResistance[2] = {750, 750};
    bool m_needsLayout = true;
    std::unique_ptr<ViewAnimationState> m_animations;
};

} // namespace UIKit
