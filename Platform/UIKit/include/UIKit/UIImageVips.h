#pragma once
// For platform code that works with libvips images itself (the Photos
// stand-in decodes files at a target size): the way between a VipsImage and a
// UIImage. libvips is started by Graphics::startVips (Graphics/VipsStartup.h).
// Extensions never include this header; it names libvips' image type without
// including vips.h, so only a source that calls into libvips needs libvips'
// headers.
//
// Every function is safe to call from any thread.

#include <UIKit/UIImage.h>

#include <cstdint>
#include <memory>

typedef struct _VipsImage VipsImage;

namespace UIKit {

struct UIImageVipsBridge {
    // An image of the pixels of image, which this renders into memory now (so
    // a lazy pipeline, such as a thumbnail of a file, is run once, here). The
    // image's orientation tag is honoured as for decoded data. The caller keeps
    // its own reference, and must not change the image afterwards (libvips may
    // share an image that is already in memory rather than copy it). nullptr for a null image, pixels over UIImage's limits,
    // a failed render, or a scale that is not positive and finite.
    static std::shared_ptr<UIImage> imageWithVipsImage(VipsImage* image, CGFloat scale = 1);

    // Whether a picture of that many pixels is one imageWithData would take:
    // positive sides, none over kMaxPixelDimension, at most kMaxPixelCount.
    static bool isWithinPixelLimits(std::int64_t width, std::int64_t height);

    // A new reference to the image's decoded pixels, upright, in their own
    // colour space and depth; the caller unrefs it (g_object_unref). nullptr
    // when they cannot be decoded.
    static VipsImage* newUprightVipsImage(const UIImage& image);
};

} // namespace UIKit
