/*
 * Measures a label's text for layout, with or without a width limit, and quotes it as a
 * description.
 */
#include <UIKit/NSStringDrawing.h>
#include <UIKit/UILabel.h>

namespace UIKit {

CGSize UILabel::intrinsicContentSize() const {
    if (m_text.empty())
        return {0, 0};
    return sizeOfText(m_text, font, kUnlimitedTextWidth, numberOfLines, lineBreakMode);
}

CGSize UILabel::intrinsicContentSizeForWidth(CGFloat width) const {
    if (m_text.empty())
        return {0, 0};
    // One line never wraps, and a width of zero or less counts as no limit.
    if (numberOfLines == 1 || width <= 0)
        return intrinsicContentSize();
    return sizeOfText(m_text, font, width, numberOfLines, lineBreakMode);
}

std::string UILabel::contentDescription() const {
    return "\"" + m_text + "\"";
}

} // namespace UIKit
