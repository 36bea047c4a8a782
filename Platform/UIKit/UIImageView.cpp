/*
 * Reports the current image's size to layout and describes the image in words.
 */
#include <UIKit/UIImageView.h>
#include <cstdio>

namespace UIKit {

CGSize UIImageView::intrinsicContentSize() const {
    if (!m_image)
        return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    return m_image->size();
}

std::string UIImageView::contentDescription() const {
    if (!m_image)
        return {};
    if (const auto& symbol = m_image->symbolName())
        return "symbol " + *symbol;
    char text[64];
    // %g drops trailing zeros: 24 by 24.5 points reads "image 24x24.5".
    std::snprintf(text, sizeof text, "image %gx%g", m_image->size().width, m_image->size().height);
    return text;
}

} // namespace UIKit
