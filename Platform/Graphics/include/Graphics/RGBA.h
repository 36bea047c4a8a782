#pragma once
// A colour as a canvas paints it: straight (not premultiplied) components in
// 0...1, already resolved for whatever appearance the caller draws in.

namespace Graphics {

struct RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    bool operator==(const RGBA&) const = default;
};

} // namespace Graphics
