#pragma once
// Measuring UTF-8 text in a UIFont, as the platform's string-drawing additions
// do (boundingRectWithSize:options:attributes:context:), for a label's
// intrinsic size and for laying text out before it is drawn. Measuring and
// drawing go through one Pango set-up (Graphics/PangoText.h), so what is
// drawn takes exactly the measured size.
//
// Sizes are in points, rounded up to whole points (the platform's advice for
// its fractional bounding rectangles, done here once): a view given the result
// holds the text without a line more. Results depend only on the text, the
// font and the limits, never on a screen: glyphs are neither hinted nor placed
// on whole pixels.
//
// Safe to call from any thread; calls take the platform's Pango lock in turn.
// Nothing fails: invalid UTF-8 is measured as if each bad byte were U+FFFD,
// NUL characters count for nothing, and empty text measures CGSizeZero.

#include <UIKit/CGGeometry.h>
#include <UIKit/NSLineBreakMode.h>
#include <UIKit/UIFont.h>
#include <limits>
#include <string_view>

namespace UIKit {

inline constexpr CGFloat kUnlimitedTextWidth = std::numeric_limits<CGFloat>::infinity();

struct TextMeasurement {
    // Width of the widest line shown, height of all lines shown.
    CGSize size;
    // Lines shown: at most numberOfLines when that is above 0.
    int lineCount = 0;
    // Some of the text is not shown: lines beyond numberOfLines, or an
    // ellipsis (or the edge, byClipping) took the end of a line.
    bool truncated = false;

    bool operator==(const TextMeasurement&) const = default;
};

// Lays the text out in the font within maxWidth: a width that is not positive
// and finite means no limit. numberOfLines 0 (or less) shows as many lines as
// the text needs; with 1 the text never wraps and a line wider than maxWidth is
// cut to it (ellipsised when drawn in the truncating modes, cut at the edge in
// the others); above 1 the text wraps at maxWidth as lineBreakMode says and
// shows that many lines at most. A line feed always starts a new line. The
// width is never above a finite maxWidth.
TextMeasurement measureText(std::string_view text, const UIFont& font,
                            CGFloat maxWidth = kUnlimitedTextWidth, int numberOfLines = 0,
                            NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping);

// measureText's size.
inline CGSize sizeOfText(std::string_view text, const UIFont& font,
                         CGFloat maxWidth = kUnlimitedTextWidth, int numberOfLines = 0,
                         NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping) {
    return measureText(text, font, maxWidth, numberOfLines, lineBreakMode).size;
}

} // namespace UIKit
