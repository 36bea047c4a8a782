// UIImage on real encoded images made here with libvips itself, and on bytes
// crafted by hand where libvips would refuse to write them (a PNG header that
// claims ten billion pixels).

#include <Graphics/VipsImageRef.h>
#include <Graphics/VipsStartup.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageVips.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <vips/vips.h>

using Foundation::Data;
using UIKit::CGSize;
using UIKit::UIImage;
using UIKit::UIImageJPEGRepresentation;
using UIKit::UIImageOrientation;
using UIKit::UIImagePNGRepresentation;
using UIKit::UIImageVipsBridge;

namespace {

// ---- libvips helpers for making samples and reading results ----

using Image = Graphics::VipsImageRef;

// Builds samples in memory with libvips, from hand-made PNG chunks or from raw pixels, turns them
// into UIImages, and checks the size, orientation, pixels and re-encoded bytes that come out.
// Making an image is expected to read only the header, so damaged pixel data shows up later, as an
// empty result from encoding, decoding or making a thumbnail. Many tests decode the output again
// with libvips directly, so that a mistake in UIImage's decoding cannot hide one in its encoding.
// The UIImageTest fixture calls startVips before its tests build their samples.
void startVips() {
    ASSERT_TRUE(Graphics::startVips());
}

// width x height, bands of 8-bit samples in a pattern that differs per pixel
// and band, sRGB (or grey for one band).
Image patternImage(int width, int height, int bands) {
    // The cast to size_t comes first, so the whole product is computed in the wider type.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * bands);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bands; ++b)
                pixels[(static_cast<std::size_t>(y) * width + x) * bands + b] =
                    static_cast<std::uint8_t>(x * 5 + y * 3 + b * 60);
    // libvips takes its own copy here, because the pixels vector is gone when this function
    // returns.
    const Image raw = Image::adopt(vips_image_new_from_memory_copy(
        pixels.data(), pixels.size(), width, height, bands, VIPS_FORMAT_UCHAR));
    // An image made from bare memory does not say what its bands mean. vips_copy yields a new
    // image with the interpretation set and the same pixels, and it holds its own reference to
    // raw, which may then be released.
    VipsImage* typed = nullptr;
    vips_copy(raw.get(), &typed, "interpretation",
              bands >= 3 ? VIPS_INTERPRETATION_sRGB : VIPS_INTERPRETATION_B_W, nullptr);
    return Image::adopt(typed);
}

// Encoded by the saver for suffix (".png", ".jpg[Q=90]", ...); none when this
// libvips cannot write it.
std::optional<Data> encode(VipsImage* image, const char* suffix) {
    // libvips allocates the buffer through GLib, so it is released with g_free, and only once Data
    // has been built from it. On failure the error text is cleared, since libvips would otherwise
    // keep it and add later errors to it.
    void* buffer = nullptr;
    std::size_t length = 0;
    if (vips_image_write_to_buffer(image, suffix, &buffer, &length, nullptr)) {
        vips_error_clear();
        return std::nullopt;
    }
    Data data(buffer, length);
    g_free(buffer);
    return data;
}

Data encodedPattern(int width, int height, const char* suffix, int bands = 3) {
    const Image image = patternImage(width, height, bands);
    auto data = encode(image.get(), suffix);
    // A function that returns a value cannot use ASSERT, so a failed save is recorded here and
    // empty data is returned to let the test run on.
    EXPECT_TRUE(data) << suffix;
    return data ? *data : Data();
}

// Decodes with libvips directly (not through UIImage), to check output.
Image decoded(const Data& data) {
    // libvips does not copy the encoded bytes and reads pixels from them on demand. The data must
    // therefore outlive the image unless only header fields are used; decodedCopy is for the other
    // cases.
    VipsImage* image = vips_image_new_from_buffer(data.bytes(), data.length(), "", nullptr);
    if (!image)
        vips_error_clear();
    return Image::adopt(image);
}

// A copy of data that libvips owns, so the image it decodes outlives data.
Image decodedCopy(const Data& data) {
    Image image = decoded(data);
    if (!image)
        return image;
    return Image::adopt(vips_image_copy_memory(image.get()));
}

// The signature is eight bytes, and the length must exceed that, so a bare signature does not
// count as a PNG.
bool isPNG(const Data& data) {
    return data.length() > 8 && data.view().substr(0, 8) == "\x89PNG\r\n\x1a\n";
}
bool isJPEG(const Data& data) {
    return data.length() > 3 && data.view().substr(0, 3) == "\xff\xd8\xff";
}

// ---- a PNG written by hand ----

std::uint32_t crc32(const std::string& bytes) {
    // The bitwise form of the CRC that PNG chunks carry, lowest bit first. Subtracting the low bit
    // from zero gives a mask of all ones or all zeros, so the polynomial is applied only when the
    // bit shifted out was 1. The register starts as all ones and is inverted at the end, as the
    // format requires.
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// Appends the most significant byte first, the order PNG uses: 100000 is 0x000186A0 and is written
// as 00 01 86 A0.
void putBE32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the content alone, while the CRC covers the four type letters and the content.
// Mixing the two up would make a reader reject the chunk for the wrong reason.
void putChunk(std::string& png, const char* type, const std::string& content) {
    putBE32(png, static_cast<std::uint32_t>(content.size()));
    const std::string typed = std::string(type, 4) + content;
    png += typed;
    putBE32(png, crc32(typed));
}

// A valid PNG signature and IHDR (8-bit RGB) claiming width x height, then one
// tiny IDAT (a zlib stream of a few zero bytes, far short of the rows claimed)
// and IEND: a kilobyte-sized file whose full decode would take libvips tens of
// seconds for 100000 x 100000.
Data craftedPNG(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    putBE32(ihdr, width);
    putBE32(ihdr, height);
    // The explicit length keeps the zero bytes, at which a plain literal would end. The five bytes
    // are bit depth 8, colour type 2 (RGB), and zero for compression, filter and interlace.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    putChunk(png, "IHDR", ihdr);
    std::string zlib = "\x78\x01";
    std::string stored(5, '\0'); // five zero bytes: the filter byte and a pixel and a half
    // One final deflate block, stored without compression: the flag byte 01, the length 5 as 05
    // 00, then its complement fa ff, then the five bytes themselves. The stream is well formed; it
    // is just far too short for the claimed size.
    zlib += std::string("\x01\x05\x00\xfa\xff", 5) + stored;
    // The low sum starts at 1 and stays there, as the bytes are zero. The high sum adds it five
    // times and reaches 5.
    putBE32(zlib, (5u << 16) | 1u); // Adler-32 of five zeros
    // Pad to about a kilobyte with a comment, like the files seen in the wild.
    putChunk(png, "tEXt", "Comment" + std::string(1, '\0') + std::string(1000, 'x'));
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return Data(png.data(), png.size());
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Everything written to stderr while work runs.
template <class Work> std::string stderrDuring(Work work) {
    // Text buffered before the swap has to go to the real stderr, or it would be counted as output
    // of work.
    std::fflush(stderr);
    char path[] = "/tmp/uiimage-stderr-XXXXXX";
    const int capture = mkstemp(path);
    // The descriptor itself is replaced, not just the C stream, so direct writes to it from inside
    // a library are caught too. saved keeps the real stderr open so it can be put back.
    const int saved = dup(STDERR_FILENO);
    dup2(capture, STDERR_FILENO);
    work();
    // What work left in the buffer must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string written;
    // capture shares its file offset with the descriptor that was written to, so it stands at the
    // end and must be rewound before reading.
    lseek(capture, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = read(capture, buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<std::size_t>(n));
    close(capture);
    unlink(path);
    return written;
}

} // namespace

// Starts libvips before each test body. startVips uses ASSERT, which returns only from that
// function, but GoogleTest skips the body once SetUp has recorded a fatal failure.
class UIImageTest : public ::testing::Test {
protected:
    void SetUp() override { startVips(); }
};

// ---- decoding ----

struct FormatCase {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The file extension by which libvips chooses a saver, with any saver options in square
    // brackets.
    const char* suffix;
};
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the UIImageTest fixture, so these cases get the same SetUp.
class UIImageFormat : public UIImageTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(UIImageFormat, DecodesFromMemoryWithItsSize) {
    const auto& c = GetParam();
    const Image source = patternImage(40, 30, 3);
    const auto data = encode(source.get(), c.suffix);
    // Only HEIC may be missing from a libvips build; a saver missing for another format fails the
    // test instead of quietly losing coverage.
    if (!data) {
        if (std::string(c.name) == "HEIC")
            GTEST_SKIP() << "this libvips has no HEIC saver";
        FAIL() << "libvips cannot write " << c.suffix;
    }
    const auto image = UIImage::imageWithData(*data);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->size(), (CGSize{40, 30}));
    EXPECT_EQ(image->scale(), 1.0);
    EXPECT_EQ(image->imageOrientation(), UIImageOrientation::up);

    const auto png = UIImagePNGRepresentation(image);
    ASSERT_TRUE(png) << c.name;
    ASSERT_TRUE(isPNG(*png));
    const Image back = decoded(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(vips_image_get_width(back.get()), 40);
    EXPECT_EQ(vips_image_get_height(back.get()), 30);

    const auto pixels = image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 40);
    EXPECT_EQ(pixels->height, 30);
    EXPECT_EQ(pixels->rgba.size(), 40u * 30u * 4u);
}

INSTANTIATE_TEST_SUITE_P(Formats, UIImageFormat,
                         ::testing::Values(FormatCase{"PNG", ".png"}, FormatCase{"JPEG", ".jpg"},
                                           FormatCase{"GIF", ".gif"}, FormatCase{"WebP", ".webp"},
                                           FormatCase{"TIFF", ".tif"},
                                           FormatCase{"HEIC", ".heic[compression=hevc]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIImageTest, ScaleDividesTheSizeInPoints) {
    const Data png = encodedPattern(40, 30, ".png");
    const auto image = UIImage::imageWithData(png, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2.0);
    EXPECT_EQ(image->size(), (CGSize{20, 15}));
    // A scale of zero, below zero or not finite cannot divide a size, so no image is made.
    EXPECT_FALSE(UIImage::imageWithData(png, 0));
    EXPECT_FALSE(UIImage::imageWithData(png, -1));
    EXPECT_FALSE(UIImage::imageWithData(png, NAN));
    EXPECT_FALSE(UIImage::imageWithData(png, INFINITY));
}

TEST_F(UIImageTest, BytesThatAreNoImageGiveNothing) {
    std::string noise;
    // A generator with a fixed seed, so the noise is the same on each run. The unsigned arithmetic
    // wraps by definition, and the top byte is taken because the low bits of such a generator
    // repeat quickly.
    std::uint32_t state = 7;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    const Data png = encodedPattern(40, 30, ".png");
    const struct {
        const char* name;
        Data bytes;
    } cases[] = {
        {"empty", Data()},
        {"text", Data::fromString("hello, world")},
        {"noise", Data::fromString(noise)},
        {"PNG signature alone", Data(png.bytes(), 8)},
        {"PNG cut inside its header", Data(png.bytes(), 20)},
        // Formats libvips could read, with loaders we do not allow.
        {"PPM", Data::fromString("P6\n2 2\n255\n" + std::string(12, '\x7f'))},
        {"SVG", Data::fromString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                 "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>")},
        {"CSV", Data::fromString("1,2,3\n4,5,6\n")},
        {"BMP (ImageMagick only)", Data::fromString(std::string("BM") + std::string(60, '\0'))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(UIImage::imageWithData(c.bytes)) << c.name;
}

TEST_F(UIImageTest, HeaderClaimingTenBillionPixelsIsRefusedFast) {
    const Data png = craftedPNG(100000, 100000);
    ASSERT_LT(png.length(), 1500u);
    // The time limit is part of the check: a refusal that came only after trying to decode
    // 10,000,000,000 pixels would also return nothing, but far too late.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(UIImage::imageWithData(png));
    EXPECT_LT(secondsSince(start), 1.0);
}

TEST_F(UIImageTest, PixelLimitsAreInclusive) {
    // Exactly kMaxPixelCount, and exactly kMaxPixelDimension on one side: made
    // at once, because only the header is read.
    const auto start = std::chrono::steady_clock::now();
    // 10000 x 10000 is 100,000,000 pixels. The 10000 x 10001 case further down is just one row
    // more and must be refused.
    const auto atCount = UIImage::imageWithData(craftedPNG(10000, 10000));
    ASSERT_TRUE(atCount);
    EXPECT_EQ(atCount->size(), (CGSize{10000, 10000}));
    EXPECT_TRUE(UIImage::imageWithData(craftedPNG(UIImage::kMaxPixelDimension, 100)));
    EXPECT_TRUE(UIImage::imageWithData(craftedPNG(100, UIImage::kMaxPixelDimension)));
    EXPECT_LT(secondsSince(start), 1.0) << "making an image must not decode it";

    EXPECT_FALSE(UIImage::imageWithData(craftedPNG(10000, 10001)));
    // With a short side of 10 the pixel count stays below that of the accepted images above, so
    // only the side length can be the ground for refusal here.
    EXPECT_FALSE(UIImage::imageWithData(craftedPNG(UIImage::kMaxPixelDimension + 1, 10)));
    EXPECT_FALSE(UIImage::imageWithData(craftedPNG(10, UIImage::kMaxPixelDimension + 1)));
    // A 48-megapixel camera photo fits.
    EXPECT_TRUE(UIImage::imageWithData(craftedPNG(8064, 6048)));
}

TEST_F(UIImageTest, ImageWhoseRowsAreMissingCannotBeEncoded) {
    // The crafted header is fine, the data holds a pixel and a half.
    const auto image = UIImage::imageWithData(craftedPNG(64, 64));
    ASSERT_TRUE(image);
    EXPECT_FALSE(UIImagePNGRepresentation(image));
    EXPECT_FALSE(UIImageJPEGRepresentation(image, 0.8));
    EXPECT_FALSE(image->decodedRGBAPixels());
}

TEST_F(UIImageTest, TruncatedJPEGKeepsItsHeaderButCannotBeEncoded) {
    const Data jpeg = encodedPattern(256, 256, ".jpg[Q=95]");
    // Keeping two thirds of the bytes leaves the header and the first rows readable. A decoder
    // that fills the rest with grey and carries on would wrongly succeed in the calls below.
    const Data truncated(jpeg.bytes(), jpeg.length() * 2 / 3);
    const auto image = UIImage::imageWithData(truncated);
    ASSERT_TRUE(image) << "the header is intact";
    EXPECT_EQ(image->size(), (CGSize{256, 256}));
    EXPECT_FALSE(UIImagePNGRepresentation(image));
    EXPECT_FALSE(UIImageJPEGRepresentation(image, 0.8));
    EXPECT_FALSE(image->decodedRGBAPixels());
    // The whole file still works.
    EXPECT_TRUE(UIImagePNGRepresentation(UIImage::imageWithData(jpeg)));
}

TEST_F(UIImageTest, TruncatedPNGCannotBeEncoded) {
    const Image noise = patternImage(200, 200, 3);
    // Without compression the file size follows the pixel count, so half the bytes means that
    // roughly half the rows are missing.
    const auto png = encode(noise.get(), ".png[compression=0]");
    ASSERT_TRUE(png);
    const auto image = UIImage::imageWithData(Data(png->bytes(), png->length() / 2));
    if (!image)
        return; // refusing it at once is as good
    EXPECT_FALSE(UIImagePNGRepresentation(image));
}

TEST_F(UIImageTest, FailedDecodesPrintNothing) {
    const Data jpeg = encodedPattern(256, 256, ".jpg");
    const Data truncated(jpeg.bytes(), jpeg.length() / 2);
    // The calls cover a cut JPEG, text that is no image and a PNG without its rows. Their return
    // values are dropped on purpose, as only the output on stderr matters here.
    const std::string printed = stderrDuring([&] {
        const auto image = UIImage::imageWithData(truncated);
        (void)UIImagePNGRepresentation(image);
        (void)UIImageJPEGRepresentation(image, 0.5);
        (void)UIImage::imageWithData(Data::fromString("not an image"));
        (void)UIImagePNGRepresentation(UIImage::imageWithData(craftedPNG(64, 64)));
    });
    EXPECT_EQ(printed, "");
}

// ---- encoding ----

TEST_F(UIImageTest, PNGRoundTripKeepsEveryPixel) {
    // The pattern runs through the alpha bytes as well, so many pixels are partly transparent. A
    // detour through premultiplied colour would round their values and break the exact comparison
    // at the end.
    std::vector<std::uint8_t> rgba(33 * 17 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
    const auto image = UIImage::imageWithPixels(33, 17, rgba);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{33, 17}));

    const auto png = UIImagePNGRepresentation(image);
    ASSERT_TRUE(png);
    ASSERT_TRUE(isPNG(*png));
    const auto again = UIImage::imageWithData(*png);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), (CGSize{33, 17}));
    const auto pixels = again->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 33);
    EXPECT_EQ(pixels->height, 17);
    EXPECT_EQ(pixels->rgba, rgba);
    // And once more through PNG: the same bytes.
    EXPECT_EQ(UIImagePNGRepresentation(again), png);
}

TEST_F(UIImageTest, PNGOfAPNGHasItsPixels) {
    const Image source = patternImage(24, 12, 4);
    const auto data = encode(source.get(), ".png");
    ASSERT_TRUE(data);
    const auto png = UIImagePNGRepresentation(UIImage::imageWithData(*data));
    ASSERT_TRUE(png);
    // Both sides go through decodedRGBAPixels, so a difference can come only from the re-encoding
    // in between.
    const auto mine = UIImage::imageWithData(*png)->decodedRGBAPixels();
    const auto theirs = UIImage::imageWithData(*data)->decodedRGBAPixels();
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->rgba, theirs->rgba);
}

