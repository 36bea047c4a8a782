#pragma once
// The one tolerance of the tableau arithmetic. Layout values are points (up
// to a few thousand) and coefficients are small, so anything below this is
// rounding noise: coefficients this small are dropped and constants this
// small count as zero.

#include <cmath>

namespace UIKit::Layout::Simplex {

inline constexpr double kEpsilon = 1.0e-8;

inline bool nearZero(double value) {
    return std::fabs(value) < kEpsilon;
}

} // namespace UIKit::Layout::Simplex
