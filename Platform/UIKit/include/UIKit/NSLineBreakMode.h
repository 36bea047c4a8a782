#pragma once
// What happens to text that does not fit its width; the platform's values. The
// wrapping modes decide where lines break when more than one line is allowed;
// the truncating modes wrap at words too, and put an ellipsis into the last
// line that is allowed when the text runs on beyond it. A label's default is
// byTruncatingTail. A plain enumeration, safe anywhere.

namespace UIKit {

enum class NSLineBreakMode {
    byWordWrapping = 0, // at word boundaries; a word wider than a line breaks between characters
    byCharWrapping = 1, // between any two characters
    byClipping = 2,     // at word boundaries; the last allowed line is cut off at the edge
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

} // namespace UIKit