TEST_F(UIImageTest, SixteenBitPNGStaysSixteenBit) {
    const Image eight = patternImage(16, 16, 3);
    VipsImage* wide = nullptr;
    // Converting to RGB16 widens the samples to 16 bits, which makes the PNG saver write a 16-bit
    // file.
    ASSERT_EQ(vips_colourspace(eight.get(), &wide, VIPS_INTERPRETATION_RGB16, nullptr), 0);
    const Image sixteen = Image::adopt(wide);
    const auto data = encode(sixteen.get(), ".png");
    ASSERT_TRUE(data);
    const auto image = UIImage::imageWithData(*data);
    ASSERT_TRUE(image);
    const auto png = UIImagePNGRepresentation(image);
    ASSERT_TRUE(png);
    const Image back = decoded(*png);
    // The depth must survive only in PNG. The JPEG and the RGBA buffer below are 8-bit, so there
    // the samples are narrowed.
    EXPECT_EQ(vips_image_get_format(back.get()), VIPS_FORMAT_USHORT);
    const auto jpeg = UIImageJPEGRepresentation(image, 0.9);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(isJPEG(*jpeg));
    const auto pixels = image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->rgba.size(), 16u * 16u * 4u);
}

TEST_F(UIImageTest, GreyImagesDecodeToRGBA) {
    // One band makes the saver write a greyscale PNG. Decoding has to repeat the grey in the three
    // colour bytes and supply an opaque alpha.
    const auto image = UIImage::imageWithData(encodedPattern(10, 10, ".png", 1));
    ASSERT_TRUE(image);
    const auto pixels = image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->rgba.size(), 10u * 10u * 4u);
    EXPECT_EQ(pixels->rgba[0], pixels->rgba[1]);
    EXPECT_EQ(pixels->rgba[1], pixels->rgba[2]);
    EXPECT_EQ(pixels->rgba[3], 255);
}

