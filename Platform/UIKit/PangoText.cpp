// One Pango context for the process, behind one lock. A font map per thread
// (what pango_cairo_font_map_get_default gives) would load fontconfig's fonts
// again on every thread of the global queue's pool and keep them for the life
// of each thread; one shared map, taken in turn, loads them once.

#include "PangoText.h"

#include <pango/pangofc-font.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace UIKit {

namespace {

struct SharedPango {
    std::recursive_mutex mutex;
    PangoContext* context = nullptr; // lives for the process, with its font map

    SharedPango() {
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        if (!fontMap)
            return;
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72);
        context = pango_font_map_create_context(fontMap);
        g_object_unref(fontMap); // the context keeps its own reference
        if (!context)
            return;
        // Unhinted outlines and metrics, and positions left fractional: a
        // line's width in points then comes out the same at every scale it is
        // drawn at, which is what lets a size measured once serve any screen.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options); // copies them
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        pango_context_set_round_glyph_positions(context, FALSE);
        // Fixed, so that the process's locale does not change which fonts
        // fontconfig prefers. Emoji runs still ask for emoji fonts: Pango
        // tags them with a language of their own.
        pango_context_set_language(context, pango_language_from_string("en"));
    }
};

SharedPango& sharedPango() {
    static SharedPango instance;
    return instance;
}

// Widths above this are no limit: a million points is far wider than any
// text we lay out, and stays well inside Pango's int units.
constexpr CGFloat kMaxLimitedWidth = 1'000'000;

bool isLimited(CGFloat width) {
    return std::isfinite(width) && width > 0 && width <= kMaxLimitedWidth;
}

int pangoUnits(CGFloat points) {
    return static_cast<int>(std::floor(points * PANGO_SCALE));
}

bool isTruncating(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::byTruncatingHead || mode == NSLineBreakMode::byTruncatingTail ||
           mode == NSLineBreakMode::byTruncatingMiddle;
}

PangoEllipsizeMode ellipsizeMode(NSLineBreakMode mode) {
    switch (mode) {
    case NSLineBreakMode::byTruncatingHead:
        return PANGO_ELLIPSIZE_START;
    case NSLineBreakMode::byTruncatingMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case NSLineBreakMode::byTruncatingTail:
        return PANGO_ELLIPSIZE_END;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment pangoAlignment(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignment::center:
        return PANGO_ALIGN_CENTER;
    case NSTextAlignment::right:
        return PANGO_ALIGN_RIGHT;
    default:
        // Pango's left follows a right-to-left paragraph's direction, which is
        // what natural means; justified lines start on that side as well.
        return PANGO_ALIGN_LEFT;
    }
}

// Far beyond any text a view shows; keeps a length inside Pango's int.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 28;

// Pango takes valid UTF-8 only, and a NUL would end the text early in parts of
// it that read C strings.
std::string validText(std::string_view text) {
    std::string withoutNul;
    withoutNul.reserve(std::min(text.size(), kMaxTextBytes));
    for (char c : text.substr(0, kMaxTextBytes))
        if (c != '\0')
            withoutNul.push_back(c);
    if (g_utf8_validate(withoutNul.data(), static_cast<gssize>(withoutNul.size()), nullptr))
        return withoutNul;
    gchar* valid = g_utf8_make_valid(withoutNul.data(), static_cast<gssize>(withoutNul.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

// UIKit weight to Pango weight at the platform's named weights; straight lines
// between them. Below ultraLight there is nothing lighter to give.
struct WeightAnchor {
    UIFontWeight weight;
    double pango;
};
constexpr std::array<WeightAnchor, 11> kWeightAnchors{{
    {-1.0, 100},
    {UIFontWeightUltraLight, 100},
    {UIFontWeightThin, 200},
    {UIFontWeightLight, 300},
    {UIFontWeightRegular, 400},
    {UIFontWeightMedium, 500},
    {UIFontWeightSemibold, 600},
    {UIFontWeightBold, 700},
    {UIFontWeightHeavy, 800},
    {UIFontWeightBlack, 900},
    {1.0, 1000},
}};

// Pango makes a line as tall as the fonts of its runs, so a line of emoji
// alone (drawn from the emoji font, whose line is shorter than the system
// font's) would come out shorter than a line of text in the same font. Every
// run is given at least the font's own line height instead, the extra shared
// above and below it; a run that is taller keeps its height (the factor 1).
void setMinimumLineHeight(PangoLayout* layout, const PangoFontDescription* description) {
    // The first font of the description's fontset, the system family itself
    // (what UIFont's metrics read too); the font caches its metrics, where
    // asking the context would measure a sample text on every call.
    const std::unique_ptr<PangoFont, PangoText::GObjectRelease> font(
        pango_context_load_font(pango_layout_get_context(layout), description));
    if (!font)
        return;
    const std::unique_ptr<PangoFontMetrics, decltype(&pango_font_metrics_unref)> metrics(
        pango_font_get_metrics(font.get(), nullptr), &pango_font_metrics_unref);
    if (!metrics)
        return;
    const int lineHeight = pango_font_metrics_get_ascent(metrics.get()) +
                           pango_font_metrics_get_descent(metrics.get());
    const std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> attributes(
        pango_attr_list_new(), &pango_attr_list_unref);
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new_absolute(lineHeight));
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new(1.0));
    pango_layout_set_attributes(layout, attributes.get()); // takes its own reference
}

} // namespace

PangoText::Lock::Lock() : m_lock(sharedPango().mutex), m_context(sharedPango().context) {}

PangoText::LayoutPtr PangoText::newLayout(const Lock& lock) {
    return LayoutPtr(lock.context() ? pango_layout_new(lock.context()) : nullptr);
}

int PangoText::pangoWeight(UIFontWeight weight) {
    if (std::isnan(weight))
        return 400;
    weight = std::clamp(weight, kWeightAnchors.front().weight, kWeightAnchors.back().weight);
    for (std::size_t i = 1; i < kWeightAnchors.size(); ++i) {
        const WeightAnchor& low = kWeightAnchors[i - 1];
        const WeightAnchor& high = kWeightAnchors[i];
        if (weight <= high.weight) {
            const double fraction = (weight - low.weight) / (high.weight - low.weight);
            return static_cast<int>(std::lround(low.pango + fraction * (high.pango - low.pango)));
        }
    }
    return 1000;
}

PangoText::FontDescriptionPtr PangoText::newFontDescription(const UIFont& font) {
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), UIFont::systemFontFamilyName().c_str());
    pango_font_description_set_weight(description.get(),
                                      static_cast<PangoWeight>(pangoWeight(font.weight())));
    pango_font_description_set_style(description.get(), PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(description.get(), PANGO_STRETCH_NORMAL);
    // At least one Pango unit: Pango reads a size of 0 as none given.
    pango_font_description_set_absolute_size(
        description.get(), std::max(1.0, std::round(font.pointSize() * PANGO_SCALE)));
    return description;
}

