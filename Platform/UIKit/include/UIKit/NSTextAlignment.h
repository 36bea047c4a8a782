#pragma once
// How lines of text sit across the width they are laid out in; the platform's
// values. A plain enumeration, safe anywhere.

namespace UIKit {

enum class NSTextAlignment {
    left = 0,
    center = 1,
    right = 2,
    justified = 3,
    // Left for left-to-right text, right for right-to-left: a label's default.
    natural = 4,
};

} // namespace UIKit
