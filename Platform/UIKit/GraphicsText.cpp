/*
 * Translates UIKit's font, alignment and line-break values into PangoText's, and Pango's
 * measurement back into UIKit's. The functions keep no state and do not call one another.
 */
#include "GraphicsText.h"

namespace UIKit {

using Graphics::PangoText;

PangoText::Font graphicsFont(const UIFont& font) {
    return {UIFont::systemFontFamilyName(), font.pointSize(), font.weight()};
}

// Cases are matched by name, so the two enumerations may number their values differently.
PangoText::Alignment graphicsAlignment(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignment::left:
        return PangoText::Alignment::left;
    case NSTextAlignment::center:
        return PangoText::Alignment::center;
    case NSTextAlignment::right:
        return PangoText::Alignment::right;
    case NSTextAlignment::justified:
        return PangoText::Alignment::justified;
    case NSTextAlignment::natural:
        break;
    }
    // Natural leaves the switch to arrive here, and so does a value outside the enumeration.
    return PangoText::Alignment::natural;
}

PangoText::LineBreak graphicsLineBreak(NSLineBreakMode mode) {
    switch (mode) {
    case NSLineBreakMode::byWordWrapping:
        return PangoText::LineBreak::byWordWrapping;
    case NSLineBreakMode::byCharWrapping:
        return PangoText::LineBreak::byCharWrapping;
    case NSLineBreakMode::byClipping:
        return PangoText::LineBreak::byClipping;
    case NSLineBreakMode::byTruncatingHead:
        return PangoText::LineBreak::byTruncatingHead;
    case NSLineBreakMode::byTruncatingTail:
        return PangoText::LineBreak::byTruncatingTail;
    case NSLineBreakMode::byTruncatingMiddle:
        break;
    }
    // Truncating in the middle doubles as the result for a value that no case names.
    return PangoText::LineBreak::byTruncatingMiddle;
}

TextMeasurement textMeasurement(const PangoText::Measurement& measurement) {
    // The size is rebuilt member by member because the two size types are separate; the line count
    // and the truncated flag pass through unchanged.
    return {{measurement.size.width, measurement.size.height},
            measurement.lineCount,
            measurement.truncated};
}

} // namespace UIKit
