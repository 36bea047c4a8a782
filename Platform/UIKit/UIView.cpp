/*
 * Keeps the view tree and what is worked out over it: animated property changes, layout passes,
 * hit testing and coordinate conversion. A parent owns its subviews through m_subviews, while
 * m_superview is a weak link back, so the two form no ownership cycle. Setters store the new value
 * at once and keep the running animation apart in m_animations; hit testing and conversion
 * therefore work with final frames. Window lookup, layout and conversion climb the superviews, and
 * the root's coordinates are the common ground between views.
 */
#include "LayoutEngine.h"

#include <UIKit/NSLayoutConstraint.h>
#include <UIKit/UIGestureRecognizer.h>
#include <UIKit/UILayoutGuide.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewAnimation.h>
#include <UIKit/UIViewController.h>
#include <UIKit/UIWindow.h>
#include <algorithm>

namespace UIKit {

std::shared_ptr<UIView> UIView::make(CGRect frame) {
    return std::shared_ptr<UIView>(new UIView(frame));
}

UIView::UIView(CGRect frame)
    : m_frame(frame), m_animations(std::make_unique<ViewAnimationState>()) {}

// Destroying m_animations needs ViewAnimationState to be a complete type here.
UIView::~UIView() = default;

// Called by the animatable setters: inside an animation block, a change
// becomes an animation from what the view shows now. The animation machinery
// itself (timing, presentation) lives in UIViewAnimation.cpp.
template <class Value>
static void recordChange(std::optional<PropertyAnimation<Value>>& slot, const Value& shownNow,
                         const Value& to) {
    const AnimationTransaction* transaction = AnimationTransaction::current();
    if (!transaction)
        return;
    // Replaces an animation already in the slot; the new one starts from the value shown at this
    // moment.
    slot = PropertyAnimation<Value>{shownNow,
                                    to,
                                    transaction->begin,
                                    transaction->duration,
                                    transaction->timing,
                                    transaction->allowsUserInteraction};
}

void UIView::setFrame(const CGRect& frame) {
    // The shown frame has to be read before m_frame is overwritten below. Setting an equal frame
    // leaves a running animation alone.
    if (AnimationTransaction::current() && !(frame == m_frame))
        recordChange(m_animations->frame, presentationFrame(animationClockNow()), frame);
    else if (!AnimationTransaction::current() && !(frame == m_frame))
        m_animations->frame.reset(); // changed without animation: shown at once
    m_frame = frame;
}

void UIView::setAlpha(CGFloat alpha) {
    // A fade interrupted when the view shows 0.5 continues from 0.5, not from the stored target.
    if (AnimationTransaction::current() && alpha != m_alpha)
        recordChange(m_animations->alpha,
                     static_cast<double>(presentationAlpha(animationClockNow())), alpha);
    else if (!AnimationTransaction::current() && alpha != m_alpha)
        m_animations->alpha.reset();
    m_alpha = alpha;
}

void UIView::setBackgroundColor(std::optional<UIColor> color) {
    // An animation needs two real colours, so a missing one counts as clear; the member itself
    // still stores the missing value.
    if (AnimationTransaction::current() && color != m_backgroundColor)
        recordChange(
            m_animations->backgroundColor,
            presentationBackgroundColor(animationClockNow()).value_or(UIColor::clearColor()),
            color.value_or(UIColor::clearColor()));
    else if (!AnimationTransaction::current() && color != m_backgroundColor)
        m_animations->backgroundColor.reset();
    m_backgroundColor = std::move(color);
}

void UIView::setCenter(const CGPoint& center) {
    // Moves the origin and keeps the size: centre (50, 40) with size 20 by 10 gives origin (40,
    // 35). Going through setFrame makes the change animatable.
    setFrame(CGRectMake(center.x - m_frame.size.width / 2, center.y - m_frame.size.height / 2,
                        m_frame.size.width, m_frame.size.height));
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (!view || view.get() == this)
        return;
    // Detaching first keeps a view under one parent at a time. Adding a view its parent already
    // holds moves it to the end, in front of its siblings.
    view->removeFromSuperview();
    view->m_superview = sharedView();
    m_subviews.push_back(view);
    setNeedsLayout();
}

void UIView::removeFromSuperview() {
    if (auto parent = m_superview.lock()) {
        auto& siblings = parent->m_subviews;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [this](const auto& view) { return view.get() == this; }),
                       siblings.end());
    }
    // Also clears the link when the parent is already gone.
    m_superview.reset();
}

std::shared_ptr<UIWindow> UIView::window() const {
    // The walk starts at the view itself, so a window returns itself.
    for (auto view = std::const_pointer_cast<UIView>(
             std::static_pointer_cast<const UIView>(shared_from_this()));
         view; view = view->superview())
        if (auto window = std::dynamic_pointer_cast<UIWindow>(view))
            return window;
    return nullptr;
}

bool UIView::isDescendantOfView(const UIView* view) const {
    // A view counts as its own descendant; null matches nothing.
    for (const UIView* cursor = this; cursor; cursor = cursor->m_superview.lock().get())
        if (cursor == view)
            return true;
    return false;
}

