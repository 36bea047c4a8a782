#pragma once
// An image, decoded lazily as the platform's is. imageWithData reads only the
// header of the encoded bytes: it refuses bytes that no allowed decoder takes
// (PNG, JPEG, GIF, WebP, HEIF/HEIC/AVIF, TIFF) and headers that claim more than
// kMaxPixelCount pixels or more than kMaxPixelDimension on a side, and keeps
// the bytes; the pixels are decoded each time the image is drawn or encoded, so
// an image whose header was fine may still fail then (truncated data), and the
// encoders say so by giving none.
//
// A UIImage never changes after it is made, so one image may be used from any
// number of threads at once; every function here is safe to call from any
// thread. libvips, which does the work, is started on first use.
//
// Pixel sizes count what the image shows upright: a JPEG whose EXIF orientation
// turns it on its side reports the turned size, and the encoders write it
// upright. size() is in points, the pixel size divided by scale().

#include <Foundation/Data.h>
#include <Foundation/NSObject.h>
#include <UIKit/CGGeometry.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

// The platform's orientations; which way the stored pixels must be turned to
// show the image upright (from EXIF: 1 up, 3 down, 6 right, 8 left, 2/4/5/7
// their mirrored forms).
enum class UIImageOrientation {
    up,
    down,
    left,
    right,
    upMirrored,
    downMirrored,
    leftMirrored,
    rightMirrored,
};

class UIImage : public Foundation::NSObject {
public:
    // Well above a 48-megapixel camera photo (8064 x 6048) and a phone's
    // panorama; below what could keep a decoder busy for seconds.
    static constexpr std::uint64_t kMaxPixelCount = 100'000'000;
    static constexpr int kMaxPixelDimension = 32'768;

    // The platform's initWithData: and initWithData:scale:. nullptr for bytes
    // that are not an image of an allowed format, a header over the limits, or
    // a scale that is not positive and finite.
    static std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data);
    static std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data, CGFloat scale);

    // An image of already decoded pixels: rows top to bottom, 4 bytes a pixel,
    // R G B A, sRGB, alpha not premultiplied. nullptr when the sizes are not
    // positive, exceed the limits, or rgba does not hold width * height * 4
    // bytes.
    static std::shared_ptr<UIImage>
    imageWithPixels(int width, int height, std::vector<std::uint8_t> rgba, CGFloat scale = 1);

    ~UIImage() override;
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    CGSize size() const;
    CGFloat scale() const;
    UIImageOrientation imageOrientation() const;

    // The decoded pixels, upright, in the form imageWithPixels takes; none when
    // the image cannot be decoded.
    struct RGBAPixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::optional<RGBAPixels> decodedRGBAPixels() const;

    // The platform's preparingThumbnailOfSize:: the image decoded now, in
    // full, at the smallest size that still covers box (in pixels) with its
    // aspect ratio kept, and never larger than itself; upright, at this
    // image's scale. Cheap for large photos: a JPEG is decoded at a fraction
    // of its size. None when the pixels cannot be decoded (truncated or
    // damaged data whose header was fine) or box is under a pixel.
    std::shared_ptr<UIImage> preparingThumbnailOfSize(CGSize box) const;

    // ---- system symbols (UIImageSymbols.cpp) ----
    // The platform's systemImageNamed: for the symbols SymbolSize.h names;
    // nullptr for any other name. size() is the symbol's size in points at the
    // default configuration (body, 17 points); the pixels are its outline in
    // black at scale 3, as a template for a tint. A renderer that knows
    // symbols draws symbolName()'s outline in its tint instead.
    static std::shared_ptr<UIImage> systemImageNamed(const std::string& name);
    // The name of a symbol image; none for any other image.
    const std::optional<std::string>& symbolName() const { return m_symbolName; }

private:
    // libvips' side, kept out of this header (UIImageImplementation.h);
    // UIImageVips.h opens it to platform code that works with libvips images
    // itself.
    struct Implementation;
    friend struct UIImageAccess;
    explicit UIImage(std::unique_ptr<const Implementation> implementation);

    std::unique_ptr<const Implementation> m_implementation;
    std::optional<std::string> m_symbolName; // set by systemImageNamed before anyone sees the image
};

// PNG data of the image, upright, without metadata; none for a null image or
// one whose pixels cannot be decoded.
std::optional<Foundation::Data> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image);
// JPEG data as above; compressionQuality from 0 (smallest) to 1 (best) is
// clamped to that range. Transparent parts come out black, as on the platform.
std::optional<Foundation::Data> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image,
                                                          CGFloat compressionQuality);

} // namespace UIKit
