#pragma once
// Lays out one tree of views: every view gets four solver variables (left,
// top, width, height, in the root's superview coordinates); views that
// translate their autoresizing mask keep their frames, active constraints and
// intrinsic sizes do the rest, and the solver's answer becomes the frames.
//
// Two things depend on the answer itself: a multi-line label's height on the
// width it gets, and a view's safe-area insets on where it lands on the
// screen. Both are settled by solving again with the values the previous pass
// produced, a few passes at most, as UIKit's layout does.
//
// A required constraint that conflicts with the required ones before it is
// broken: left out, and reported on standard error with the held constraint
// it meets, once per layout. A preference that cannot be met is missed as
// little as it can be, quietly.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIGeometry.h>

namespace UIKit {
class UIView;
namespace detail {
void layoutTree(UIView& root);
// How much of the screen's unsafe strips a frame (in screen coordinates)
// covers: the safe-area insets of a view with that frame.
UIEdgeInsets coveredInsets(const CGRect& frame, const CGRect& screen, const UIEdgeInsets& unsafe);
} // namespace detail
} // namespace UIKit
