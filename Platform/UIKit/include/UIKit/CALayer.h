#pragma once
// The drawing attributes a view's layer carries: corner radius, which corners
// it rounds, and whether it clips its sublayers. A plain value owned by its view.

#include <UIKit/CGGeometry.h>

namespace UIKit {

// Core Animation's corner bits.
enum CACornerMask : unsigned {
    kCALayerMinXMinYCorner = 1u << 0,
    kCALayerMaxXMinYCorner = 1u << 1,
    kCALayerMinXMaxYCorner = 1u << 2,
    kCALayerMaxXMaxYCorner = 1u << 3,
};

struct CALayer {
    CGFloat cornerRadius = 0;
    unsigned maskedCorners = kCALayerMinXMinYCorner | kCALayerMaxXMinYCorner |
                             kCALayerMinXMaxYCorner | kCALayerMaxXMaxYCorner;
    bool masksToBounds = false;
};

} // namespace UIKit
