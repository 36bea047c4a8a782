// Measuring is a layout made, set up and measured under the Pango lock; the
// layout is dropped at once, since the fonts it used stay cached in the
// shared font map and a layout costs little to make again.

#include "GraphicsText.h"

#include <UIKit/NSStringDrawing.h>

namespace UIKit {

using Graphics::PangoText;

TextMeasurement measureText(std::string_view text, const UIFont& font, CGFloat maxWidth,
                            int numberOfLines, NSLineBreakMode lineBreakMode) {
    // A font of no size shows nothing.
    if (text.empty() || font.pointSize() <= 0)
        return {};
    const PangoText::Lock lock;
    const Graphics::PangoLayoutPtr layout = PangoText::newLayout(lock);
    PangoText::configurePangoLayout(layout.get(), text, graphicsFont(font), maxWidth, numberOfLines,
                                    PangoText::Alignment::natural,
                                    graphicsLineBreak(lineBreakMode));
    return textMeasurement(PangoText::measurePangoLayout(layout.get(), maxWidth, numberOfLines));
}

} // namespace UIKit
