#pragma once
// Decodes originals that the JPEG decoder does not take (PNG, HEIC, WebP,
// TIFF, GIF, CMYK JPEG) with libvips: its thumbnail operation shrinks on
// load where the format allows and turns the picture upright. Any thread.

#include "JPEGDecoder.h"

#include <Foundation/Result.h>
#include <UIKit/UIImage.h>
#include <filesystem>
#include <memory>

namespace Photos {

class VipsDecoder {
public:
    static Foundation::Result<std::shared_ptr<UIKit::UIImage>>
    decode(const std::filesystem::path& path, const JPEGDecoder::Request& request);
};

} // namespace Photos