TEST_F(UIImageTest, JPEGQualityChoosesTheCompression) {
    // Fine detail, so that quality shows in the size.
    VipsImage* noise = nullptr;
    ASSERT_EQ(vips_gaussnoise(&noise, 256, 256, "sigma", 60.0, nullptr), 0);
    const Image noisy = Image::adopt(noise);
    VipsImage* bytes = nullptr;
    // vips_gaussnoise makes floating-point samples; the cast brings them to 8 bits so that they
    // can be saved as an ordinary grey PNG.
    ASSERT_EQ(vips_cast(noisy.get(), &bytes, VIPS_FORMAT_UCHAR, nullptr), 0);
    const Image grey = Image::adopt(bytes);
    const auto image = UIImage::imageWithData(*encode(grey.get(), ".png"));
    ASSERT_TRUE(image);

    std::vector<std::size_t> sizes;
    for (double quality : {0.0, 0.3, 0.8, 1.0}) {
        const auto jpeg = UIImageJPEGRepresentation(image, quality);
        ASSERT_TRUE(jpeg) << quality;
        ASSERT_TRUE(isJPEG(*jpeg));
        const Image back = decoded(*jpeg);
        ASSERT_TRUE(back);
        EXPECT_EQ(vips_image_get_width(back.get()), 256);
        EXPECT_EQ(vips_image_get_height(back.get()), 256);
        sizes.push_back(jpeg->length());
    }
    // Neighbouring sizes must differ strictly, so two quality steps that map to the same saver
    // setting would fail.
    for (std::size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LT(sizes[i - 1], sizes[i]) << "quality step " << i;

    // Out of range is clamped.
    EXPECT_EQ(UIImageJPEGRepresentation(image, -1), UIImageJPEGRepresentation(image, 0));
    EXPECT_EQ(UIImageJPEGRepresentation(image, 7), UIImageJPEGRepresentation(image, 1));
    // NaN fails ordinary comparisons and could slip through a simple clamp; it has to count as 0.
    EXPECT_EQ(UIImageJPEGRepresentation(image, NAN), UIImageJPEGRepresentation(image, 0));
}

TEST_F(UIImageTest, JPEGOfATransparentImageIsBlackWhereItWasClear) {
    // Simply dropping the alpha would leave pure red, whose three bands average 255 / 3 = 85. An
    // average below 8 shows that the clear pixels were blended onto black, with some room for JPEG
    // loss.
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 0); // clear everywhere
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = 255; // red, but fully transparent
    const auto jpeg = UIImageJPEGRepresentation(UIImage::imageWithPixels(8, 8, rgba), 1);
    ASSERT_TRUE(jpeg);
    const Image back = decodedCopy(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(vips_image_get_bands(back.get()), 3);
    double average = 0;
    ASSERT_EQ(vips_avg(back.get(), &average, nullptr), 0);
    EXPECT_LT(average, 8.0);
}

TEST_F(UIImageTest, NullImagesEncodeToNothing) {
    EXPECT_FALSE(UIImagePNGRepresentation(nullptr));
    EXPECT_FALSE(UIImageJPEGRepresentation(nullptr, 0.8));
}

// ---- orientation and metadata ----

namespace {

// A JPEG of width x height stored pixels, red in the stored top-left 10 x 10
// corner and grey elsewhere, tagged with that EXIF orientation.
Data orientedJPEG(int width, int height, int orientation) {
    // The red corner marks how the stored pixels were turned: its place after decoding tells the
    // eight orientations apart. Both sides must be at least 10, or the loops would write outside
    // the buffer.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 128);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
        }
    const Image raw = Image::adopt(vips_image_new_from_memory_copy(rgb.data(), rgb.size(), width,
                                                                   height, 3, VIPS_FORMAT_UCHAR));
    VipsImage* copied = nullptr;
    vips_copy(raw.get(), &copied, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr);
    const Image tagged = Image::adopt(copied);
    // The tag goes on the copy, and the JPEG saver writes it into the file's EXIF. The pixels
    // themselves are not turned.
    vips_image_set_int(tagged.get(), VIPS_META_ORIENTATION, orientation);
    auto data = encode(tagged.get(), ".jpg[Q=95]");
    EXPECT_TRUE(data);
    return data ? *data : Data();
}

// The thresholds leave room for JPEG loss, while the grey of 128 elsewhere fails the first one.
bool isRed(const UIImage::RGBAPixels& pixels, int x, int y) {
    const std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}

} // namespace

