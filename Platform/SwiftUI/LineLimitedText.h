#pragma once
// What of a line-limited text is laid out. A text held to a number of lines
// shows at most that many paragraphs and, within a width, at most what those
// lines hold; the rest is never shaped, so a style name of a megabyte costs
// what its first line costs. Measuring and drawing both lay out this text, so
// what is measured is what is drawn.
//
// Text that is left out is marked as the platform marks it: the last line
// shown ends with an ellipsis ("Pop\nArt" on one line reads "Pop…"). Within
// a width, the line that runs over is ellipsised by the layout itself; for
// more than one line, an ellipsis that would need a line of its own is not
// shown.
//
// Pure; measures with UIKit's measureText, so it may run on any thread.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIFont.h>
#include <string>
#include <string_view>

namespace SwiftUI {

struct LineLimitedText {
    // A line without a width to keep to is still cut here: far wider than
    // any picture, so nothing that can be seen is lost.
    static constexpr UIKit::CGFloat kWidestLine = 16384;

    std::string text;
    // The width to lay the text out in: the one given, or kWidestLine when
    // none was and the text is limited.
    UIKit::CGFloat width;

    // The text to lay out in font within width (not positive and finite: no
    // width) on at most lines lines (0 or less: no limit, the text unchanged).
    static LineLimitedText make(std::string_view text, const UIKit::UIFont& font,
                                UIKit::CGFloat width, int lines);
};

} // namespace SwiftUI
