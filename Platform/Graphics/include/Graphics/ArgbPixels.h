#pragma once
// An image's pixels as Cairo draws them: premultiplied alpha, red, green,
// blue in one 32-bit word per pixel in the machine's byte order (ARGB32),
// rows stride bytes apart. A plain value; a canvas only reads it.

#include <cstdint>
#include <span>
#include <vector>

namespace Graphics {

struct ArgbPixels {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bytes;

    bool empty() const { return bytes.empty(); }

    // From straight (not premultiplied) RGBA rows without padding, width x
    // height pixels; empty for a size that is not positive or pixels that do
    // not cover it.
    static ArgbPixels fromRGBA(std::span<const std::uint8_t> rgba, int width, int height);
};

} // namespace Graphics