TEST_F(UIImageTest, SourceForOrientationSixReallyIsTagged) {
    // The encoded bytes are a temporary that is gone after this statement, so only header fields
    // may be read from source.
    const Image source = decoded(orientedJPEG(40, 20, 6));
    ASSERT_TRUE(source);
    EXPECT_EQ(vips_image_get_orientation(source.get()), 6);
    EXPECT_EQ(vips_image_get_width(source.get()), 40);
}

TEST_F(UIImageTest, ExifOrientationSixComesOutUpright) {
    const auto image = UIImage::imageWithData(orientedJPEG(40, 20, 6));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imageOrientation(), UIImageOrientation::right);
    EXPECT_EQ(image->size(), (CGSize{20, 40})) << "the size is the upright one";

    // Both encoders must write turned pixels: 40 x 20 stored pixels come out as 20 x 40.
    for (const auto& encoded :
         {UIImageJPEGRepresentation(image, 0.9), UIImagePNGRepresentation(image)}) {
        ASSERT_TRUE(encoded);
        const Image back = decoded(*encoded);
        ASSERT_TRUE(back);
        EXPECT_EQ(vips_image_get_width(back.get()), 20);
        EXPECT_EQ(vips_image_get_height(back.get()), 40);
        // No orientation tag is left to turn it a second time.
        EXPECT_EQ(vips_image_get_orientation(back.get()), 1);
    }
    // Orientation 6 turns the stored image a quarter clockwise: the stored
    // top-left corner is now the top-right one.
    const auto pixels = image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 20);
    EXPECT_EQ(pixels->height, 40);
    // In a clockwise quarter turn of a 20-row image, stored (x, y) moves to (19 - y, x), so (2, 2)
    // lands on (17, 2).
    EXPECT_TRUE(isRed(*pixels, 17, 2));
    EXPECT_FALSE(isRed(*pixels, 2, 2));
}

