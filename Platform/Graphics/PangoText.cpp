// One Pango context for the process, behind one lock. A font map per thread
// (what pango_cairo_font_map_get_default gives) would load fontconfig's fonts
// again on every thread of the global queue's pool and keep them for the life
// of each thread; one shared map, taken in turn, loads them once.

#include <Graphics/CairoHandles.h>
#include <Graphics/PangoText.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <pango/pangofc-font.h>
#include <utility>

namespace Graphics {

namespace {

using Alignment = PangoText::Alignment;
using LineBreak = PangoText::LineBreak;

struct SharedPango {
    std::recursive_mutex mutex;
    PangoContextPtr context; // holds its font map

    SharedPango() {
        const auto fontMap = PangoFontMapPtr::adopt(pango_cairo_font_map_new());
        if (!fontMap)
            return;
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap.get()), 72);
        context = PangoContextPtr::adopt(pango_font_map_create_context(fontMap.get()));
        if (!context)
            return;
        // Unhinted outlines and metrics, and positions left fractional: a
        // line's width in points then comes out the same at every scale it is
        // drawn at, which is what lets a size measured once serve any screen.
        const CairoFontOptionsPtr options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context.get(), options.get()); // copies them
        pango_cairo_context_set_resolution(context.get(), 72);
        pango_context_set_round_glyph_positions(context.get(), FALSE);
        // Fixed, so that the process's locale does not change which fonts
        // fontconfig prefers. Emoji runs still ask for emoji fonts: Pango
        // tags them with a language of their own.
        pango_context_set_language(context.get(), pango_language_from_string("en"));
    }
};

// Never destroyed: a thread of the global queue's pool may still be
// measuring text while the process exits, so the context and its lock stay
// until the process is gone.
union ImmortalPango {
    SharedPango shared;
    ImmortalPango() : shared() {}
    ~ImmortalPango() {}
};

SharedPango& sharedPango() {
    static ImmortalPango instance;
    return instance.shared;
}

// Widths above this are no limit: a million points is far wider than any
// text we lay out, and stays well inside Pango's int units.
constexpr double kMaxLimitedWidth = 1'000'000;

bool isLimited(double width) {
    return std::isfinite(width) && width > 0 && width <= kMaxLimitedWidth;
}

int pangoUnits(double points) {
    return static_cast<int>(std::floor(points * PANGO_SCALE));
}

bool isTruncating(LineBreak mode) {
    return mode == LineBreak::byTruncatingHead || mode == LineBreak::byTruncatingTail ||
           mode == LineBreak::byTruncatingMiddle;
}

PangoEllipsizeMode ellipsizeMode(LineBreak mode) {
    switch (mode) {
    case LineBreak::byTruncatingHead:
        return PANGO_ELLIPSIZE_START;
    case LineBreak::byTruncatingMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreak::byTruncatingTail:
        return PANGO_ELLIPSIZE_END;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment pangoAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::center:
        return PANGO_ALIGN_CENTER;
    case Alignment::right:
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
    const GlibStringPtr valid(
        g_utf8_make_valid(withoutNul.data(), static_cast<gssize>(withoutNul.size())));
    return std::string(valid.get());
}

// The platform's weight to Pango weight at the platform's named weights
// (ultraLight -0.8, thin -0.6, light -0.4, regular 0, medium 0.23, semibold
// 0.3, bold 0.4, heavy 0.56, black 0.62); straight lines between them. Below
// ultraLight there is nothing lighter to give.
struct WeightAnchor {
    double weight;
    double pango;
};
constexpr std::array<WeightAnchor, 11> kWeightAnchors{{
    {-1.0, 100},
    {-0.8, 100},
    {-0.6, 200},
    {-0.4, 300},
    {0.0, 400},
    {0.23, 500},
    {0.3, 600},
    {0.4, 700},
    {0.56, 800},
    {0.62, 900},
    {1.0, 1000},
}};

// Pango makes a line as tall as the fonts of its runs, so a line of emoji
// alone (drawn from the emoji font, whose line is shorter than the system
// font's) would come out shorter than a line of text in the same font. Every
// run is given at least the font's own line height instead, the extra shared
// above and below it; a run that is taller keeps its height (the factor 1).
void setMinimumLineHeight(PangoLayout* layout, const PangoFontDescription* description) {
    // The first font of the description's fontset, the system family itself
    // (what metrics() reads too); the font caches its metrics, where
    // asking the context would measure a sample text on every call.
    const auto font =
        PangoFontPtr::adopt(pango_context_load_font(pango_layout_get_context(layout), description));
    if (!font)
        return;
    const PangoFontMetricsPtr metrics(pango_font_get_metrics(font.get(), nullptr));
    if (!metrics)
        return;
    const int lineHeight = pango_font_metrics_get_ascent(metrics.get()) +
                           pango_font_metrics_get_descent(metrics.get());
    const PangoAttrListPtr attributes(pango_attr_list_new());
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new_absolute(lineHeight));
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new(1.0));
    pango_layout_set_attributes(layout, attributes.get()); // takes its own reference
}

} // namespace

