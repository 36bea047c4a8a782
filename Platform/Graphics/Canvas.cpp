/*
 * Draws shapes, symbols, gradients, images and Pango text on a cairo image surface, held together
 * with one drawing context. Transform, clip and groups live in that context and affect whatever is
 * drawn later, so calls that change them are order-dependent. Shape methods trace a path and then
 * fill or clip with it, which also consumes the path. The finished pixels can be read directly
 * after flush() or encoded as PNG.
 */
#include <Graphics/CairoSymbols.h>
#include <Graphics/Canvas.h>
#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>
#include <utility>

namespace Graphics {

namespace {

// Cairo hands over the PNG in pieces; each is appended to the vector that pngData() passes as the
// closure.
cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// The context is made from the stored surface, so m_surface has to be declared before m_cr.
Canvas::Canvas(CairoSurfacePtr surface)
    : m_surface(std::move(surface)), m_cr(cairo_create(m_surface.get())) {}

Canvas Canvas::withSize(int width, int height) {
    return Canvas(CairoSurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)));
}

// Draws straight into the caller's memory without copying it: the buffer must outlive the canvas,
// and stride should come from strideForWidth().
Canvas Canvas::onPixels(std::uint8_t* pixels, int width, int height, int stride) {
    return Canvas(CairoSurfacePtr(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride)));
}

int Canvas::strideForWidth(int width) {
    return cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
}

Rect Canvas::placedContent(Size content, const Rect& bounds, ContentMode mode) {
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    // Content without an area has no aspect ratio to keep, and would make the divisions below
    // meaningless.
    if (content.width <= 0 || content.height <= 0)
        return bounds;
    auto centred = [&](double w, double h) {
        return Rect{{bounds.origin.x + (width - w) / 2, bounds.origin.y + (height - h) / 2},
                    {w, h}};
    };
    switch (mode) {
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
        const double across = width / content.width;
        const double down = height / content.height;
        // For content 200 by 100 in bounds 100 by 100 the ratios are 0.5 and 1. Fit takes 0.5,
        // giving 100 by 50 placed 25 down; fill takes 1, giving 200 by 100 that starts 50 left of
        // the bounds and overflows them.
        const double factor =
            mode == ContentMode::scaleAspectFit ? std::min(across, down) : std::max(across, down);
        return centred(content.width * factor, content.height * factor);
    }
    case ContentMode::center:
        return centred(content.width, content.height);
    case ContentMode::scaleToFill:
        break;
    }
    return bounds;
}

int Canvas::pixelWidth() const {
    return cairo_image_surface_get_width(m_surface.get());
}

int Canvas::pixelHeight() const {
    return cairo_image_surface_get_height(m_surface.get());
}

const std::uint8_t* Canvas::data() const {
    return cairo_image_surface_get_data(m_surface.get());
}

int Canvas::stride() const {
    return cairo_image_surface_get_stride(m_surface.get());
}

// Completes pending drawing; call it before reading the pixels through data().
void Canvas::flush() {
    cairo_surface_flush(m_surface.get());
}

// Transforms compound in call order: scale(2, 2) followed by translate(10, 0) shifts later drawing
// by 20 pixels.
void Canvas::scale(double x, double y) {
    cairo_scale(m_cr.get(), x, y);
}

void Canvas::translate(double x, double y) {
    cairo_translate(m_cr.get(), x, y);
}

void Canvas::save() {
    cairo_save(m_cr.get());
}

void Canvas::restore() {
    cairo_restore(m_cr.get());
}

// Redirects drawing to a temporary surface until the matching endGroup().
void Canvas::beginGroup() {
    cairo_push_group(m_cr.get());
}

// Alpha is applied once to the group's combined result, so overlapping shapes inside it do not
// show through each other as they would if each were drawn translucent.
void Canvas::endGroup(double alpha) {
    cairo_pop_group_to_source(m_cr.get());
    cairo_paint_with_alpha(m_cr.get(), alpha);
}

// Intersects with the clip already in force, so a clip can only shrink; wrap it in save() and
// restore() to get the larger one back.
void Canvas::clip(const Rect& rect) {
    traceRect(rect);
    cairo_clip(m_cr.get());
}

void Canvas::clipToRoundedRect(const Rect& rect, const CornerRadii& radii) {
    cairo_new_path(m_cr.get());
    traceRoundedRect(rect, radii);
    cairo_clip(m_cr.get());
}

void Canvas::paint(const RGBA& colour) {
    setSource(colour);
    cairo_paint(m_cr.get());
}

void Canvas::fill(const Rect& rect, const RGBA& colour) {
    setSource(colour);
    traceRect(rect);
    cairo_fill(m_cr.get());
}

void Canvas::fillRoundedRect(const Rect& rect, const CornerRadii& radii, const RGBA& colour) {
    cairo_new_path(m_cr.get());
    traceRoundedRect(rect, radii);
    setSource(colour);
    cairo_fill(m_cr.get());
}

