/*
 * Replays a symbol's elements as a cairo path, stretched over a rectangle, and can rasterise that
 * path into a transparent-black RGBA image whose alpha is the symbol's coverage. The painting
 * function builds its mask through the tracing one, which leaves filling to its caller.
 */
#include <Graphics/CairoHandles.h>
#include <Graphics/CairoSymbols.h>

namespace Graphics {

void traceSymbolPath(cairo_t* cr, const SymbolPath& symbol, const Rect& rect) {
    cairo_new_path(cr);
    for (const SymbolPath::Element& element : symbol.elements) {
        // Points are fractions of the rectangle: x 0.25 in a rectangle at 10 with width 40 lands
        // at 20.
        const auto x = [&](int i) { return rect.origin.x + element.points[i].x * rect.size.width; };
        const auto y = [&](int i) {
            return rect.origin.y + element.points[i].y * rect.size.height;
        };
        switch (element.kind) {
        case SymbolPath::Element::Kind::moveTo:
            cairo_move_to(cr, x(0), y(0));
            break;
        case SymbolPath::Element::Kind::lineTo:
            cairo_line_to(cr, x(0), y(0));
            break;
        case SymbolPath::Element::Kind::curveTo:
            cairo_curve_to(cr, x(0), y(0), x(1), y(1), x(2), y(2));
            break;
        case SymbolPath::Element::Kind::closePath:
            cairo_close_path(cr);
            break;
        }
    }
}

std::vector<std::uint8_t> paintedSymbolRGBA(const SymbolPath& symbol, int width, int height) {
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    // A size cairo rejects ends here, before width and height are cast to unsigned.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    {
        const CairoPtr cr(cairo_create(surface.get()));
        // With even-odd filling, a contour nested inside another becomes a hole, whichever way it
        // was drawn.
        cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
        traceSymbolPath(cr.get(), symbol, Rect{{0, 0}, {double(width), double(height)}});
        cairo_fill(cr.get());
    }
    cairo_surface_flush(surface.get());

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    const unsigned char* coverage = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The mask's rows are padded, so source and target are indexed separately.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            rgba[(static_cast<std::size_t>(row) * width + column) * 4 + 3] =
                coverage[static_cast<std::size_t>(row) * stride + column];
    return rgba;
}

} // namespace Graphics
