/*
 * Matches encoded bytes to one of six image formats and opens them with that format's libvips
 * loader. allowedLoader has libvips recognise the bytes, then cuts the loader's class name down to
 * a format; its answer is what load expects, which picks the function and opens the image. A
 * refusal comes back as nullopt and a failed open as an empty reference. Nothing is kept between
 * calls.
 */
#include "UIImageLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace UIKit {

std::optional<UIImageLoader> allowedLoader(const Foundation::Data& data) {
    const char* name = vips_foreign_find_load_buffer(data.bytes(), data.length());
    if (!name) {
        vips_error_clear();
        return std::nullopt;
    }
    // Class names, e.g. "VipsForeignLoadPngBuffer"; libspng's and libpng's
    // loaders and the GIF loaders of different releases name themselves apart.
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string prefix = "vipsforeignload";
    const std::string suffix = "buffer";
    // The length test comes first: it keeps the subtraction below from wrapping and leaves at
    // least one character for the format.
    if (lower.size() <= prefix.size() + suffix.size() || lower.rfind(prefix, 0) != 0 ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // "vipsforeignloadpngbuffer" has 24 characters; less 15 in front and 6 behind, 3 remain:
    // "png".
    const std::string format =
        lower.substr(prefix.size(), lower.size() - prefix.size() - suffix.size());
    if (format == "png" || format == "spng")
        return UIImageLoader::png;
    if (format == "jpeg")
        return UIImageLoader::jpeg;
    if (format == "gif" || format == "nsgif")
        return UIImageLoader::gif;
    if (format == "webp")
        return UIImageLoader::webp;
    if (format == "heif")
        return UIImageLoader::heif;
    if (format == "tiff")
        return UIImageLoader::tiff;
    // Loaders outside the list end here, such as the one for SVG.
    return std::nullopt;
}

namespace {

// The libvips loader of a format; all of them take the same arguments.
using BufferLoader = int (*)(void* buffer, std::size_t length, VipsImage** out, ...);

BufferLoader bufferLoader(UIImageLoader loader) {
    switch (loader) {
    case UIImageLoader::png:
        return vips_pngload_buffer;
    case UIImageLoader::jpeg:
        return vips_jpegload_buffer;
    case UIImageLoader::gif:
        return vips_gifload_buffer;
    case UIImageLoader::webp:
        return vips_webpload_buffer;
    case UIImageLoader::heif:
        return vips_heifload_buffer;
    case UIImageLoader::tiff:
        break;
    }
    return vips_tiffload_buffer;
}

} // namespace

Graphics::VipsImageRef load(UIImageLoader loader, const Foundation::Data& data, VipsAccess access) {
    // libvips takes a non-const pointer but only reads the bytes.
    void* bytes = const_cast<std::uint8_t*>(data.bytes());
    const std::size_t length = data.length();
    // Random access needs all pixels at hand, so they are decoded into memory rather than a
    // temporary file.
    const gboolean memory = access == VIPS_ACCESS_RANDOM;
    VipsImage* out = nullptr;
    // The options are name and value pairs read as varargs, so the closing nullptr is required.
    const int failed = bufferLoader(loader)(bytes, length, &out, "access", access, "fail_on",
                                            VIPS_FAIL_ON_TRUNCATED, "memory", memory, nullptr);
    if (failed) {
        vips_error_clear();
        return {};
    }
    return Graphics::VipsImageRef::adopt(out);
}

} // namespace UIKit
