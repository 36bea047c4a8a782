// The system family is Inter when it is installed, asked for by name: a
// family drawn for interfaces, with a real face at every weight the views
// use, and measures close to the platform's own system font. Without it, it
// is whatever fontconfig makes of "sans-serif". Either is looked up once, and
// naming it in every font description (rather than a generic name) keeps
// what familyName() reports and what Pango draws the same font, while
// fontconfig's fallback list behind it still supplies emoji and any script
// the family lacks.

#include <UIKit/UIFont.h>

#include "PangoText.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace UIKit {

namespace {

struct FcPatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetRelease {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FcFontSetRelease {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

// Whether fontconfig has a font of exactly this family. Matching would not
// tell: it always answers, with the default family when the one asked for is
// missing.
bool isInstalled(const char* family) {
    const std::unique_ptr<FcPattern, FcPatternRelease> pattern(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, FcObjectSetRelease> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    const std::unique_ptr<FcFontSet, FcFontSetRelease> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

// The family fontconfig's best match for the generic name has, if that match
// covers mustCover (0: anything).
std::optional<std::string> resolvedFamily(const char* generic, FcChar32 mustCover) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<std::string> family;
    FcChar8* name = nullptr;
    FcCharSet* coverage = nullptr;
    const bool covers =
        mustCover == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &coverage) == FcResultMatch &&
                           FcCharSetHasChar(coverage, mustCover));
    if (covers && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(match);
    return family;
}

struct Metrics {
    CGFloat ascent = 0;
    CGFloat descent = 0;
};

Metrics metricsOf(const UIFont& font) {
    if (font.pointSize() <= 0)
        return {};
    const PangoText::Lock lock;
    if (!lock.context())
        return {};
    const PangoText::FontDescriptionPtr description = PangoText::newFontDescription(font);
    // Of a fontset, Pango takes the ascent and descent of its first font: the
    // system family itself.
    PangoFontMetrics* metrics =
        pango_context_get_metrics(lock.context(), description.get(), nullptr);
    if (!metrics)
        return {};
    const Metrics result{static_cast<CGFloat>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
                         static_cast<CGFloat>(pango_font_metrics_get_descent(metrics)) /
                             PANGO_SCALE};
    pango_font_metrics_unref(metrics);
    return result;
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
    static const std::string family = isInstalled(kInterfaceFamilyName)
                                          ? std::string(kInterfaceFamilyName)
                                          : resolvedFamily("sans-serif", 0).value_or("sans-serif");
    return family;
}

const std::string& UIFont::emojiFontFamilyName() {
    // U+1F3A8 ARTIST PALETTE, one of the emoji our rows show: a match that
    // lacks it is fontconfig's last resort, not an emoji font.
    static const std::string family = resolvedFamily("emoji", 0x1F3A8).value_or("");
    return family;
}

} // namespace UIKit