TEST_F(UIImageTest, EveryExifOrientation) {
    const struct {
        int exif;
        UIImageOrientation orientation;
        bool swapped;
        // The stored point (2, 2) is followed through each turn. A half turn gives (39 - 2, 19 -
        // 2) = (37, 17), and orientation 8, a quarter turn the other way, gives (2, 39 - 2) = (2,
        // 37).
        int redX, redY; // where the stored top-left corner lands in 40 x 20 (or 20 x 40)
    } cases[] = {
        {1, UIImageOrientation::up, false, 2, 2},
        {2, UIImageOrientation::upMirrored, false, 37, 2},
        {3, UIImageOrientation::down, false, 37, 17},
        {4, UIImageOrientation::downMirrored, false, 2, 17},
        {5, UIImageOrientation::leftMirrored, true, 2, 2},
        {6, UIImageOrientation::right, true, 17, 2},
        {7, UIImageOrientation::rightMirrored, true, 17, 37},
        {8, UIImageOrientation::left, true, 2, 37},
    };
    for (const auto& c : cases) {
        const auto image = UIImage::imageWithData(orientedJPEG(40, 20, c.exif));
        ASSERT_TRUE(image) << c.exif;
        EXPECT_EQ(image->imageOrientation(), c.orientation) << c.exif;
        EXPECT_EQ(image->size(), c.swapped ? (CGSize{20, 40}) : (CGSize{40, 20})) << c.exif;
        const auto pixels = image->decodedRGBAPixels();
        ASSERT_TRUE(pixels) << c.exif;
        EXPECT_TRUE(isRed(*pixels, c.redX, c.redY)) << c.exif;
    }
}

