/*
 * Describes a position as fractions of a view's width and height, so one value fits a frame of any
 * size, and names the common positions.
 */
#pragma once
// A point in a view's unit square: (0, 0) is the top-leading corner, (1, 1)
// the bottom-trailing one. Gradients run between two of them.

#include <SwiftUI/Geometry.h>

namespace SwiftUI {

struct UnitPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static const UnitPoint zero;
    static const UnitPoint center;
    static const UnitPoint leading;
    static const UnitPoint trailing;
    static const UnitPoint top;
    static const UnitPoint bottom;
    static const UnitPoint topLeading;
    static const UnitPoint topTrailing;
    static const UnitPoint bottomLeading;
    static const UnitPoint bottomTrailing;

    constexpr bool operator==(const UnitPoint&) const = default;
};

// Defined out here because the struct is still incomplete inside its own body and a constexpr
// object needs a complete type; inline lets many sources include the definitions.
inline constexpr UnitPoint UnitPoint::zero{0, 0};
inline constexpr UnitPoint UnitPoint::center{0.5, 0.5};
inline constexpr UnitPoint UnitPoint::leading{0, 0.5};
inline constexpr UnitPoint UnitPoint::trailing{1, 0.5};
inline constexpr UnitPoint UnitPoint::top{0.5, 0};
inline constexpr UnitPoint UnitPoint::bottom{0.5, 1};
// Same coordinates as zero, so the two compare equal.
inline constexpr UnitPoint UnitPoint::topLeading{0, 0};
inline constexpr UnitPoint UnitPoint::topTrailing{1, 0};
inline constexpr UnitPoint UnitPoint::bottomLeading{0, 1};
inline constexpr UnitPoint UnitPoint::bottomTrailing{1, 1};

} // namespace SwiftUI
