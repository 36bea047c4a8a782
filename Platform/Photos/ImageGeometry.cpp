/*
 * Turns a request's target into a pixel size and chooses how much of the shrinking the JPEG
 * decoder does. The second step takes the size from the first, so both must see the sides in
 * matching order: deliveredSize works on the upright image, jpegScaleNumerator on the stored one.
 */
#include "ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace Photos {

PixelSize ImageGeometry::deliveredSize(PixelSize upright, UIKit::CGSize target,
                                       PHImageContentMode contentMode,
                                       PHImageRequestOptionsResizeMode resizeMode) {
    if (resizeMode == PHImageRequestOptionsResizeMode::none || upright.width <= 0 ||
        upright.height <= 0)
        return upright;
    // Negated so that a NaN side also counts as no area.
    if (!(target.width > 0) || !(target.height > 0))
        return upright;
    const double byWidth = target.width / static_cast<double>(upright.width);
    const double byHeight = target.height / static_cast<double>(upright.height);
    // For 4000x3000 and a 300x300 target the ratios are 0.075 and 0.1: fill gives 400x300, fit
    // 300x225.
    const double scale = contentMode == PHImageContentMode::aspectFill
                             ? std::max(byWidth, byHeight)
                             : std::min(byWidth, byHeight);
    if (!(scale < 1))
        return upright;
    const auto side = [scale](long length) {
        return std::max(1L, static_cast<long>(std::lround(static_cast<double>(length) * scale)));
    };
    return {side(upright.width), side(upright.height)};
}

PixelSize ImageGeometry::scaledByEighths(PixelSize stored, int numerator) {
    return {(stored.width * numerator + 7) / 8, (stored.height * numerator + 7) / 8};
}

int ImageGeometry::jpegScaleNumerator(PixelSize stored, PixelSize wanted) {
    // Stored 4000x3000 and wanted 1200x900: 2/8 gives 1000x750, too small, so 3/8 (1500x1125) is
    // chosen.
    for (int numerator = 1; numerator < 8; ++numerator) {
        const PixelSize scaled = scaledByEighths(stored, numerator);
        if (scaled.width >= wanted.width && scaled.height >= wanted.height)
            return numerator;
    }
    return 8;
}

} // namespace Photos
