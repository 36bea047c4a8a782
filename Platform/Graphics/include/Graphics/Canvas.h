#pragma once
// A Cairo surface and its context, for the renderers to draw on with one
// set of strokes: fills in a colour, rounded rectangles, images placed by a
// content mode, symbols, gradients and text laid out by PangoText. Geometry
// is in the canvas's user units (after scale(), points); colours are plain
// straight RGBA, resolved by the caller.
//
// Ownership: a canvas owns its surface and context and is moved, not copied.
// One made onPixels draws into the caller's pixels, which must outlive it.
// Threads: one thread at a time; text is drawn while a PangoText::Lock is
// held. Failure: a canvas whose surface or context Cairo could not make
// reports it in surfaceStatus() and status(); drawing on it does nothing.

#include <Graphics/ArgbPixels.h>
#include <Graphics/CairoHandles.h>
#include <Graphics/Geometry.h>
#include <Graphics/RGBA.h>
#include <Graphics/SymbolPaths.h>
#include <cstdint>
#include <optional>
#include <pango/pango-layout.h>
#include <string>
#include <vector>

namespace Graphics {

class Canvas {
public:
    // How content of one size is placed in bounds of another.
    enum class ContentMode {
        scaleToFill,     // stretched over the bounds
        scaleAspectFit,  // as large as fits, its aspect kept, centred
        scaleAspectFill, // as small as covers, its aspect kept, centred
        center,          // at its own size, centred
    };

    // A rounded rectangle's radius at each corner; each is held to 0...half
    // the shorter side, so two rounded corners meet in a half circle at most.
    struct CornerRadii {
        double topLeft = 0;
        double topRight = 0;
        double bottomRight = 0;
        double bottomLeft = 0;
        static CornerRadii all(double radius) { return {radius, radius, radius, radius}; }
    };

    // A transparent canvas of its own, width x height pixels.
    static Canvas withSize(int width, int height);
    // A canvas on pixels the caller owns: width x height ARGB32 pixels, rows
    // stride bytes apart.
    static Canvas onPixels(std::uint8_t* pixels, int width, int height, int stride);
    // The smallest stride Cairo takes for ARGB32 rows of width pixels; not
    // positive for a width it cannot draw.
    static int strideForWidth(int width);

    // Where content of size content goes in bounds under mode; bounds itself
    // for content with no area.
    static Rect placedContent(Size content, const Rect& bounds, ContentMode mode);

    cairo_status_t surfaceStatus() const { return cairo_surface_status(m_surface.get()); }
    cairo_status_t status() const { return cairo_status(m_cr.get()); }

    int pixelWidth() const;
    int pixelHeight() const;
    // The pixels as drawn so far; call flush() first.
    const std::uint8_t* data() const;
    int stride() const;
    void flush();

    void scale(double x, double y);
    void translate(double x, double y);
    void save();
    void restore();
    // What is drawn between the two is put down as one picture at alpha.
    void beginGroup();
    void endGroup(double alpha);
    void clip(const Rect& rect);
    void clipToRoundedRect(const Rect& rect, const CornerRadii& radii);

    void paint(const RGBA& colour);
    void fill(const Rect& rect, const RGBA& colour);
    void fillRoundedRect(const Rect& rect, const CornerRadii& radii, const RGBA& colour);
    // Clears everything in whole that is outside the rounded rectangle; the
    // corners' edge pixels in proportion, which keeps them smooth.
    void clearOutsideRoundedRect(const Rect& whole, const Rect& rect, const CornerRadii& radii);
    // The symbol's outline stretched over rect, filled even-odd.
    void fillSymbol(const SymbolPath& symbol, const Rect& rect, const RGBA& colour);
    // From start to end (points in rect's unit box), the colours evenly
    // spaced along it.
    void fillLinearGradient(const Rect& rect, Point start, Point end,
                            const std::vector<RGBA>& colours);
    // The pixels stretched over rect, smoothly, their edges padded rather than
    // blended with nothing.
    void drawImage(const ArgbPixels& pixels, const Rect& rect);
    // The layout with its top-left at origin, cut to clip, in colour.
    void showText(PangoLayout* layout, Point origin, const Rect& clip, const RGBA& colour);

    [[nodiscard]] cairo_status_t writePNG(const std::string& path) const;
    // The picture as PNG; none if Cairo cannot encode it.
    std::optional<std::vector<std::uint8_t>> pngData() const;

private:
    explicit Canvas(CairoSurfacePtr surface);
    void setSource(const RGBA& colour);
    void traceRect(const Rect& rect);
    void traceRoundedRect(const Rect& rect, const CornerRadii& radii);

    CairoSurfacePtr m_surface;
    CairoPtr m_cr;
};

} // namespace Graphics
