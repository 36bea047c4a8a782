#pragma once
// Decoded pixels on their way to a UIImage: rows top to bottom, 4 bytes a
// pixel (R G B A). A plain value owned by whoever decodes.

#include <cstdint>
#include <vector>

namespace Photos {

struct RGBAImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace Photos
