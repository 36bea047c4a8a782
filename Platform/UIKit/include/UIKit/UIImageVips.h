#pragma once
// For platform code that works with libvips images itself (the Photos
// stand-in decodes files at a target size): the way between a VipsImage and a
// UIImage. libvips is started by Graphics::startVips (Graphics/VipsStartup.h).
// Extensions never include this header; it names libvips' image type without
// including vips.h, so only a source that calls into libvips needs libvips'
// headers. Images come and go in Graphics::VipsImageRef, the holder of one
// reference, so a user of this header links the Graphics library too.
//
// Every function is safe to call from any thread.

#include <Graphics/VipsImageRef.h>
#include <UIKit/UIImage.h>
#include <cstdint>
#include <memory>

namespace UIKit {

struct UIImageVipsBridge {
    // An image of the pixels of image, which this renders into memory now (so
    // a lazy pipeline, such as a thumbnail of a file, is run once, here). The
    // image's orientation tag is honoured as for decoded data. The image is
    // borrowed: the caller keeps its reference, and must not change the image
    // afterwards (libvips may share an image that is already in memory rather
    // than copy it). nullptr for an empty holder, pixels over UIImage's limits,
    // a failed render, or a scale that is not positive and finite.
    static std::shared_ptr<UIImage> imageWithVipsImage(const Graphics::VipsImageRef& image,
                                                       CGFloat scale = 1);

    // Whether a picture of that many pixels is one imageWithData would take:
    // positive sides, none over kMaxPixelDimension, at most kMaxPixelCount.
    static bool isWithinPixelLimits(std::int64_t width, std::int64_t height);

    // The image's decoded pixels, upright, in their own colour space and
    // depth, rendered into memory and held by a reference of the caller's own.
    // Empty when they cannot be decoded.
    [[nodiscard]] static Graphics::VipsImageRef newUprightVipsImage(const UIImage& image);
};

} // namespace UIKit
