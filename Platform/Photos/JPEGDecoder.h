#pragma once
// Decodes a JPEG file straight to a requested size with libjpeg-turbo: the
// decoder's DCT scaling (M/8) shrinks while decoding to the smallest size
// that still covers the request, an area average takes it the rest of the
// way, and the EXIF orientation (which libjpeg ignores) is applied last, on
// the small image. Reads the file through stdio, so the encoded bytes are
// never held whole. Any thread; each call is independent.

#include "ImageGeometry.h"
#include "RGBAImage.h"

#include <Foundation/Result.h>
#include <filesystem>
#include <optional>

namespace Photos {

class JPEGDecoder {
public:
    struct Request {
        UIKit::CGSize targetSize;
        PHImageContentMode contentMode = PHImageContentMode::aspectFill;
        PHImageRequestOptionsResizeMode resizeMode = PHImageRequestOptionsResizeMode::exact;
    };

    // True when the file starts as a JPEG does.
    static bool looksLikeJPEG(const std::filesystem::path& path);

    // The upright image at the delivered size (exact resize), or at the
    // DCT-reduced size (fast). None for a JPEG that libjpeg cannot turn into
    // RGB (CMYK, YCCK): another decoder must take it. An error for a file that
    // cannot be read, is not a JPEG, or ends early.
    static Foundation::Result<std::optional<RGBAImage>> decode(const std::filesystem::path& path,
                                                               const Request& request);
};

} // namespace Photos