void Canvas::clearOutsideRoundedRect(const Rect& whole, const Rect& rect,
                                     const CornerRadii& radii) {
    cairo_t* cr = m_cr.get();
    cairo_save(cr);
    // Under even-odd, the area between the two outlines is crossed once and cleared, while the
    // rounded rectangle's inside is crossed twice and kept. This relies on rect lying within
    // whole. The surrounding save and restore keep the rule and the CLEAR operator from leaking
    // into later drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    traceRect(whole);
    traceRoundedRect(rect, radii);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::fillSymbol(const SymbolPath& symbol, const Rect& rect, const RGBA& colour) {
    cairo_t* cr = m_cr.get();
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    traceSymbolPath(cr, symbol, rect);
    setSource(colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::fillLinearGradient(const Rect& rect, Point start, Point end,
                                const std::vector<RGBA>& colours) {
    if (colours.empty())
        return;
    // Start and end are fractions of the rectangle: (0, 0) to (0, 1) runs from its top to its
    // bottom.
    const CairoPatternPtr pattern(cairo_pattern_create_linear(
        rect.origin.x + start.x * rect.size.width, rect.origin.y + start.y * rect.size.height,
        rect.origin.x + end.x * rect.size.width, rect.origin.y + end.y * rect.size.height));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const RGBA& c = colours[i];
        // Stops are spread evenly, so three colours sit at 0, 0.5 and 1; a lone colour is handled
        // apart to avoid dividing by zero.
        const double offset =
            colours.size() == 1 ? 0 : static_cast<double>(i) / (colours.size() - 1);
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, c.red, c.green, c.blue, c.alpha);
    }
    cairo_set_source(m_cr.get(), pattern.get());
    traceRect(rect);
    cairo_fill(m_cr.get());
}

void Canvas::drawImage(const ArgbPixels& pixels, const Rect& rect) {
    if (pixels.empty())
        return;
    // Cairo only reads a source surface.
    const CairoSurfacePtr source(cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(pixels.bytes.data()), CAIRO_FORMAT_ARGB32, pixels.width,
        pixels.height, pixels.stride));
    if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_t* cr = m_cr.get();
    cairo_save(cr);
    // Traced before the transform changes, because rect is in the caller's units; cairo keeps the
    // path where it was laid down. The translate and scale that follow then affect only the
    // source, mapping one image pixel to rect.size.width / pixels.width units across.
    traceRect(rect);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    cairo_scale(cr, rect.size.width / pixels.width, rect.size.height / pixels.height);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    // Padded, so the edge pixels are not blended with nothing when scaled.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_fill(cr);
    // Also drops the context's reference to the source, which points into the caller's pixel
    // bytes.
    cairo_restore(cr);
}

// Origin is the layout's top-left corner, not its baseline; the clip is undone on return.
void Canvas::showText(PangoLayout* layout, Point origin, const Rect& clip, const RGBA& colour) {
    if (!layout)
        return;
    cairo_t* cr = m_cr.get();
    cairo_save(cr);
    traceRect(clip);
    cairo_clip(cr);
    setSource(colour);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

cairo_status_t Canvas::writePNG(const std::string& path) const {
    return cairo_surface_write_to_png(m_surface.get(), path.c_str());
}

std::optional<std::vector<std::uint8_t>> Canvas::pngData() const {
    std::vector<std::uint8_t> bytes;
    // The PNG stores straight alpha; cairo undoes the premultiplication as it encodes.
    if (cairo_surface_write_to_png_stream(m_surface.get(), appendToData, &bytes) !=
        CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

void Canvas::setSource(const RGBA& colour) {
    cairo_set_source_rgba(m_cr.get(), colour.red, colour.green, colour.blue, colour.alpha);
}

void Canvas::traceRect(const Rect& rect) {
    cairo_rectangle(m_cr.get(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

// Starts a sub-path; the straight sides are drawn between the corners' arcs,
// and a corner of radius 0 is a sharp one.
void Canvas::traceRoundedRect(const Rect& rect, const CornerRadii& radii) {
    const double x = rect.origin.x;
    const double y = rect.origin.y;
    const double width = rect.size.width;
    const double height = rect.size.height;
    // Radii are capped at half the shorter side so neighbouring arcs cannot overlap: in a 100 by
    // 40 rectangle, a radius of 30 becomes 20.
    const double most = std::min(width, height) / 2;
    const double topLeft = std::clamp(radii.topLeft, 0.0, most);
    const double topRight = std::clamp(radii.topRight, 0.0, most);
    const double bottomRight = std::clamp(radii.bottomRight, 0.0, most);
    const double bottomLeft = std::clamp(radii.bottomLeft, 0.0, most);
    constexpr double kQuarter = M_PI / 2;

    cairo_t* cr = m_cr.get();
    // Runs clockwise from the top edge. It adds to the current path instead of replacing it, which
    // clearOutsideRoundedRect() needs to combine two outlines; other callers start a new path
    // first.
    cairo_move_to(cr, x + topLeft, y);
    cairo_line_to(cr, x + width - topRight, y);
    // With y pointing down, angle 0 faces right and growing angles turn clockwise, so this arc
    // goes from the top round to the right side; each later corner starts a quarter turn further
    // on.
    if (topRight > 0)
        cairo_arc(cr, x + width - topRight, y + topRight, topRight, -kQuarter, 0);
    cairo_line_to(cr, x + width, y + height - bottomRight);
    if (bottomRight > 0)
        cairo_arc(cr, x + width - bottomRight, y + height - bottomRight, bottomRight, 0, kQuarter);
    cairo_line_to(cr, x + bottomLeft, y + height);
    if (bottomLeft > 0)
        cairo_arc(cr, x + bottomLeft, y + height - bottomLeft, bottomLeft, kQuarter, 2 * kQuarter);
    cairo_line_to(cr, x, y + topLeft);
    if (topLeft > 0)
        cairo_arc(cr, x + topLeft, y + topLeft, topLeft, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

} // namespace Graphics
