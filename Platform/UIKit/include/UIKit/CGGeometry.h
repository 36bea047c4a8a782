#pragma once
// Core Graphics' geometry values, kept in UIKit since we have no CoreGraphics
// framework of our own. Plain values, safe to copy between threads.
//
// As in Core Graphics, a rectangle with a negative width or height means the
// same area as its standardised form (origin moved to the min corner, size made
// positive): the min/max helpers, equality and containment all read it so. The
// null rectangle (CGRectNull, origin at infinity) is the empty set: it equals
// only itself and contains nothing.

#include <cmath>
#include <limits>

namespace UIKit {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
    // Null, or no area.
    bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

    CGFloat minX() const { return std::fmin(origin.x, origin.x + size.width); }
    CGFloat maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat minY() const { return std::fmin(origin.y, origin.y + size.height); }
    CGFloat maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return std::fabs(size.width); }
    CGFloat height() const { return std::fabs(size.height); }

    // The same area with a non-negative size; the null rectangle stays null.
    CGRect standardized() const {
        if (isNull())
            return *this;
        return {{minX(), minY()}, {width(), height()}};
    }

    // Core Graphics' CGRectEqualToRect: equal areas, whichever way round the
    // sizes point.
    bool operator==(const CGRect& other) const {
        if (isNull() || other.isNull())
            return isNull() && other.isNull();
        const CGRect a = standardized();
        const CGRect b = other.standardized();
        return a.origin == b.origin && a.size == b.size;
    }
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};
inline constexpr CGRect CGRectNull{
    {std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()}, {0, 0}};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) {
    return {x, y};
}
constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) {
    return {width, height};
}
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return {{x, y}, {width, height}};
}

inline bool CGRectIsNull(const CGRect& rect) {
    return rect.isNull();
}
inline bool CGRectIsEmpty(const CGRect& rect) {
    return rect.isEmpty();
}
inline bool CGRectEqualToRect(const CGRect& a, const CGRect& b) {
    return a == b;
}

// Core Graphics' edge rule: a point on the min edges is inside, one on the max
// edges is outside, so rectangles that tile a plane claim each point once. An
// empty or null rectangle contains nothing.
inline bool CGRectContainsPoint(const CGRect& rect, const CGPoint& point) {
    if (rect.isEmpty())
        return false;
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() &&
           point.y < rect.maxY();
}

} // namespace UIKit
