// UIImage on libvips. An image keeps its source: the encoded bytes (decoded
// anew by each use, never cached), RGBA pixels, or a libvips image rendered
// into memory. Each use builds its own libvips pipeline from that source, so
// uses on several threads share nothing but the immutable source.

#include <Graphics/VipsImageRef.h>
#include <Graphics/VipsStartup.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageVips.h>

#include <vips/vips.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <semaphore>
#include <string>
#include <utility>

namespace UIKit {

using Graphics::VipsImageRef;

namespace {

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
constexpr std::ptrdiff_t kConcurrentImageWork = 2;
constexpr int kThreadsPerImageWork = 1;

std::counting_semaphore<kConcurrentImageWork>& imageWorkSlots() {
    static std::counting_semaphore<kConcurrentImageWork> slots(kConcurrentImageWork);
    return slots;
}

// Held while one pipeline runs.
class ImageWorkSlot {
public:
    ImageWorkSlot() { imageWorkSlots().acquire(); }
    ~ImageWorkSlot() { imageWorkSlots().release(); }
    ImageWorkSlot(const ImageWorkSlot&) = delete;
    ImageWorkSlot& operator=(const ImageWorkSlot&) = delete;
};

// libvips sizes the worker pool of a pipeline from the hint on the image it
// runs; the hint travels down to the images the savers make from it.
void limitWorkers(VipsImage* image) {
    vips_image_set_int(image, VIPS_META_CONCURRENCY, kThreadsPerImageWork);
}

// ---- loaders ----

enum class Loader { png, jpeg, gif, webp, heif, tiff };

// The loader libvips would pick for the bytes, if it is one we allow.
std::optional<Loader> allowedLoader(const Foundation::Data& data) {
    const char* name = vips_foreign_find_load_buffer(data.bytes(), data.length());
    if (!name) {
        vips_error_clear();
        return std::nullopt;
    }
    // Class names, e.g. "VipsForeignLoadPngBuffer"; libspng's and libpng's
    // loaders and the GIF loaders of different releases name themselves apart.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string prefix = "vipsforeignload";
    const std::string suffix = "buffer";
    if (lower.size() <= prefix.size() + suffix.size() || lower.rfind(prefix, 0) != 0 ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string format =
        lower.substr(prefix.size(), lower.size() - prefix.size() - suffix.size());
    if (format == "png" || format == "spng")
        return Loader::png;
    if (format == "jpeg")
        return Loader::jpeg;
    if (format == "gif" || format == "nsgif")
        return Loader::gif;
    if (format == "webp")
        return Loader::webp;
    if (format == "heif")
        return Loader::heif;
    if (format == "tiff")
        return Loader::tiff;
    return std::nullopt;
}

// The libvips loader of a format; all of them take the same arguments.
using BufferLoader = int (*)(void* buffer, std::size_t length, VipsImage** out, ...);

BufferLoader bufferLoader(Loader loader) {
    switch (loader) {
    case Loader::png:
        return vips_pngload_buffer;
    case Loader::jpeg:
        return vips_jpegload_buffer;
    case Loader::gif:
        return vips_gifload_buffer;
    case Loader::webp:
        return vips_webpload_buffer;
    case Loader::heif:
        return vips_heifload_buffer;
    case Loader::tiff:
        break;
    }
    return vips_tiffload_buffer;
}

// Loads with that loader and no other, so that the check and the load cannot
// disagree. Lazy: only the header is read before the pixels are asked for.
// Truncated data fails the read rather than coming out grey.
VipsImageRef load(Loader loader, const Foundation::Data& data, VipsAccess access) {
    // libvips takes a non-const pointer but only reads the bytes.
    void* bytes = const_cast<std::uint8_t*>(data.bytes());
    const std::size_t length = data.length();
    const gboolean memory = access == VIPS_ACCESS_RANDOM;
    VipsImage* out = nullptr;
    const int failed = bufferLoader(loader)(bytes, length, &out, "access", access, "fail_on",
                                            VIPS_FAIL_ON_TRUNCATED, "memory", memory, nullptr);
    if (failed) {
        vips_error_clear();
        return {};
    }
    return VipsImageRef::adopt(out);
}

// ---- small helpers ----

bool withinLimits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= UIImage::kMaxPixelDimension &&
           height <= UIImage::kMaxPixelDimension &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
               UIImage::kMaxPixelCount;
}

bool validScale(CGFloat scale) {
    return std::isfinite(scale) && scale > 0;
}

int clampedOrientation(int exifOrientation) {
    return exifOrientation >= 1 && exifOrientation <= 8 ? exifOrientation : 1;
}

// EXIF 5 to 8 turn the image a quarter: its upright width is the stored height.
bool swapsSides(int exifOrientation) {
    return exifOrientation >= 5 && exifOrientation <= 8;
}

// One step of a pipeline: op(in, &out, ...) as a lambda; the input is released.
template <class Op> VipsImageRef then(VipsImageRef in, Op op) {
    if (!in)
        return {};
    VipsImage* out = nullptr;
    if (op(in.get(), &out)) {
        vips_error_clear();
        return {};
    }
    return VipsImageRef::adopt(out);
}

} // namespace

// ---- the image's source ----

struct UIImage::Implementation {
    enum class Kind { encoded, pixels, vips };
    Kind kind = Kind::encoded;
    Foundation::Data encoded;         // encoded
    Loader loader = Loader::png;      // encoded
    std::vector<std::uint8_t> rgba;   // pixels
    VipsImageRef memoryImage;         // vips: rendered into memory
    int storedWidth = 0;              // as stored, before orientation
    int storedHeight = 0;
    int exifOrientation = 1;
    CGFloat scale = 1;