PangoText::Lock::Lock() : m_lock(sharedPango().mutex), m_context(sharedPango().context.get()) {}

PangoLayoutPtr PangoText::newLayout(const Lock& lock) {
    return PangoLayoutPtr::adopt(lock.context() ? pango_layout_new(lock.context()) : nullptr);
}

int PangoText::pangoWeight(double weight) {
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

PangoFontDescriptionPtr PangoText::newFontDescription(const Font& font) {
    PangoFontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font.family.c_str());
    pango_font_description_set_weight(description.get(),
                                      static_cast<PangoWeight>(pangoWeight(font.weight)));
    pango_font_description_set_style(description.get(), PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(description.get(), PANGO_STRETCH_NORMAL);
    // At least one Pango unit: Pango reads a size of 0 as none given.
    pango_font_description_set_absolute_size(
        description.get(), std::max(1.0, std::round(font.pointSize * PANGO_SCALE)));
    return description;
}

void PangoText::configurePangoLayout(PangoLayout* layout, std::string_view text, const Font& font,
                                     double width, int numberOfLines, Alignment alignment,
                                     LineBreak lineBreakMode) {
    if (!layout)
        return;
    const std::string valid = validText(text);
    pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
    const PangoFontDescriptionPtr description = newFontDescription(font);
    pango_layout_set_font_description(layout, description.get()); // copies it
    setMinimumLineHeight(layout, description.get());

    const int lines = std::max(numberOfLines, 0);
    const bool truncating = isTruncating(lineBreakMode);
    pango_layout_set_wrap(layout, lineBreakMode == LineBreak::byCharWrapping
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
    pango_layout_set_justify(layout, alignment == Alignment::justified);
}

PangoText::Measurement PangoText::measurePangoLayout(PangoLayout* layout, double width,
                                                     int numberOfLines) {
    Measurement result;
    if (!layout || pango_layout_get_character_count(layout) == 0)
        return result;
    const int total = pango_layout_get_line_count(layout);
    const int shown = numberOfLines > 0 ? std::min(total, numberOfLines) : total;
    int widest = 0;
    int bottom = 0;
    const PangoLayoutIterPtr iter(pango_layout_get_iter(layout));
    for (int line = 0; line < shown; ++line) {
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
        int top = 0;
        pango_layout_iter_get_line_yrange(iter.get(), &top, &bottom);
        widest = std::max(widest, logical.width);
        if (!pango_layout_iter_next_line(iter.get()))
            break;
    }

    const double naturalWidth = static_cast<double>(widest) / PANGO_SCALE;
    result.size.width = std::ceil(naturalWidth);
    result.size.height = std::ceil(static_cast<double>(bottom) / PANGO_SCALE);
    result.lineCount = shown;
    result.truncated = shown < total || pango_layout_is_ellipsized(layout);
    if (isLimited(width)) {
        result.truncated = result.truncated || naturalWidth > width;
        result.size.width = std::min(result.size.width, width);
    }
    return result;
}

double PangoText::lineOffset(PangoLayout* layout, double width, Alignment alignment) {
    if (!layout || pango_layout_get_width(layout) >= 0)
        return 0;
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    if (alignment == Alignment::natural) {
        const PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
        alignment = first && first->resolved_dir == PANGO_DIRECTION_RTL ? Alignment::right
                                                                        : Alignment::left;
    }
    if (alignment == Alignment::center)
        return (width - textWidth) / 2;
    if (alignment == Alignment::right)
        return width - textWidth;
    return 0;
}

PangoText::Metrics PangoText::metrics(const Font& font) {
    if (font.pointSize <= 0)
        return {};
    const Lock lock;
    if (!lock.context())
        return {};
    const PangoFontDescriptionPtr description = newFontDescription(font);
    // Of a fontset, Pango takes the ascent and descent of its first font: the
    // family itself.
    const PangoFontMetricsPtr fontMetrics(
        pango_context_get_metrics(lock.context(), description.get(), nullptr));
    if (!fontMetrics)
        return {};
    return {static_cast<double>(pango_font_metrics_get_ascent(fontMetrics.get())) / PANGO_SCALE,
            static_cast<double>(pango_font_metrics_get_descent(fontMetrics.get())) / PANGO_SCALE};
}

std::vector<PangoText::RunFont> PangoText::fontsOfRuns(std::string_view text, const Font& font) {
    std::vector<RunFont> runs;
    const Lock lock;
    const PangoLayoutPtr layout = newLayout(lock);
    if (!layout)
        return runs;
    configurePangoLayout(layout.get(), text, font, kUnlimitedWidth, 0, Alignment::natural,
                         LineBreak::byWordWrapping);
    const PangoLayoutIterPtr iter(pango_layout_get_iter(layout.get()));
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get());
        if (!run || !run->item->analysis.font)
            continue; // the end of a line
        const PangoFontDescriptionPtr described(pango_font_describe(run->item->analysis.font));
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
    } while (pango_layout_iter_next_run(iter.get()));
    return runs;
}

} // namespace Graphics
