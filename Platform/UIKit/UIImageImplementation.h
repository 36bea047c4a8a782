#pragma once
// UIImage's private side, shared by its sources alone: the image itself
// (UIImage.cpp), its encoders (UIImageEncoding.cpp) and the way to and from
// libvips images (UIImageVipsBridge.cpp).
//
// An image keeps its source: the encoded bytes (decoded anew by each use,
// never cached), RGBA pixels, or a libvips image rendered into memory. Each
// use builds its own libvips pipeline from that source, so uses on several
// threads share nothing but the immutable source.

#include "UIImageLoader.h"

#include <Graphics/UniqueHandle.h>
#include <Graphics/VipsImageRef.h>
#include <UIKit/UIImage.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <vips/vips.h>

namespace UIKit {

// A buffer libvips wrote for us (pixels, an encoded file), freed with g_free
// when its owner goes.
using VipsBuffer = Graphics::UniqueHandle<void, &g_free>;

// ---- bounded image work ----

// Turning an image into pixels or bytes (decoding, encoding) runs a libvips
// pipeline, and every pipeline brings worker threads of its own; each thread
// costs a stack and, through malloc, an arena of 64 MB of address space. A
// share hands over a dozen images at once, each on a thread of the global
// queue, and an extension lives under a hard memory limit: so at most
// kConcurrentImageWork pipelines run at once in the process, each on
// kThreadsPerImageWork worker threads, whatever the number of cores. The
// images an extension encodes are small (a share's photos, a widget's
// thumbnails); the one worker per pipeline costs them little, and the waiting
// callers cost nothing but their own blocked thread.
inline constexpr std::ptrdiff_t kConcurrentImageWork = 2;
inline constexpr int kThreadsPerImageWork = 1;

// Held while one pipeline runs: one of kConcurrentImageWork slots.
class ImageWorkSlot {
public:
    ImageWorkSlot();
    ~ImageWorkSlot();
    ImageWorkSlot(const ImageWorkSlot&) = delete;
    ImageWorkSlot& operator=(const ImageWorkSlot&) = delete;
};

// libvips sizes the worker pool of a pipeline from the hint on the image it
// runs; the hint travels down to the images the savers make from it.
inline void limitWorkers(VipsImage* image) {
    vips_image_set_int(image, VIPS_META_CONCURRENCY, kThreadsPerImageWork);
}

// ---- small helpers ----

inline bool withinLimits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= UIImage::kMaxPixelDimension &&
           height <= UIImage::kMaxPixelDimension &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
               UIImage::kMaxPixelCount;
}

inline bool validScale(CGFloat scale) {
    return std::isfinite(scale) && scale > 0;
}

inline int clampedOrientation(int exifOrientation) {
    return exifOrientation >= 1 && exifOrientation <= 8 ? exifOrientation : 1;
}

// EXIF 5 to 8 turn the image a quarter: its upright width is the stored height.
inline bool swapsSides(int exifOrientation) {
    return exifOrientation >= 5 && exifOrientation <= 8;
}

// One step of a pipeline: op(in, &out, ...) as a lambda; the input is released.
template <class Op> Graphics::VipsImageRef then(Graphics::VipsImageRef in, Op op) {
    if (!in)
        return {};
    VipsImage* out = nullptr;
    if (op(in.get(), &out)) {
        vips_error_clear();
        return {};
    }
    return Graphics::VipsImageRef::adopt(out);
}

// 8-bit sRGB (or grey), which every saver and a drawing surface take: CMYK,
// Lab, 16-bit and float images are converted.
Graphics::VipsImageRef eightBitSRGB(Graphics::VipsImageRef image);

// ---- the image's source ----

struct UIImage::Implementation {
    enum class Kind { encoded, pixels, vips };
    Kind kind = Kind::encoded;
    Foundation::Data encoded;                  // encoded
    UIImageLoader loader = UIImageLoader::png; // encoded
    std::vector<std::uint8_t> rgba;            // pixels
    Graphics::VipsImageRef memoryImage;        // vips: rendered into memory
    int storedWidth = 0;                       // as stored, before orientation
    int storedHeight = 0;
    int exifOrientation = 1;
    CGFloat scale = 1;

    Implementation() = default;
    Implementation(const Implementation&) = delete;
    Implementation& operator=(const Implementation&) = delete;

    // The pixels' sides once upright: a quarter turn swaps them.
    CGSize uprightPixelSize() const {
        const bool swapped = swapsSides(exifOrientation);
        return {static_cast<CGFloat>(swapped ? storedHeight : storedWidth),
                static_cast<CGFloat>(swapped ? storedWidth : storedHeight)};
    }

    // A new pipeline that yields the stored pixels, not yet turned upright.
    Graphics::VipsImageRef stored() const;
    // The pixels upright, untagged (autorot drops the orientation); starts
    // libvips if need be. Empty when they cannot be decoded.
    Graphics::VipsImageRef upright() const;
};

// The one way into UIImage's private side, for UIImage's sources alone.
struct UIImageAccess {
    using Implementation = UIImage::Implementation;
    static const Implementation& of(const UIImage& image) { return *image.m_implementation; }
    static std::shared_ptr<UIImage> make(std::unique_ptr<const Implementation> implementation) {
        return std::shared_ptr<UIImage>(new UIImage(std::move(implementation)));
    }
};

} // namespace UIKit
