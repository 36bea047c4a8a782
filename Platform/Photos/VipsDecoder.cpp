#include "VipsDecoder.h"

#include <Graphics/VipsImageRef.h>
#include <Graphics/VipsStartup.h>
#include <Photos/PHPhotosError.h>
#include <UIKit/UIImageVips.h>
#include <vips/vips.h>

namespace Photos {

using Foundation::NSError;
using Foundation::Result;
using Graphics::VipsImageRef;

namespace {

NSError vipsFailure(const std::filesystem::path& path) {
    std::string message = vips_error_buffer();
    vips_error_clear();
    message = message.substr(0, message.find('\n'));
    return makePhotosError(PHPhotosErrorCode::invalidResource,
                           "The original " + path.string() + " cannot be decoded: " +
                               (message.empty() ? "unknown error" : message));
}

} // namespace

Result<std::shared_ptr<UIKit::UIImage>> VipsDecoder::decode(const std::filesystem::path& path,
                                                            const JPEGDecoder::Request& request) {
    if (!Graphics::startVips())
        return makePhotosError(PHPhotosErrorCode::internalError, "The image library cannot start");

    // The header alone gives the stored size and orientation.
    VipsImageRef header = VipsImageRef::adopt(vips_image_new_from_file(path.c_str(), nullptr));
    if (!header)
        return vipsFailure(path);
    // A few kilobytes of GIF or PNG may claim billions of pixels. The GIF
    // loader holds a whole frame however small the thumbnail, and even a
    // streaming decode of that many rows takes seconds: refuse such a header
    // before a pixel is decoded, as the share does.
    if (!UIKit::UIImageVipsBridge::isWithinPixelLimits(vips_image_get_width(header.get()),
                                                       vips_image_get_height(header.get())))
        return makePhotosError(PHPhotosErrorCode::invalidResource,
                               "The original " + path.string() + " is larger than an image may be");
    int orientation = 1;
    if (vips_image_get_typeof(header.get(), VIPS_META_ORIENTATION))
        vips_image_get_int(header.get(), VIPS_META_ORIENTATION, &orientation);
    const PixelSize stored{vips_image_get_width(header.get()), vips_image_get_height(header.get())};
    const PixelSize upright = orientation >= 5 && orientation <= 8 ? stored.transposed() : stored;
    const PixelSize delivered = ImageGeometry::deliveredSize(
        upright, request.targetSize, request.contentMode, request.resizeMode);
    header.reset();

    VipsImage* out = nullptr;
    // The box has the picture's own proportions, so "fit inside" lands on the
    // delivered size, give or take the rounding of one side.
    if (vips_thumbnail(path.c_str(), &out, static_cast<int>(delivered.width), "height",
                       static_cast<int>(delivered.height), "size", VIPS_SIZE_DOWN, "fail_on",
                       VIPS_FAIL_ON_TRUNCATED, nullptr) != 0)
        return vipsFailure(path);
    VipsImageRef thumbnail = VipsImageRef::adopt(out);
    // The operation is lazy: pixels, and so a truncated file's error, come
    // when it is rendered. Rendering now keeps that failure here.
    if (vips_image_wio_input(thumbnail.get()) != 0)
        return vipsFailure(path);
    const bool exact = request.resizeMode == PHImageRequestOptionsResizeMode::exact;
    const int width = vips_image_get_width(thumbnail.get());
    const int height = vips_image_get_height(thumbnail.get());
    if (exact && (width != delivered.width || height != delivered.height)) {
        if (vips_resize(thumbnail.get(), &out, static_cast<double>(delivered.width) / width,
                        "vscale", static_cast<double>(delivered.height) / height, nullptr) != 0)
            return vipsFailure(path);
        thumbnail = VipsImageRef::adopt(out);
    }
    // The thumbnail is upright already; no tag may turn it again.
    if (vips_copy(thumbnail.get(), &out, nullptr) != 0)
        return vipsFailure(path);
    thumbnail = VipsImageRef::adopt(out);
    vips_image_remove(thumbnail.get(), VIPS_META_ORIENTATION);

    auto image = UIKit::UIImageVipsBridge::imageWithVipsImage(thumbnail);
    if (!image)
        return vipsFailure(path);
    return image;
}

} // namespace Photos