TEST_F(UIImageTest, LargeRotatedPhotoEncodes) {
    // A quarter turn of a streaming decode fails in libvips ("out of order
    // read") once the image is larger than its line cache; a phone photo is.
    VipsImage* noise = nullptr;
    ASSERT_EQ(vips_gaussnoise(&noise, 3000, 2000, nullptr), 0);
    const Image noisy = Image::adopt(noise);
    VipsImage* bytes = nullptr;
    ASSERT_EQ(vips_cast(noisy.get(), &bytes, VIPS_FORMAT_UCHAR, nullptr), 0);
    // The tag must be set before encoding, so that the JPEG really asks for a quarter turn of its
    // 3000 x 2000 pixels.
    vips_image_set_int(bytes, VIPS_META_ORIENTATION, 6);
    const Image tagged = Image::adopt(bytes);
    const auto jpeg = encode(tagged.get(), ".jpg");
    ASSERT_TRUE(jpeg);
    const auto image = UIImage::imageWithData(*jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{2000, 3000}));
    const auto out = UIImageJPEGRepresentation(image, 0.8);
    ASSERT_TRUE(out);
    const Image back = decoded(*out);
    EXPECT_EQ(vips_image_get_width(back.get()), 2000);
    EXPECT_EQ(vips_image_get_height(back.get()), 3000);
}

TEST_F(UIImageTest, MetadataIsStripped) {
    const Image source = patternImage(32, 32, 3);
    VipsImage* tagged = nullptr;
    ASSERT_EQ(vips_copy(source.get(), &tagged, nullptr), 0);
    const Image withMetadata = Image::adopt(tagged);
    vips_image_set_string(withMetadata.get(), "exif-ifd0-Make", "Phone Maker");
    vips_image_set_string(withMetadata.get(), "exif-ifd0-Model", "Phone 15");
    vips_image_set_string(withMetadata.get(), "png-comment-0-Secret", "where this was taken");
    const auto jpeg = encode(withMetadata.get(), ".jpg");
    ASSERT_TRUE(jpeg);
    {
        const Image check = decoded(*jpeg);
        // Without this check the test would pass for nothing if the saver had written no EXIF in
        // the first place.
        ASSERT_NE(vips_image_get_typeof(check.get(), VIPS_META_EXIF_NAME), 0u)
            << "the sample must carry EXIF";
    }
    const auto image = UIImage::imageWithData(*jpeg);
    ASSERT_TRUE(image);
    for (const auto& encoded :
         {UIImageJPEGRepresentation(image, 0.8), UIImagePNGRepresentation(image)}) {
        ASSERT_TRUE(encoded);
        const Image back = decoded(*encoded);
        ASSERT_TRUE(back);
        EXPECT_EQ(vips_image_get_typeof(back.get(), VIPS_META_EXIF_NAME), 0u);
        EXPECT_EQ(vips_image_get_typeof(back.get(), VIPS_META_XMP_NAME), 0u);
        // Searching the raw bytes also finds the text in a field that libvips does not report as
        // EXIF or XMP.
        EXPECT_EQ(std::string(encoded->view()).find("Phone Maker"), std::string::npos);
    }
}

// ---- images from pixels and from libvips ----

TEST_F(UIImageTest, PixelBuffersAreChecked) {
    // 2 x 3 pixels at 4 bytes each need exactly 24 bytes; one fewer or one more is refused.
    EXPECT_TRUE(UIImage::imageWithPixels(2, 3, std::vector<std::uint8_t>(24)));
    EXPECT_FALSE(UIImage::imageWithPixels(2, 3, std::vector<std::uint8_t>(23)));
    EXPECT_FALSE(UIImage::imageWithPixels(2, 3, std::vector<std::uint8_t>(25)));
    EXPECT_FALSE(UIImage::imageWithPixels(0, 3, {}));
    // The product of the two negative sides is 6, which matches the 24 bytes, so the signs have to
    // be checked and not just the buffer size.
    EXPECT_FALSE(UIImage::imageWithPixels(-2, -3, std::vector<std::uint8_t>(24)));
    // The buffer has the right length for this width, which leaves the side limit as the ground
    // for refusal.
    EXPECT_FALSE(
        UIImage::imageWithPixels(UIImage::kMaxPixelDimension + 1, 1,
                                 std::vector<std::uint8_t>((UIImage::kMaxPixelDimension + 1) * 4)));
    EXPECT_FALSE(UIImage::imageWithPixels(2, 3, std::vector<std::uint8_t>(24), 0));
    const auto retina = UIImage::imageWithPixels(4, 2, std::vector<std::uint8_t>(32), 2);
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->size(), (CGSize{2, 1}));
    EXPECT_EQ(retina->scale(), 2.0);
}

