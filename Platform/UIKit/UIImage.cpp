// UIImage on libvips: making an image from its source, its sizes, and turning
// it into pixels. The source and the helpers its sources share are in
// UIImageImplementation.h; the encoders are in UIImageEncoding.cpp, the way to
// and from libvips images in UIImageVipsBridge.cpp.

#include "UIImageImplementation.h"

#include <Graphics/VipsStartup.h>
#include <UIKit/UIImageVips.h>
#include <algorithm>
#include <semaphore>

namespace UIKit {

using Graphics::VipsImageRef;

// ---- bounded image work ----

namespace {

std::counting_semaphore<kConcurrentImageWork>& imageWorkSlots() {
    static std::counting_semaphore<kConcurrentImageWork> slots(kConcurrentImageWork);
    return slots;
}

} // namespace

ImageWorkSlot::ImageWorkSlot() {
    imageWorkSlots().acquire();
}

ImageWorkSlot::~ImageWorkSlot() {
    imageWorkSlots().release();
}

// ---- the image's source ----

VipsImageRef UIImage::Implementation::stored() const {
    switch (kind) {
    case Kind::encoded:
        // A quarter turn reads the image column by column, which a
        // sequential (streaming) decode cannot serve: decode those into
        // memory first.
        return load(loader, encoded,
                    exifOrientation == 1 ? VIPS_ACCESS_SEQUENTIAL : VIPS_ACCESS_RANDOM);
    case Kind::pixels: {
        // Points into rgba, which outlives the pipeline: it runs within the
        // call that made it, and the image keeps rgba unchanged.
        VipsImageRef raw = VipsImageRef::adopt(vips_image_new_from_memory(
            rgba.data(), rgba.size(), storedWidth, storedHeight, 4, VIPS_FORMAT_UCHAR));
        return then(std::move(raw), [](VipsImage* in, VipsImage** out) {
            return vips_copy(in, out, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr);
        });
    }
    case Kind::vips:
        return memoryImage;
    }
    return {};
}

VipsImageRef UIImage::Implementation::upright() const {
    if (!Graphics::startVips())
        return {};
    return then(stored(),
                [](VipsImage* in, VipsImage** out) { return vips_autorot(in, out, nullptr); });
}

UIImage::UIImage(std::unique_ptr<const Implementation> implementation)
    : m_implementation(std::move(implementation)) {}

UIImage::~UIImage() = default;

std::shared_ptr<UIImage> UIImage::imageWithData(const Foundation::Data& data) {
    return imageWithData(data, 1);
}

std::shared_ptr<UIImage> UIImage::imageWithData(const Foundation::Data& data, CGFloat scale) {
    if (data.empty() || !validScale(scale) || !Graphics::startVips())
        return nullptr;
    const auto loader = allowedLoader(data);
    if (!loader)
        return nullptr;
    // The header only: a PNG of a kilobyte may claim ten billion pixels, and
    // libvips has no limit of its own that would stop it decoding them all.
    const VipsImageRef header = load(*loader, data, VIPS_ACCESS_SEQUENTIAL);
    if (!header)
        return nullptr;
    const int width = vips_image_get_width(header.get());
    const int height = vips_image_get_height(header.get());
    if (!withinLimits(width, height))
        return nullptr;

    auto implementation = std::make_unique<Implementation>();
    implementation->kind = Implementation::Kind::encoded;
    implementation->encoded = data;
    implementation->loader = *loader;
    implementation->storedWidth = width;
    implementation->storedHeight = height;
    implementation->exifOrientation = clampedOrientation(vips_image_get_orientation(header.get()));
    implementation->scale = scale;
    return UIImageAccess::make(std::move(implementation));
}

std::shared_ptr<UIImage> UIImage::imageWithPixels(int width, int height,
                                                  std::vector<std::uint8_t> rgba, CGFloat scale) {
    if (!withinLimits(width, height) || !validScale(scale) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    // No libvips yet: an image that is never drawn or encoded never starts it.
    auto implementation = std::make_unique<Implementation>();
    implementation->kind = Implementation::Kind::pixels;
    implementation->rgba = std::move(rgba);
    implementation->storedWidth = width;
    implementation->storedHeight = height;
    implementation->scale = scale;
    return UIImageAccess::make(std::move(implementation));
}

CGSize UIImage::size() const {
    const auto& image = *m_implementation;
    const CGSize pixels = image.uprightPixelSize();
    return {pixels.width / image.scale, pixels.height / image.scale};
}

CGFloat UIImage::scale() const {
    return m_implementation->scale;
}

UIImageOrientation UIImage::imageOrientation() const {
    switch (m_implementation->exifOrientation) {
    case 2:
        return UIImageOrientation::upMirrored;
    case 3:
        return UIImageOrientation::down;
    case 4:
        return UIImageOrientation::downMirrored;
    case 5:
        return UIImageOrientation::leftMirrored;
    case 6:
        return UIImageOrientation::right;
    case 7:
        return UIImageOrientation::rightMirrored;
    case 8:
        return UIImageOrientation::left;
    default:
        return UIImageOrientation::up;
    }
}

VipsImageRef eightBitSRGB(VipsImageRef image) {
    if (!image)
        return {};
    const VipsInterpretation interpretation = vips_image_get_interpretation(image.get());
    const bool grey =
        interpretation == VIPS_INTERPRETATION_B_W || interpretation == VIPS_INTERPRETATION_GREY16;
    const bool ready =
        (interpretation == VIPS_INTERPRETATION_B_W || interpretation == VIPS_INTERPRETATION_sRGB) &&
        vips_image_get_format(image.get()) == VIPS_FORMAT_UCHAR;
    if (!ready) {
        image = then(std::move(image), [grey](VipsImage* in, VipsImage** out) {
            return vips_colourspace(
                in, out, grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB, nullptr);
        });
        if (image && vips_image_get_format(image.get()) != VIPS_FORMAT_UCHAR)
            image = then(std::move(image), [](VipsImage* in, VipsImage** out) {
                return vips_cast(in, out, VIPS_FORMAT_UCHAR, nullptr);
            });
    }
    return image;
}

std::optional<UIImage::RGBAPixels> UIImage::decodedRGBAPixels() const {
    const ImageWorkSlot slot;
    VipsImageRef image = eightBitSRGB(m_implementation->upright());
    if (!image)
        return std::nullopt;
    if (vips_image_get_bands(image.get()) < 3)
        image = then(std::move(image), [](VipsImage* in, VipsImage** out) {
            return vips_colourspace(in, out, VIPS_INTERPRETATION_sRGB, nullptr);
        });
    if (image && !vips_image_hasalpha(image.get()))
        image = then(std::move(image), [](VipsImage* in, VipsImage** out) {
            return vips_addalpha(in, out, nullptr);
        });
    if (!image || vips_image_get_bands(image.get()) != 4)
        return std::nullopt;
    limitWorkers(image.get());
    std::size_t length = 0;
    const VipsBuffer memory(vips_image_write_to_memory(image.get(), &length));
    if (!memory) {
        vips_error_clear();
        return std::nullopt;
    }
    RGBAPixels pixels;
    pixels.width = vips_image_get_width(image.get());
    pixels.height = vips_image_get_height(image.get());
    const auto* bytes = static_cast<const std::uint8_t*>(memory.get());
    pixels.rgba.assign(bytes, bytes + length);
    return pixels;
}

std::shared_ptr<UIImage> UIImage::preparingThumbnailOfSize(CGSize box) const {
    if (!(box.width >= 1 && box.height >= 1 && std::isfinite(box.width) &&
          std::isfinite(box.height)))
        return nullptr;
    if (!Graphics::startVips())
        return nullptr;
    const auto& source = *m_implementation;
    const auto [width, height] = source.uprightPixelSize();
    // Covering the box, as an aspect-fill view needs; never larger than the image.
    const double factor = std::min(1.0, std::max(box.width / width, box.height / height));
    const int targetWidth = std::max(1, static_cast<int>(std::lround(width * factor)));
    const int targetHeight = std::max(1, static_cast<int>(std::lround(height * factor)));

    const ImageWorkSlot slot;
    VipsImageRef thumbnail;
    if (source.kind == Implementation::Kind::encoded) {
        // From the bytes, so that a JPEG (or WebP, HEIF) is decoded at a
        // fraction of its size; libvips picks the same loader that
        // imageWithData allowed. Truncated data fails rather than coming out
        // grey, as it does for a full decode.
        VipsImage* out = nullptr;
        void* bytes = const_cast<std::uint8_t*>(source.encoded.bytes());
        if (vips_thumbnail_buffer(bytes, source.encoded.length(), &out, targetWidth, "height",
                                  targetHeight, "size", VIPS_SIZE_DOWN, "option_string",
                                  "fail_on=truncated", nullptr) != 0) {
            vips_error_clear();
            return nullptr;
        }
        thumbnail = VipsImageRef::adopt(out);
    } else {
        thumbnail = then(source.upright(), [&](VipsImage* in, VipsImage** out) {
            return vips_thumbnail_image(in, out, targetWidth, "height", targetHeight, "size",
                                        VIPS_SIZE_DOWN, nullptr);
        });
    }
    if (!thumbnail)
        return nullptr;
    limitWorkers(thumbnail.get());
    // imageWithVipsImage renders it into memory, here and not when it is
    // drawn, so that damaged pixels fail this call.
    return UIImageVipsBridge::imageWithVipsImage(thumbnail, source.scale);
}

} // namespace UIKit
