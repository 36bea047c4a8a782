// The system family is Inter when it is installed, asked for by name: a
// family drawn for interfaces, with a real face at every weight the views
// use, and measures close to the platform's own system font. Without it, it
// is whatever fontconfig makes of "sans-serif". Either is looked up once, and
// naming it in every font description (rather than a generic name) keeps
// what familyName() reports and what Pango draws the same font, while
// fontconfig's fallback list behind it still supplies emoji and any script
// the family lacks.

#include "GraphicsText.h"

#include <Graphics/FontFamilies.h>
#include <Graphics/PangoText.h>
#include <UIKit/UIFont.h>
#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

struct Metrics {
    CGFloat ascent = 0;
    CGFloat descent = 0;
};

Metrics metricsOf(const UIFont& font) {
    if (font.pointSize() <= 0)
        return {};
    const Graphics::PangoText::Metrics metrics = Graphics::PangoText::metrics(graphicsFont(font));
    return {metrics.ascent, metrics.descent};
}

} // namespace

UIFont UIFont::systemFontOfSize(CGFloat fontSize, UIFontWeight weight) {
    const CGFloat size =
        std::isnan(fontSize) || fontSize < 0 ? 0 : std::min(fontSize, kMaxPointSize);
    const UIFontWeight clampedWeight =
        std::isnan(weight) ? UIFontWeightRegular : std::clamp(weight, -1.0, 1.0);
    return UIFont(size, clampedWeight);
}

CGFloat UIFont::ascender() const {
    return metricsOf(*this).ascent;
}

CGFloat UIFont::descender() const {
    return -metricsOf(*this).descent;
}

// A line of a Pango layout is as tall as its font's ascent and descent (no
// line gap is added), so this is the height one line of text measures.
CGFloat UIFont::lineHeight() const {
    const Metrics metrics = metricsOf(*this);
    return metrics.ascent + metrics.descent;
}

const std::string& UIFont::systemFontFamilyName() {
    static const std::string family =
        Graphics::FontFamilies::isInstalled(kInterfaceFamilyName)
            ? std::string(kInterfaceFamilyName)
            : Graphics::FontFamilies::matchedFamily("sans-serif", 0).value_or("sans-serif");
    return family;
}

const std::string& UIFont::emojiFontFamilyName() {
    // U+1F3A8 ARTIST PALETTE, one of the emoji our rows show: a match that
    // lacks it is fontconfig's last resort, not an emoji font.
    static const std::string family =
        Graphics::FontFamilies::matchedFamily("emoji", 0x1F3A8).value_or("");
    return family;
}

} // namespace UIKit