TEST_F(UIImageTest, ImagesFromLibvipsImages) {
    Image made = patternImage(30, 20, 3);
    const auto image = UIImageVipsBridge::imageWithVipsImage(made, 2);
    made.reset(); // the image keeps its own copy
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{15, 10}));
    const auto png = UIImagePNGRepresentation(image);
    ASSERT_TRUE(png);
    const Image back = decoded(*png);
    EXPECT_EQ(vips_image_get_width(back.get()), 30);

    const Image upright = UIImageVipsBridge::newUprightVipsImage(*image);
    ASSERT_TRUE(upright);
    EXPECT_EQ(vips_image_get_width(upright.get()), 30);
    EXPECT_EQ(vips_image_get_height(upright.get()), 20);

    EXPECT_FALSE(UIImageVipsBridge::imageWithVipsImage(Image()));
}

TEST_F(UIImageTest, UprightLibvipsImageOutlivesTheUIImage) {
    Image upright;
    {
        const auto image = UIImage::imageWithData(orientedJPEG(40, 20, 6));
        ASSERT_TRUE(image);
        upright = UIImageVipsBridge::newUprightVipsImage(*image);
    }
    ASSERT_TRUE(upright);
    EXPECT_EQ(vips_image_get_width(upright.get()), 20);
    EXPECT_EQ(vips_image_get_height(upright.get()), 40);
    // The average needs the pixels, not just the header. It would fail or read freed memory if
    // upright still depended on the encoded bytes of the image that went away with the block
    // above.
    double average = 0;
    EXPECT_EQ(vips_avg(upright.get(), &average, nullptr), 0);
}

// ---- threads ----

