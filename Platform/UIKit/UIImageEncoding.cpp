// UIImage's encoders: PNG and JPEG data of an image, upright and without
// metadata.

#include "UIImageImplementation.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

using Graphics::VipsImageRef;

namespace {

// Takes the buffer over before looking at the result, so g_free releases it on both paths. A
// failure also empties libvips's error buffer, which otherwise keeps growing.
std::optional<Foundation::Data> takeBuffer(int failed, void* buffer, std::size_t length) {
    const VipsBuffer owned(buffer);
    if (failed) {
        vips_error_clear();
        return std::nullopt;
    }
    return Foundation::Data(owned.get(), length);
}

} // namespace

std::optional<Foundation::Data> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image) {
    if (!image)
        return std::nullopt;
    // Held until return, because the pipeline is lazy: the pixels are decoded while the saver
    // runs. A null image returns before waiting for a slot.
    const ImageWorkSlot slot;
    // 16-bit images stay 16-bit in PNG; only colour spaces PNG cannot hold change.
    VipsImageRef upright = UIImageAccess::of(*image).upright();
    if (!upright)
        return std::nullopt;
    const VipsInterpretation interpretation = vips_image_get_interpretation(upright.get());
    // Both tests must hold: a float image tagged RGB16 still goes through the 8-bit conversion.
    const bool sixteenBit = (interpretation == VIPS_INTERPRETATION_RGB16 ||
                             interpretation == VIPS_INTERPRETATION_GREY16) &&
                            vips_image_get_format(upright.get()) == VIPS_FORMAT_USHORT;
    if (!sixteenBit)
        upright = eightBitSRGB(std::move(upright));
    if (!upright)
        return std::nullopt;
    // Must precede the save, since the saver is what runs the pipeline and reads the hint.
    limitWorkers(upright.get());
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed = vips_pngsave_buffer(upright.get(), &buffer, &length, "strip", TRUE,
                                           "compression", 6, nullptr);
    return takeBuffer(failed, buffer, length);
}

std::optional<Foundation::Data> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image,
                                                          CGFloat compressionQuality) {
    if (!image)
        return std::nullopt;
    if (!(compressionQuality >= 0)) // NaN too
        compressionQuality = 0;
    // 0.8 gives 80; 0 is raised to 1, the lowest quality passed on; 2.5 is cut to 1.0 first and
    // gives 100. Cutting before rounding keeps huge or infinite values out of lround.
    const int quality = static_cast<int>(
        std::clamp(std::lround(std::min(compressionQuality, 1.0) * 100), 1L, 100L));
    const ImageWorkSlot slot;
    VipsImageRef upright = eightBitSRGB(UIImageAccess::of(*image).upright());
    if (!upright)
        return std::nullopt;
    // JPEG has no alpha: flatten onto black, as the platform's encoder does.
    if (vips_image_hasalpha(upright.get()))
        upright = then(std::move(upright), [](VipsImage* in, VipsImage** out) {
            return vips_flatten(in, out, nullptr);
        });
    // Checked again, because a failed flatten leaves the reference empty.
    if (!upright)
        return std::nullopt;
    limitWorkers(upright.get());
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed =
        vips_jpegsave_buffer(upright.get(), &buffer, &length, "Q", quality, "strip", TRUE, nullptr);
    return takeBuffer(failed, buffer, length);
}

} // namespace UIKit
