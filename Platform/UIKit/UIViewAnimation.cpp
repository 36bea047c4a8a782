/*
 * Opens animation transactions around a block of property changes and works out the value a view
 * shows at a given moment. Both animateWithDuration overloads stamp a transaction with its begin
 * and duration, and runTransaction makes it the thread's current one while the block runs. The
 * presentation methods then compare a time with a stored animation and blend its from and to
 * values by AnimationTiming::progress. No timer runs here, so the time passed in must come from
 * the same clock as begin.
 */
#include <Foundation/Date.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewAnimation.h>
#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

// Points at a transaction living in runTransaction's frame, so it must not be kept beyond the
// block.
thread_local AnimationTransaction* t_currentTransaction = nullptr;

// A cubic Bézier timing curve through (0,0), (x1,y1), (x2,y2), (1,1).
double bezierProgress(double x1, double y1, double x2, double y2, double t) {
    auto coordinate = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // The curve's x grows monotonically with s: bisect for x(s) = t.
    double low = 0, high = 1;
    // Each pass halves the interval, so 60 leave it about as narrow as a double can tell. For
    // ease-in at t = 0.5, the first mid of 0.5 gives x = 0.6575, so high drops to 0.5.
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (coordinate(x1, x2, mid) < t ? low : high) = mid;
    }
    return coordinate(y1, y2, (low + high) / 2);
}

double springProgress(double dampingRatio, double velocity, double t, double duration) {
    // The lower bound keeps the division by zeta finite, and the upper one keeps the square root
    // below real. The caller must have ruled out a zero duration.
    const double zeta = std::clamp(dampingRatio, 0.05, 1.0);
    // Natural frequency at which the envelope falls to 0.1 % by the end.
    const double omega = std::log(1000.0) / (zeta * duration);
    // Critical damping needs its own formula, because damped would be 0 below and is divided by.
    // In both formulas progress starts at 0 with a slope equal to velocity.
    if (zeta >= 1.0)
        return 1 - std::exp(-omega * t) * (1 + (omega - velocity) * t);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 -
           std::exp(-zeta * omega * t) *
               (std::cos(damped * t) + (zeta * omega - velocity) / damped * std::sin(damped * t));
}

template <class Value> Value interpolate(const Value& from, const Value& to, double p);

template <> double interpolate(const double& from, const double& to, double p) {
    return from + (to - from) * p;
}
template <> CGRect interpolate(const CGRect& from, const CGRect& to, double p) {
    return CGRectMake(interpolate(from.origin.x, to.origin.x, p),
                      interpolate(from.origin.y, to.origin.y, p),
                      interpolate(from.size.width, to.size.width, p),
                      interpolate(from.size.height, to.size.height, p));
}
RGBA mix(const RGBA& a, const RGBA& b, double p) {
    return {a.red + (b.red - a.red) * p, a.green + (b.green - a.green) * p,
            a.blue + (b.blue - a.blue) * p, a.alpha + (b.alpha - a.alpha) * p};
}
template <> UIColor interpolate(const UIColor& from, const UIColor& to, double p) {
    // A spring can pass 1 on its way. Numbers and rectangles follow it beyond their target, but a
    // colour stops at its own.
    if (p >= 1)
        return to;
    // Light and dark are mixed separately, so the result still follows the interface style halfway
    // through.
    return UIColor::dynamic(
        mix(from.resolved(UIUserInterfaceStyle::light), to.resolved(UIUserInterfaceStyle::light),
            p),
        mix(from.resolved(UIUserInterfaceStyle::dark), to.resolved(UIUserInterfaceStyle::dark), p),
        {});
}

template <class Value>
Value presentationOf(const std::optional<PropertyAnimation<Value>>& animation, const Value& model,
                     double time) {
    if (!animation)
        return model;
    // Times are absolute clock readings; a microsecond of slack keeps the
    // end of an animation at its end despite the rounding of the subtraction.
    const double elapsed = time - animation->begin;
    if (elapsed <= 0)
        return animation->from;
    // With begin 100 and duration 0.3, a reading of 100.3 subtracts to slightly under 0.3, and the
    // slack still yields exactly to. An ended animation that is still stored keeps hiding the
    // model value.
    if (elapsed >= animation->duration - 1e-6)
        return animation->to;
    return interpolate(animation->from, animation->to,
                       animation->timing.progress(elapsed, animation->duration));
}

