// Symbol images: a UIImage of the symbol's outline painted by Cairo, so that
// it is an ordinary image everywhere (a view's intrinsic size, encoding),
// tagged with the symbol's name for those that paint symbols themselves.
// Made afresh on each call: the outlines are cached (SymbolShapes.cpp), and
// painting one at 3x takes a few microseconds.

#include <UIKit/SymbolShapes.h>
#include <UIKit/UIImage.h>

#include "CairoSymbols.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

namespace UIKit {

namespace {

// The scale of the pixels: a phone's densest screens; the symbols' sizes are
// whole thirds of a point, so it holds them exactly.
constexpr int kSymbolScale = 3;

// The outline filled in black on a clear ground, as straight RGBA; empty if
// Cairo cannot make the surface.
std::vector<std::uint8_t> paintedPixels(const SymbolShape& shape, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    traceSymbolPath(cr, shape, CGRectMake(0, 0, width, height));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    const unsigned char* coverage = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            rgba[(static_cast<std::size_t>(row) * width + column) * 4 + 3] =
                coverage[static_cast<std::size_t>(row) * stride + column];
    cairo_surface_destroy(surface);
    return rgba;
}

} // namespace

std::shared_ptr<UIImage> UIImage::systemImageNamed(const std::string& name) {
    const SymbolShape* shape = symbolShapeNamed(name);
    if (!shape)
        return nullptr;
    const int width = static_cast<int>(std::lround(shape->size.width * kSymbolScale));
    const int height = static_cast<int>(std::lround(shape->size.height * kSymbolScale));
    std::vector<std::uint8_t> rgba = paintedPixels(*shape, width, height);
    if (rgba.empty())
        return nullptr;
    std::shared_ptr<UIImage> image = imageWithPixels(width, height, std::move(rgba), kSymbolScale);
    if (image)
        image->m_symbolName = shape->name;
    return image;
}

} // namespace UIKit
