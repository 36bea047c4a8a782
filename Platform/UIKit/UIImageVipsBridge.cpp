// The way between a libvips image and a UIImage, for platform code that works
// with libvips images itself.

#include "UIImageImplementation.h"

#include <Graphics/VipsStartup.h>
#include <UIKit/UIImageVips.h>

namespace UIKit {

using Graphics::VipsImageRef;

std::shared_ptr<UIImage> UIImageVipsBridge::imageWithVipsImage(const VipsImageRef& image,
                                                               CGFloat scale) {
    if (!image || !validScale(scale) || !Graphics::startVips())
        return nullptr;
    if (!withinLimits(vips_image_get_width(image.get()), vips_image_get_height(image.get())))
        return nullptr;
    VipsImageRef memory = VipsImageRef::adopt(vips_image_copy_memory(image.get()));
    if (!memory) {
        vips_error_clear();
        return nullptr;
    }
    auto implementation = std::make_unique<UIImageAccess::Implementation>();
    implementation->kind = UIImageAccess::Implementation::Kind::vips;
    implementation->storedWidth = vips_image_get_width(memory.get());
    implementation->storedHeight = vips_image_get_height(memory.get());
    implementation->exifOrientation = clampedOrientation(vips_image_get_orientation(memory.get()));
    implementation->memoryImage = std::move(memory);
    implementation->scale = scale;
    return UIImageAccess::make(std::move(implementation));
}

bool UIImageVipsBridge::isWithinPixelLimits(std::int64_t width, std::int64_t height) {
    return withinLimits(width, height);
}

VipsImageRef UIImageVipsBridge::newUprightVipsImage(const UIImage& image) {
    // Rendered now: a pipeline from encoded bytes reads them as it runs, and the
    // caller may keep the result longer than the image.
    const ImageWorkSlot slot;
    VipsImageRef upright = UIImageAccess::of(image).upright();
    if (!upright)
        return {};
    limitWorkers(upright.get());
    VipsImageRef memory = VipsImageRef::adopt(vips_image_copy_memory(upright.get()));
    if (!memory)
        vips_error_clear();
    return memory;
}

} // namespace UIKit
