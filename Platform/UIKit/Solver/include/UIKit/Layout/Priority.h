#pragma once
// Constraint priorities on UIKit's scale. 1000 is required: the solver keeps
// it or refuses the constraint. Anything in (0, 1000) is a preference, and a
// higher priority strictly dominates any amount of lower ones, so one 751
// outweighs a thousand 750s. Priorities are floats, as UILayoutPriority is;
// every distinct value is its own level.

#include <cmath>

namespace UIKit::Layout {

using Priority = float;

inline constexpr Priority kRequiredPriority = 1000.0f;
inline constexpr Priority kDefaultHighPriority = 750.0f; // compression resistance
inline constexpr Priority kDefaultLowPriority = 250.0f;  // content hugging
inline constexpr Priority kFittingSizePriority = 50.0f;

inline bool isValidPriority(Priority priority) {
    return std::isfinite(priority) && priority > 0.0f && priority <= kRequiredPriority;
}

inline bool isRequiredPriority(Priority priority) {
    return priority >= kRequiredPriority;
}

} // namespace UIKit::Layout
