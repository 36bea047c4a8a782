#pragma once
// View animations. Inside an animation block, every change of a view's frame,
// alpha or background colour is recorded: the model takes the new value at
// once, and the view's presentation moves from the value it showed at that
// moment to the new one over the duration, on the clock behind Date::now().
// A later animation of the same property starts from what is shown then.
//
// Timing: the plain call uses UIKit's default ease-in-ease-out curve; the
// spring call follows a damped spring of the given damping ratio whose
// initial velocity is in the animation's whole distance per second, tuned so
// that it settles within the duration (the envelope is down to 0.1 % at the
// end, where it stops exactly on the new value). Views that are animating
// without UIViewAnimationOptionAllowUserInteraction take no touches.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>
#include <functional>
#include <optional>
#include <vector>

namespace UIKit {

enum UIViewAnimationOptions : unsigned long {
    UIViewAnimationOptionAllowUserInteraction = 1ul << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1ul << 2,
    UIViewAnimationOptionCurveEaseInOut = 0ul << 16,
    UIViewAnimationOptionCurveEaseIn = 1ul << 16,
    UIViewAnimationOptionCurveEaseOut = 2ul << 16,
    UIViewAnimationOptionCurveLinear = 3ul << 16,
};

// Progress (0 at the start, 1 at the end, possibly beyond 1 for a spring) of
// a timing at time t seconds into an animation of the given duration.
struct AnimationTiming {
    enum class Kind { curve, spring } kind = Kind::curve;
    unsigned long curve = UIViewAnimationOptionCurveEaseInOut;
    double dampingRatio = 1;
    double initialVelocity = 0;

    double progress(double t, double duration) const;
};

// One running or finished animation of one property.
template <class Value> struct PropertyAnimation {
    Value from;
    Value to;
    double begin = 0;
    double duration = 0;
    AnimationTiming timing;
    bool allowsUserInteraction = false;
};

// What a view keeps of its animations: the latest one of each property.
struct ViewAnimationState {
    std::optional<PropertyAnimation<CGRect>> frame;
    std::optional<PropertyAnimation<double>> alpha;
    std::optional<PropertyAnimation<UIColor>> backgroundColor;
};

// The block being run by an animation call, if any (main thread only).
struct AnimationTransaction {
    double begin = 0;
    double duration = 0;
    AnimationTiming timing;
    bool allowsUserInteraction = false;

    static AnimationTransaction* current();
};

// The clock animations run on, in seconds.
double animationClockNow();

} // namespace UIKit