TEST_F(UIImageTest, DecodesOnManyThreadsAtOnce) {
    const Data jpeg = encodedPattern(300, 200, ".jpg");
    const Data png = encodedPattern(120, 80, ".png", 4);
    const Data rotated = orientedJPEG(64, 32, 6);
    const auto shared = UIImage::imageWithData(jpeg);
    ASSERT_TRUE(shared);

    constexpr int kThreads = 8;
    // Each thread counts in its own element, so no lock is needed, and the main thread reads the
    // counts only after joining.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 6; ++i) {
                // Neighbouring threads start on different formats and swap on each round, so PNG
                // and JPEG loaders run side by side. The shared image is encoded by the eight
                // threads as well, which tests concurrent use of one object.
                const auto mine = UIImage::imageWithData((t + i) % 2 ? png : jpeg);
                if (!mine || !UIImagePNGRepresentation(mine))
                    ++failures[t];
                const auto fromShared = UIImageJPEGRepresentation(shared, 0.8);
                if (!fromShared || !isJPEG(*fromShared))
                    ++failures[t];
                const auto turned = UIImage::imageWithData(rotated);
                const auto pixels = turned ? turned->decodedRGBAPixels() : std::nullopt;
                // The stored 64 x 32 image has orientation 6, so its upright pixels are 32 wide
                // and 64 high.
                if (!pixels || pixels->width != 32 || pixels->height != 64)
                    ++failures[t];
                if (UIImage::imageWithData(craftedPNG(100000, 100000)))
                    ++failures[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST_F(UIImageTest, CMYKJPEGComesOutAsRGB) {
    VipsImage* flat = nullptr;
    ASSERT_EQ(vips_black(&flat, 16, 8, "bands", 3, nullptr), 0);
    const Image black = Image::adopt(flat);
    VipsImage* grey = nullptr;
    // Computes 1 x 0 + 100 for each sample, and the uchar option keeps the result 8-bit: a flat
    // grey of 100.
    ASSERT_EQ(vips_linear1(black.get(), &grey, 1.0, 100.0, "uchar", TRUE, nullptr), 0);
    const Image midGrey = Image::adopt(grey);
    VipsImage* cmyk = nullptr;
    // Despite the variable's name this image is still RGB. It is only tagged as sRGB, so that the
    // ICC export below knows what it converts from.
    ASSERT_EQ(vips_copy(midGrey.get(), &cmyk, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr),
              0);
    const Image rgb = Image::adopt(cmyk);
    VipsImage* exported = nullptr;
    if (vips_icc_export(rgb.get(), &exported, "output_profile", "cmyk", nullptr)) {
        vips_error_clear();
        GTEST_SKIP() << "this libvips cannot make CMYK";
    }
    const Image printed = Image::adopt(exported);
    const auto jpeg = encode(printed.get(), ".jpg");
    ASSERT_TRUE(jpeg);
    // Confirms that the sample is stored as CMYK, since an RGB JPEG would pass the checks below
    // without testing the conversion.
    ASSERT_EQ(vips_image_get_interpretation(decoded(*jpeg).get()), VIPS_INTERPRETATION_CMYK);

    const auto image = UIImage::imageWithData(*jpeg);
    ASSERT_TRUE(image);
    const auto png = UIImagePNGRepresentation(image);
    ASSERT_TRUE(png);
    const Image back = decoded(*png);
    EXPECT_EQ(vips_image_get_bands(back.get()), 3);
    EXPECT_TRUE(UIImageJPEGRepresentation(image, 0.8));
    const auto pixels = image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    // The grey began at 100. Two colour conversions and a JPEG save shift it a little, hence the
    // margin of 20; inverted inks would land far outside it.
    EXPECT_NEAR(pixels->rgba[0], 100, 20);
    EXPECT_EQ(pixels->rgba[3], 255);
}

// ---- thumbnails ----

namespace {

struct ThumbnailCase {
    const char* name;
    // A function instead of the bytes, so a sample is encoded when its test runs and not while the
    // static table is being set up.
    Data (*bytes)();
    int width; // the thumbnail's pixels for a 228 x 228 box; 0: none
    int height;
};

Data wholeJPEG() {
    return encodedPattern(1200, 800, ".jpg[Q=90]");
}
Data jpegCutShort() {
    const Data jpeg = wholeJPEG();
    // The cut keeps two fifths of the file: enough for the header, so the image is made, but not
    // for the last rows.
    return Data(jpeg.bytes(), jpeg.length() * 2 / 5);
}
Data wholePNG() {
    return encodedPattern(600, 900, ".png");
}
Data pngCutShort() {
    const Data png = wholePNG();
    return Data(png.bytes(), png.length() / 3);
}
Data smallPNG() {
    return encodedPattern(100, 50, ".png");
}
Data turnedJPEG() {
    return orientedJPEG(400, 300, 6);
}

const ThumbnailCase kThumbnailCases[] = {
    // Covering the box: the shorter side meets it, the aspect ratio stays.
    {"JPEG", wholeJPEG, 342, 228},
    {"PNG", wholePNG, 228, 342},
    {"SmallerThanTheBoxKeepsItsSize", smallPNG, 100, 50},
    {"TurnedJPEGIsUpright", turnedJPEG, 228, 304},
    // The header alone is fine; the pixels are not there.
    {"TruncatedJPEG", jpegCutShort, 0, 0},
    {"TruncatedPNG", pngCutShort, 0, 0},
};

void PrintTo(const ThumbnailCase& c, std::ostream* out) {
    *out << c.name;
}

} // namespace

class UIImageThumbnail : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(UIImageThumbnail, DecodesThePixelsNowAtTheSizeThatCoversTheBox) {
    const ThumbnailCase& c = GetParam();
    const auto image = UIImage::imageWithData(c.bytes(), 2);
    ASSERT_TRUE(image) << "the header decodes";
    const auto thumbnail = image->preparingThumbnailOfSize({228, 228});
    // A width of 0 marks a source whose pixels cannot be decoded. The test ends here, because the
    // checks below need a thumbnail.
    if (c.width == 0) {
        EXPECT_FALSE(thumbnail);
        return;
    }
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->scale(), 2);
    // The box counts pixels, while size() is in points at the source's scale of 2: 342 x 228
    // pixels are reported as 171 x 114.
    EXPECT_EQ(thumbnail->size(), (CGSize{c.width / 2.0, c.height / 2.0}));
    const auto pixels = thumbnail->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, c.width);
    EXPECT_EQ(pixels->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Sources, UIImageThumbnail, ::testing::ValuesIn(kThumbnailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIImageTest, ThumbnailOfPixelsKeepsThemAndRefusesAnEmptyBox) {
    std::vector<std::uint8_t> rgba(40 * 20 * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255; // red
        rgba[i + 3] = 255;
    }
    const auto image = UIImage::imageWithPixels(40, 20, rgba);
    ASSERT_TRUE(image);
    // Covering a 10 x 10 box from 40 x 20 needs the larger ratio, 10 / 20, so the result is 20 x
    // 10 and not 10 x 5.
    const auto thumbnail = image->preparingThumbnailOfSize({10, 10});
    ASSERT_TRUE(thumbnail);
    const auto pixels = thumbnail->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 20);
    EXPECT_EQ(pixels->height, 10);
    EXPECT_TRUE(isRed(*pixels, 5, 5));
    EXPECT_FALSE(image->preparingThumbnailOfSize({0, 10}));
}

// ---- bounded image work ----

namespace {

// Linux lists one directory per live thread under /proc/self/task, so counting the entries also
// finds threads that libraries started on their own.
int threadsOfThisProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

} // namespace

// A share hands a dozen images to the encoder at once, each on a thread of
// the global queue. Whatever the number of cores, the encodes must not bring
// a dozen pools of libvips workers with them: each thread reserves a stack
// and a malloc arena, and the extension's address space is limited.
TEST_F(UIImageTest, ADozenConcurrentEncodesBringOnlyAFewWorkerThreads) {
    const auto image = UIImage::imageWithData(encodedPattern(1600, 1200, ".jpg[Q=90]"));
    ASSERT_TRUE(image);
    ASSERT_TRUE(UIImagePNGRepresentation(image)); // libvips started, its own threads made
    constexpr int kCallers = 12;
    // Taken after the first encode, so threads that libvips keeps from starting up are part of the
    // baseline and not charged to the callers.
    const int before = threadsOfThisProcess();

    std::atomic<bool> done{false};
    std::atomic<int> peak{0};
    std::thread watcher([&] {
        while (!done) {
            // Separate load and store are enough because the watcher is the only writer. The peak
            // is sampled, so a very short burst of threads can go unseen.
            peak = std::max(peak.load(), threadsOfThisProcess());
            std::this_thread::yield();
        }
    });
    std::atomic<int> encoded{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&] {
            if (UIImagePNGRepresentation(image))
                ++encoded;
        });
    for (auto& caller : callers)
        caller.join();
    // The flag is set only after the callers have been joined, so the watcher samples throughout
    // their work. Joining it next makes peak final before it is read.
    done = true;
    watcher.join();

    // The encodes must also succeed, or callers that failed early would keep the thread count low.
    // The bound below then allows 12 + 1 + 6 = 19 threads above the baseline.
    EXPECT_EQ(encoded, kCallers);
    // The callers and the watcher, and a few libvips threads for the work
    // that runs at one time (a worker and a writer each).
    EXPECT_LE(peak - before, kCallers + 1 + 6) << "before: " << before;
}
