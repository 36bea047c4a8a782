#pragma once
// Pango's side of text, for platform code only (measuring, and drawing on a
// Canvas): the process's one Pango context and the one way a layout is set
// up for a font, so that text is drawn exactly as it was measured.
//
// Scale: one point is one Pango device unit (fonts take absolute sizes, the
// context is at 72 dpi). Glyphs are not hinted, metrics are not hinted and
// glyph positions are not rounded, so a layout measures the same whatever the
// screen. A layout is drawn with Canvas::showText, on a canvas whose matrix
// maps points to pixels; nothing may call pango_cairo_update_context, which
// would give the shared context that surface's transform.
//
// Threads: a Pango font map is not safe to use from two threads at once, so
// every use of the context, of a layout made from it, or of its fonts happens
// while a PangoText::Lock is alive on that thread. The lock is recursive, so
// metrics and measuring may be called while holding it.
//
// Ownership: the font map and the context live as long as the process. A
// layout belongs to whoever made it (PangoLayoutPtr), and must be released
// while the lock is held.

#include <Graphics/Geometry.h>
#include <Graphics/PangoHandles.h>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Graphics {

class PangoText {
public:
    class Lock {
    public:
        Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        // The shared context, borrowed for as long as the lock is held; null
        // if Pango could not make one.
        PangoContext* context() const { return m_context; }

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
        PangoContext* m_context = nullptr;
    };

    // A family at a size in points and a weight on the platform's scale,
    // -1 (lightest) ... 0 (regular) ... 1 (heaviest).
    struct Font {
        std::string family;
        double pointSize = 0;
        double weight = 0;
    };

    // How lines are placed across the width they are laid out in: natural is
    // left for left-to-right text, right for right-to-left.
    enum class Alignment { left, center, right, justified, natural };

    // Where lines break, and how text that does not fit is cut.
    enum class LineBreak {
        byWordWrapping,
        byCharWrapping,
        byClipping,
        byTruncatingHead,
        byTruncatingTail,
        byTruncatingMiddle,
    };

    // Width of the widest line shown and height of the lines shown, in whole
    // points; the lines shown; whether some of the text is not shown.
    struct Measurement {
        Size size;
        int lineCount = 0;
        bool truncated = false;
    };

    static constexpr double kUnlimitedWidth = std::numeric_limits<double>::infinity();

    // A new, empty layout on the shared context.
    static PangoLayoutPtr newLayout(const Lock& lock);

    // The Pango weight (100...1000) for a weight on the platform's scale: the
    // platform's named weights land on the CSS weights in the same order
    // (ultraLight 100, thin 200, light 300, regular 400, medium 500, semibold
    // 600, bold 700, heavy 800, black 900; Pango's own names for 100 and 200
    // run the other way round), weights between them in proportion.
    static int pangoWeight(double weight);

    // The font's family at its size (absolute, in points) and weight.
    static PangoFontDescriptionPtr newFontDescription(const Font& font);

    // Sets the layout up to show text in font as it is measured: width is the
    // widest a line may be (kUnlimitedWidth, or anything not positive and
    // finite, for no limit), numberOfLines the most lines shown (0 for no
    // limit), lineBreak how lines break and what is cut. It sets the text
    // (made valid UTF-8, NULs dropped), font, width, wrapping, ellipsis and
    // alignment, and every line at least as tall as a line of the font (one
    // of emoji alone too). Alignment needs a width to align in: a single line
    // that is not ellipsised, or text without a width limit, is laid out as
    // wide as it is, and the one drawing it places it (lineOffset).
    // Lines beyond numberOfLines are still in the layout (Pango limits lines
    // per paragraph only); draw within the height measurePangoLayout gives.
    static void configurePangoLayout(PangoLayout* layout, std::string_view text, const Font& font,
                                     double width, int numberOfLines, Alignment alignment,
                                     LineBreak lineBreak);

    // The measurement of a layout that configurePangoLayout set up with the
    // same width and numberOfLines: the lines it shows, rounded up to whole
    // points.
    static Measurement measurePangoLayout(PangoLayout* layout, double width, int numberOfLines);

    // How far right of the left edge of a box width wide the layout's lines
    // start: 0 for a layout that has a width of its own (it aligns its lines
    // itself); else the alignment's place for a text as wide as the layout.
    static double lineOffset(PangoLayout* layout, double width, Alignment alignment);

    // The font's ascent above and descent below the baseline (both positive),
    // in points, from its family's own first font; 0 when there is none.
    struct Metrics {
        double ascent = 0;
        double descent = 0;
    };
    static Metrics metrics(const Font& font);

    // The font Pango chose for each run of the text laid out in font on one
    // line, in order: its family, its weight, the name of the face it came
    // from (fontconfig's style, e.g. "Semi Bold") and whether that face is
    // drawn emboldened because the family has no face as heavy as asked for.
    // For checking what fontconfig resolved.
    struct RunFont {
        std::string family;
        int weight = 0;
        std::string face;
        bool synthesizedBold = false;
    };
    static std::vector<RunFont> fontsOfRuns(std::string_view text, const Font& font);
};

} // namespace Graphics
