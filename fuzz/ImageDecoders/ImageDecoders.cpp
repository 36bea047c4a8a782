// An original in the photo library as the image manager decodes it: the JPEG
// decoder for what starts as a JPEG, libvips for the rest and for the JPEGs
// the JPEG decoder hands on. Two requests a time, the Memories widget's (exact
// size) and a fast one, both fitting a small box: whatever decodes must fit
// that box and hold its pixels whole.

#include "../FuzzInput.h"

#include <JPEGDecoder.h>
#include <VipsDecoder.h>

namespace {

constexpr long kBox = 64;

void checkFits(long width, long height) {
    MORVI_FUZZ_CHECK(width > 0 && height > 0 && width <= kBox && height <= kBox);
}

void decode(const std::filesystem::path& path, Photos::PHImageRequestOptionsResizeMode mode) {
    Photos::JPEGDecoder::Request request;
    request.targetSize = {static_cast<double>(kBox), static_cast<double>(kBox)};
    request.contentMode = Photos::PHImageContentMode::aspectFit;
    request.resizeMode = mode;
    if (Photos::JPEGDecoder::looksLikeJPEG(path)) {
        const auto decoded = Photos::JPEGDecoder::decode(path, request);
        if (!decoded.ok())
            return;
        if (const auto& pixels = decoded.value()) {
            // The fast mode stops at the decoder's own reduction, which may
            // leave the picture larger than the box.
            if (mode == Photos::PHImageRequestOptionsResizeMode::exact)
                checkFits(pixels->width, pixels->height);
            MORVI_FUZZ_CHECK(pixels->pixels.size() ==
                             static_cast<std::size_t>(pixels->width) * pixels->height * 4);
            return;
        }
    }
    const auto image = Photos::VipsDecoder::decode(path, request);
    if (!image.ok())
        return;
    const auto size = image.value()->size();
    if (mode == Photos::PHImageRequestOptionsResizeMode::exact)
        checkFits(static_cast<long>(size.width), static_cast<long>(size.height));
    const auto pixels = image.value()->decodedRGBAPixels();
    MORVI_FUZZ_CHECK(pixels && pixels->rgba.size() ==
                                   static_cast<std::size_t>(pixels->width) * pixels->height * 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = MorviFuzz::InputFile::shared().hold(data, size);
    decode(path, Photos::PHImageRequestOptionsResizeMode::exact);
    decode(path, Photos::PHImageRequestOptionsResizeMode::fast);
    return 0;
}