// Runs a block as one transaction and hands back nothing: the setters inside
// record their changes against the transaction.
void runTransaction(AnimationTransaction transaction, const std::function<void()>& animations) {
    // Saved so that a nested block gives recording back to the enclosing transaction when it
    // returns.
    AnimationTransaction* outer = t_currentTransaction;
    t_currentTransaction = &transaction;
    if (animations)
        animations();
    t_currentTransaction = outer;
}

} // namespace

double AnimationTiming::progress(double t, double duration) const {
    // Tested first, since both the spring and the curve divide by duration.
    if (duration <= 0 || t >= duration)
        return 1;
    if (t <= 0)
        return 0;
    if (kind == Kind::spring)
        return springProgress(dampingRatio, initialVelocity, t, duration);
    const double x = t / duration;
    // Bits 16 and 17 select the curve and other option bits are masked off. The default is
    // symmetric, so half the time gives half the progress.
    switch (curve & (3ul << 16)) {
    case UIViewAnimationOptionCurveEaseIn:
        return bezierProgress(0.42, 0, 1, 1, x);
    case UIViewAnimationOptionCurveEaseOut:
        return bezierProgress(0, 0, 0.58, 1, x);
    case UIViewAnimationOptionCurveLinear:
        return x;
    default:
        return bezierProgress(0.42, 0, 0.58, 1, x);
    }
}

AnimationTransaction* AnimationTransaction::current() {
    return t_currentTransaction;
}

double animationClockNow() {
    return Foundation::Date::now().timeIntervalSinceReferenceDate();
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations) {
    AnimationTransaction transaction;
    transaction.begin = animationClockNow();
    transaction.duration = duration;
    runTransaction(transaction, animations);
}

void UIView::animateWithDuration(double duration, double delay, CGFloat dampingRatio,
                                 CGFloat initialSpringVelocity, unsigned long options,
                                 const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    AnimationTransaction transaction;
    // A delay only moves begin into the future; until then presentationOf returns the from value.
    transaction.begin = animationClockNow() + delay;
    transaction.duration = duration;
    transaction.timing.kind = AnimationTiming::Kind::spring;
    transaction.timing.curve = options & (3ul << 16);
    transaction.timing.dampingRatio = dampingRatio;
    transaction.timing.initialVelocity = initialSpringVelocity;
    transaction.allowsUserInteraction = (options & UIViewAnimationOptionAllowUserInteraction) != 0;
    runTransaction(transaction, animations);
    // Completions run when the host's clock passes the end; nothing here
    // needs one yet, so a given completion is reported finished at once.
    if (completion)
        completion(true);
}

CGRect UIView::presentationFrame(double time) const {
    return presentationOf(m_animations->frame, m_frame, time);
}

CGFloat UIView::presentationAlpha(double time) const {
    return presentationOf(m_animations->alpha, m_alpha, time);
}

std::optional<UIColor> UIView::presentationBackgroundColor(double time) const {
    // Keeps "no background" distinct from a clear one. Past this point an animation exists, so the
    // clearColor fallback only satisfies the parameter type.
    if (!m_animations->backgroundColor)
        return m_backgroundColor;
    return presentationOf(m_animations->backgroundColor,
                          m_backgroundColor.value_or(UIColor::clearColor()), time);
}

// Counts an animation still waiting out its delay as running, and uses presentationOf's slack so
// both agree on the end.
bool UIView::isAnimatingWithoutInteraction(double time) const {
    auto running = [time](const auto& animation) {
        return animation && !animation->allowsUserInteraction &&
               time < animation->begin + animation->duration - 1e-6;
    };
    return running(m_animations->frame) || running(m_animations->alpha) ||
           running(m_animations->backgroundColor);
}

} // namespace UIKit
