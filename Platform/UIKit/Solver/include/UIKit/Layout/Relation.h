#pragma once
// How a constraint's expression relates to zero, in NSLayoutRelation's order.

namespace UIKit::Layout {

enum class Relation {
    lessThanOrEqual = -1,
    equal = 0,
    greaterThanOrEqual = 1,
};

} // namespace UIKit::Layout