std::shared_ptr<UIResponder> UIView::nextResponder() const {
    // A controller comes before the superview, so touches pass from a view to its controller
    // first.
    if (auto controller = m_viewController.lock())
        return controller;
    return superview();
}

NSLayoutAnchor UIView::anchor(NSLayoutAttribute attribute) {
    return NSLayoutAnchor(std::static_pointer_cast<LayoutItem>(sharedView()), attribute);
}

std::shared_ptr<UILayoutGuide> UIView::safeAreaLayoutGuide() {
    // Made on first use and then kept, so constraints built at different times share one guide.
    if (!m_safeAreaLayoutGuide)
        m_safeAreaLayoutGuide = UILayoutGuide::makeSafeAreaGuide(sharedView());
    return m_safeAreaLayoutGuide;
}

UIEdgeInsets UIView::safeAreaInsets() const {
    const auto top = window();
    if (!top)
        return {};
    // The bounds go into window coordinates first, as the screen's insets are measured there.
    // Without a window the insets are zero.
    return detail::coveredInsets(convertRectToView(bounds(), top.get()), top->bounds(),
                                 top->screenSafeAreaInsets);
}

float UIView::contentHuggingPriorityForAxis(UILayoutConstraintAxis axis) const {
    // The axis enumerators serve as array indexes, here and in the three accessors below.
    return m_hugging[static_cast<int>(axis)];
}
void UIView::setContentHuggingPriority(float priority, UILayoutConstraintAxis axis) {
    m_hugging[static_cast<int>(axis)] = priority;
}
float UIView::contentCompressionResistancePriorityForAxis(UILayoutConstraintAxis axis) const {
    return m_compressionResistance[static_cast<int>(axis)];
}
void UIView::setContentCompressionResistancePriority(float priority, UILayoutConstraintAxis axis) {
    m_compressionResistance[static_cast<int>(axis)] = priority;
}

void UIView::layoutIfNeeded() {
    // The pass covers the whole tree, whichever view asked, as constraints may tie views in
    // different branches.
    UIView* root = this;
    while (auto parent = root->superview())
        root = parent.get();
    detail::layoutTree(*root);
    // Custom layout hooks run after the constraint pass, top down.
    std::function<void(UIView&)> visit = [&](UIView& view) {
        // Cleared before the hook, so a hook that sets the flag again leaves it set.
        view.m_needsLayout = false;
        view.layoutSubviews();
        for (const auto& subview : view.subviews())
            visit(*subview);
    };
    visit(*root);
}

bool UIView::pointInside(CGPoint point) const {
    return CGRectContainsPoint(bounds(), point);
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
    // The clock is read once, so the whole search judges animations at the same instant.
    return hitTestAt(point, animationClockNow());
}

std::shared_ptr<UIView> UIView::hitTestAt(CGPoint point, double time) {
    // Refusing here rules out the whole subtree. m_alpha is the target value, so a view fading to
    // 0 stops taking touches as soon as the fade is set.
    if (hidden || !userInteractionEnabled || m_alpha < 0.01 || isAnimatingWithoutInteraction(time))
        return nullptr;
    // Subviews reaching beyond these bounds get no touches there.
    if (!pointInside(point))
        return nullptr;
    // Front to back: the last subview is drawn on top.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        // Point (30, 50) becomes (20, 30) in a subview whose origin is (10, 20).
        const CGPoint inSubview{point.x - (*it)->m_frame.origin.x,
                                point.y - (*it)->m_frame.origin.y};
        if (auto hit = (*it)->hitTestAt(inSubview, time))
            return hit;
    }
    // No subview took the point, so the view itself is hit.
    return sharedView();
}

// The view's origin in the coordinates of the top of its tree.
static CGPoint originInRoot(const UIView* view) {
    CGPoint origin{0, 0};
    // With the root at (100, 100), a child at (10, 20) and a grandchild at (5, 5), the
    // grandchild's origin comes to (15, 25).
    for (const UIView* cursor = view; cursor; cursor = cursor->superview().get()) {
        if (!cursor->superview())
            break; // the root's own frame is outside its coordinates
        origin.x += cursor->frame().origin.x;
        origin.y += cursor->frame().origin.y;
    }
    return origin;
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    // Goes by way of the root; a null view means root coordinates. Point (1, 2) in a view at (15,
    // 25) becomes (6, 7) in one at (10, 20).
    const CGPoint from = originInRoot(this);
    const CGPoint to = view ? originInRoot(view) : CGPoint{0, 0};
    return {point.x + from.x - to.x, point.y + from.y - to.y};
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    const CGPoint from = view ? originInRoot(view) : CGPoint{0, 0};
    const CGPoint to = originInRoot(this);
    return {point.x + from.x - to.x, point.y + from.y - to.y};
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    // Conversion only shifts, so the size carries over.
    return {convertPointToView(rect.origin, view), rect.size};
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    recognizer->attachToView(sharedView());
    m_gestureRecognizers.push_back(recognizer);
}

} // namespace UIKit
