// Symbol images: a UIImage of the symbol's outline painted by Cairo, so that
// it is an ordinary image everywhere (a view's intrinsic size, encoding),
// tagged with the symbol's name for those that paint symbols themselves.
// Made afresh on each call: the outlines are cached (Graphics/SymbolPaths.h),
// and painting one at 3x takes a few microseconds.

#include <Graphics/CairoSymbols.h>
#include <Graphics/SymbolPaths.h>
#include <UIKit/UIImage.h>
#include <cmath>
#include <cstdint>

namespace UIKit {

namespace {

// The scale of the pixels: a phone's densest screens; the symbols' sizes are
// whole thirds of a point, so it holds them exactly.
constexpr int kSymbolScale = 3;

} // namespace

std::shared_ptr<UIImage> UIImage::systemImageNamed(const std::string& name) {
    const Graphics::SymbolPath* shape = Graphics::SymbolPath::named(name);
    if (!shape)
        return nullptr;
    const int width = static_cast<int>(std::lround(shape->size.width * kSymbolScale));
    const int height = static_cast<int>(std::lround(shape->size.height * kSymbolScale));
    std::vector<std::uint8_t> rgba = Graphics::paintedSymbolRGBA(*shape, width, height);
    if (rgba.empty())
        return nullptr;
    std::shared_ptr<UIImage> image = imageWithPixels(width, height, std::move(rgba), kSymbolScale);
    if (image)
        image->m_symbolName = shape->name;
    return image;
}

} // namespace UIKit
