#pragma once
// UIKit's geometry values beside Core Graphics': edge insets and the marker for
// a missing intrinsic size.

#include <UIKit/CGGeometry.h>

namespace UIKit {

struct UIEdgeInsets {
    CGFloat top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

inline constexpr CGFloat UIViewNoIntrinsicMetric = -1;

enum class UILayoutConstraintAxis { horizontal = 0, vertical = 1 };

inline CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets) {
    return CGRectMake(rect.origin.x + insets.left, rect.origin.y + insets.top,
                      rect.size.width - insets.left - insets.right,
                      rect.size.height - insets.top - insets.bottom);
}

} // namespace UIKit
