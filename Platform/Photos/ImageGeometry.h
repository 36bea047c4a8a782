#pragma once
// The arithmetic of image requests: which pixel size a target and a content
// mode give, and how far a JPEG decoder may shrink while it decodes. Pure
// functions on plain values; any thread.

#include <Photos/PHImageManager.h>
#include <Photos/PHImageRequestOptions.h>
#include <UIKit/CGGeometry.h>

namespace Photos {

struct PixelSize {
    long width = 0;
    long height = 0;

    PixelSize transposed() const { return {height, width}; }
    bool operator==(const PixelSize&) const = default;
};

struct ImageGeometry {
    // The size of the image a request delivers for an original of size
    // upright: aspect fill covers the target, aspect fit fits inside it, each
    // side rounded to the nearest pixel and at least one. A target without
    // area (PHImageManagerMaximumSize) and any size that would enlarge the
    // original give the original's size; resize mode none does too.
    static PixelSize deliveredSize(PixelSize upright, UIKit::CGSize target,
                                   PHImageContentMode contentMode,
                                   PHImageRequestOptionsResizeMode resizeMode);

    // The smallest M of the decoder's M/8 reductions (1 to 8) after which the
    // stored image still covers wanted in both directions; 8 when none does.
    static int jpegScaleNumerator(PixelSize stored, PixelSize wanted);
    // The stored size reduced by M/8 as libjpeg does it (rounding up).
    static PixelSize scaledByEighths(PixelSize stored, int numerator);
};

} // namespace Photos