    // The pixels' sides once upright: a quarter turn swaps them.
    CGSize uprightPixelSize() const {
        const bool swapped = swapsSides(exifOrientation);
        return {static_cast<CGFloat>(swapped ? storedHeight : storedWidth),
                static_cast<CGFloat>(swapped ? storedWidth : storedHeight)};
    }

    Implementation() = default;
    Implementation(const Implementation&) = delete;
    Implementation& operator=(const Implementation&) = delete;

    // A new pipeline that yields the stored pixels, not yet turned upright.
    VipsImageRef stored() const {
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

    // The pixels upright, untagged (autorot drops the orientation).
    VipsImageRef upright() const {
        if (!Graphics::startVips())
            return {};
        return then(stored(),
                    [](VipsImage* in, VipsImage** out) { return vips_autorot(in, out, nullptr); });
    }
};

// The one way into UIImage's private side, for this file alone.
struct UIImageAccess {
    using Implementation = UIImage::Implementation;
    static const Implementation& of(const UIImage& image) { return *image.m_implementation; }
    static std::shared_ptr<UIImage> make(std::unique_ptr<const Implementation> implementation) {
        return std::shared_ptr<UIImage>(new UIImage(std::move(implementation)));
    }
};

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

namespace {

// 8-bit sRGB (or grey), which every saver and a drawing surface take: CMYK,
// Lab, 16-bit and float images are converted.
VipsImageRef eightBitSRGB(VipsImageRef image) {
    if (!image)
        return {};
    const VipsInterpretation interpretation = vips_image_get_interpretation(image.get());
    const bool grey =
        interpretation == VIPS_INTERPRETATION_B_W || interpretation == VIPS_INTERPRETATION_GREY16;
    const bool ready = (interpretation == VIPS_INTERPRETATION_B_W ||
                        interpretation == VIPS_INTERPRETATION_sRGB) &&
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

std::optional<Foundation::Data> takeBuffer(int failed, void* buffer, std::size_t length) {
    if (failed) {
        vips_error_clear();
        return std::nullopt;
    }
    Foundation::Data data(buffer, length);
    g_free(buffer);
    return data;
}

} // namespace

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
    void* memory = vips_image_write_to_memory(image.get(), &length);
    if (!memory) {
        vips_error_clear();
        return std::nullopt;
    }
    RGBAPixels pixels;
    pixels.width = vips_image_get_width(image.get());
    pixels.height = vips_image_get_height(image.get());
    const auto* bytes = static_cast<const std::uint8_t*>(memory);
    pixels.rgba.assign(bytes, bytes + length);
    g_free(memory);
    return pixels;
}

std::optional<Foundation::Data> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image) {
    if (!image)
        return std::nullopt;
    const ImageWorkSlot slot;
    // 16-bit images stay 16-bit in PNG; only colour spaces PNG cannot hold change.
    VipsImageRef upright = UIImageAccess::of(*image).upright();
    if (!upright)
        return std::nullopt;
    const VipsInterpretation interpretation = vips_image_get_interpretation(upright.get());
    const bool sixteenBit = (interpretation == VIPS_INTERPRETATION_RGB16 ||
                             interpretation == VIPS_INTERPRETATION_GREY16) &&
                            vips_image_get_format(upright.get()) == VIPS_FORMAT_USHORT;
    if (!sixteenBit)
        upright = eightBitSRGB(std::move(upright));
    if (!upright)
        return std::nullopt;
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
    if (!upright)
        return std::nullopt;
    limitWorkers(upright.get());
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed =
        vips_jpegsave_buffer(upright.get(), &buffer, &length, "Q", quality, "strip", TRUE, nullptr);
    return takeBuffer(failed, buffer, length);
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

// ---- the bridge ----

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
