#pragma once
// UIKit's text in Graphics' terms, for UIKit's own sources only: the one
// place a UIFont, an alignment and a line-break mode become the Pango set-up
// (Graphics/PangoText.h) that both measuring and drawing use.

#include <Graphics/PangoText.h>
#include <UIKit/NSLineBreakMode.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/NSTextAlignment.h>
#include <UIKit/UIFont.h>

namespace UIKit {

// The system family at the font's size and weight.
Graphics::PangoText::Font graphicsFont(const UIFont& font);
Graphics::PangoText::Alignment graphicsAlignment(NSTextAlignment alignment);
Graphics::PangoText::LineBreak graphicsLineBreak(NSLineBreakMode mode);
TextMeasurement textMeasurement(const Graphics::PangoText::Measurement& measurement);

} // namespace UIKit
