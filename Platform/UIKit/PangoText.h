#pragma once
// Pango's side of text, for platform code only (measuring here, drawing in a
// Cairo renderer): the process's one Pango context and the one way a layout is
// set up for a UIFont, so that text is drawn exactly as it was measured.
//
// Scale: one point is one Pango device unit (fonts take absolute sizes, the
// context is at 72 dpi). Glyphs are not hinted, metrics are not hinted and
// glyph positions are not rounded, so a layout measures the same whatever the
// screen. A renderer draws a layout with pango_cairo_show_layout on a cairo_t
// whose matrix maps points to pixels; it must not call
// pango_cairo_update_context, which would give the shared context that
// surface's transform.
//
// Threads: a Pango font map is not safe to use from two threads at once, so
// every use of the context, of a layout made from it, or of its fonts happens
// while a PangoText::Lock is alive on that thread. The lock is recursive, so
// UIFont's metrics and measureText may be called while holding it.
//
// Ownership: the font map and the context live as long as the process. A
// layout belongs to whoever made it (LayoutPtr), and must be released while
// the lock is held.

#include <UIKit/NSLineBreakMode.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/NSTextAlignment.h>
#include <UIKit/UIFont.h>

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

class PangoText {
public:
    class Lock {
    public:
        Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        PangoContext* context() const { return m_context; }

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
        PangoContext* m_context = nullptr;
    };

    struct GObjectRelease {
        void operator()(gpointer object) const { g_object_unref(object); }
    };
    struct FontDescriptionRelease {
        void operator()(PangoFontDescription* description) const {
            pango_font_description_free(description);
        }
    };
    using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;
    using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

    // A new, empty layout on the shared context.
    static LayoutPtr newLayout(const Lock& lock);

    // The Pango weight (100...1000) for a UIKit weight: the platform's named
    // weights land on the CSS weights in the same order (ultraLight 100, thin
    // 200, light 300, regular 400, medium 500, semibold 600, bold 700, heavy
    // 800, black 900; Pango's own names for 100 and 200 run the other way
    // round), weights between them in proportion.
    static int pangoWeight(UIFontWeight weight);

    // The system family at the font's size (absolute, in points) and weight.
    static FontDescriptionPtr newFontDescription(const UIFont& font);

    // Sets the layout up to show text in font as measureText lays it out (see
    // NSStringDrawing.h for what width, numberOfLines and lineBreakMode mean):
    // the text (made valid UTF-8, NULs dropped), font, width, wrapping,
    // ellipsis and alignment, and every line at least as tall as a line of
    // the font (one of emoji alone too). Alignment needs a width to align
    // in: a single line that is not ellipsised, or text without a width
    // limit, is laid out as wide as it is, and the renderer places it in its
    // bounds itself.
    // Lines beyond numberOfLines are still in the layout (Pango limits lines
    // per paragraph only); draw within the height measurePangoLayout gives.
    static void configurePangoLayout(PangoLayout* layout, std::string_view text, const UIFont& font,
                                     CGFloat width, int numberOfLines, NSTextAlignment alignment,
                                     NSLineBreakMode lineBreakMode);

    // The measurement of a layout that configurePangoLayout set up with the
    // same width and numberOfLines: the lines it shows, rounded up to whole
    // points, as measureText reports it.
    static TextMeasurement measurePangoLayout(PangoLayout* layout, CGFloat width,
                                              int numberOfLines);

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
    static std::vector<RunFont> fontsOfRuns(std::string_view text, const UIFont& font);
};

} // namespace UIKit