void PangoText::configurePangoLayout(PangoLayout* layout, std::string_view text, const UIFont& font,
                                     CGFloat width, int numberOfLines, NSTextAlignment alignment,
                                     NSLineBreakMode lineBreakMode) {
    if (!layout)
        return;
    const std::string valid = validText(text);
    pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
    const FontDescriptionPtr description = newFontDescription(font);
    pango_layout_set_font_description(layout, description.get()); // copies it
    setMinimumLineHeight(layout, description.get());

    const int lines = std::max(numberOfLines, 0);
    const bool truncating = isTruncating(lineBreakMode);
    pango_layout_set_wrap(layout, lineBreakMode == NSLineBreakMode::byCharWrapping
                                      ? PANGO_WRAP_CHAR
                                      : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, -1);
    pango_layout_set_height(layout, -1);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    if (isLimited(width)) {
        // One line never wraps: a Pango width without an ellipsis would wrap
        // it, so only the truncating modes get one; the others are cut at the
        // edge by whoever draws them.
        if (lines != 1 || truncating)
            pango_layout_set_width(layout, pangoUnits(width));
        // Pango counts the lines of a negative height per paragraph; the lines
        // of later paragraphs beyond the limit are dropped when measured.
        if (truncating && lines > 0) {
            pango_layout_set_ellipsize(layout, ellipsizeMode(lineBreakMode));
            pango_layout_set_height(layout, -lines);
        }
    }
    pango_layout_set_alignment(layout, pangoAlignment(alignment));
    pango_layout_set_justify(layout, alignment == NSTextAlignment::justified);
}

TextMeasurement PangoText::measurePangoLayout(PangoLayout* layout, CGFloat width,
                                              int numberOfLines) {
    TextMeasurement result;
    if (!layout || pango_layout_get_character_count(layout) == 0)
        return result;
    const int total = pango_layout_get_line_count(layout);
    const int shown = numberOfLines > 0 ? std::min(total, numberOfLines) : total;
    int widest = 0;
    int bottom = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    for (int line = 0; line < shown; ++line) {
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int top = 0;
        pango_layout_iter_get_line_yrange(iter, &top, &bottom);
        widest = std::max(widest, logical.width);
        if (!pango_layout_iter_next_line(iter))
            break;
    }
    pango_layout_iter_free(iter);

    const CGFloat naturalWidth = static_cast<CGFloat>(widest) / PANGO_SCALE;
    result.size.width = std::ceil(naturalWidth);
    result.size.height = std::ceil(static_cast<CGFloat>(bottom) / PANGO_SCALE);
    result.lineCount = shown;
    result.truncated = shown < total || pango_layout_is_ellipsized(layout);
    if (isLimited(width)) {
        result.truncated = result.truncated || naturalWidth > width;
        result.size.width = std::min(result.size.width, width);
    }
    return result;
}

std::vector<PangoText::RunFont> PangoText::fontsOfRuns(std::string_view text, const UIFont& font) {
    std::vector<RunFont> runs;
    const Lock lock;
    const LayoutPtr layout = newLayout(lock);
    if (!layout)
        return runs;
    configurePangoLayout(layout.get(), text, font, kUnlimitedTextWidth, 0, NSTextAlignment::natural,
                         NSLineBreakMode::byWordWrapping);
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run || !run->item->analysis.font)
            continue; // the end of a line
        const FontDescriptionPtr described(pango_font_describe(run->item->analysis.font));
        const char* family = pango_font_description_get_family(described.get());
        RunFont found{family ? family : "", pango_font_description_get_weight(described.get()), "",
                      false};
        if (PANGO_IS_FC_FONT(run->item->analysis.font)) {
            // The pattern fontconfig resolved: the face's style name, and
            // whether fontconfig has it drawn emboldened.
            FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
            FcChar8* style = nullptr;
            if (FcPatternGetString(pattern, FC_STYLE, 0, &style) == FcResultMatch && style)
                found.face = reinterpret_cast<const char*>(style);
            FcBool embolden = FcFalse;
            found.synthesizedBold =
                FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
        }
        runs.push_back(std::move(found));
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return runs;
}

} // namespace UIKit
