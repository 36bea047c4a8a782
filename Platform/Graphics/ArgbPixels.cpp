/*
 * Turns straight-alpha RGBA bytes into the premultiplied 32-bit words that cairo's ARGB32 format
 * takes, with rows padded to cairo's stride.
 */
#include <Graphics/ArgbPixels.h>
#include <cairo.h>

namespace Graphics {

ArgbPixels ArgbPixels::fromRGBA(std::span<const std::uint8_t> rgba, int width, int height) {
    ArgbPixels pixels;
    // A bad size or too short a buffer gives back the default-constructed pixels; the casts come
    // before the product so that it is not computed in int.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return pixels;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0)
        return pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.stride = stride;
    pixels.bytes.assign(static_cast<std::size_t>(stride) * height, 0);
    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(pixels.bytes.data() +
                                                     static_cast<std::size_t>(row) * stride);
        const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(row) * width * 4;
        for (int column = 0; column < width; ++column, in += 4) {
            const std::uint32_t alpha = in[3];
            auto premultiplied = [alpha](std::uint32_t channel) {
                // Adding 127 rounds to nearest: channel 3 at alpha 128 gives 511 / 255 = 2, where
                // plain division would give 1.
                return (channel * alpha + 127) / 255;
            };
            out[column] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 |
                          premultiplied(in[2]);
        }
    }
    return pixels;
}

} // namespace Graphics
