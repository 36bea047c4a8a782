/*
 * Writes originals of many kinds into the test library, asks the image manager for them, and
 * checks the size, pixels and error that reach the result handler. Typically a test writes a file
 * under original(), wraps it with asset(), and passes it to request(), which runs a synchronous
 * request and returns what the handler was given. Tables of cases drive the parameterised tests
 * for size, orientation, format, availability and oversized claims, while single tests cover
 * resampling accuracy and threading. The file has to be written before the request is made, and
 * request() depends on the handler having run by the time the manager returns.
 */
#include "ImageFixtures.h"
#include "PhotoLibraryFixture.h"

#include <Dispatch/DispatchQueue.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHPhotosError.h>
#include <UIKit/UIImage.h>
#include <array>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

using Photos::PHAsset;
using Photos::PHImageContentMode;
using Photos::PHImageManager;
using Photos::PHImageRequestOptions;
using Photos::PHImageRequestOptionsDeliveryMode;
using Photos::PHImageRequestOptionsResizeMode;
using Photos::PHImageResultInfo;
using Photos::PHPhotosErrorCode;
using PhotosTesting::Exif;
using PhotosTesting::RGB;
using UIKit::CGSize;
using UIKit::UIImage;

namespace {

struct Delivered {
    std::shared_ptr<UIImage> image;
    PHImageResultInfo info;
    // Counts handler runs, so that a test can tell a handler that never ran, or ran twice, from
    // one that answered once.
    int calls = 0;
};

// Shared base of the suites below; store comes from the library fixture. The helpers put a file,
// its asset and its request together, so a test only has to write the original and judge the
// result.
class ImageManagerTest : public PhotosTesting::PhotoLibraryTest {
protected:
    // An asset whose original is the file written to originals/name.
    std::shared_ptr<PHAsset> asset(const std::string& name,
                                   Photos::PHAssetMediaType type = Photos::PHAssetMediaType::image,
                                   bool cloudOnly = false) {
        // The identifier is built from the file name, so assets for differently named files
        // differ, while two calls with the same name describe the same record.
        auto row = PhotosTesting::record(name + "/L0/001", std::nullopt, type);
        row.fileName = name;
        // Only the record's flag changes here. A file already written under this name stays on
        // disk, which lets a test show that the flag alone decides the outcome.
        row.cloudOnly = cloudOnly;
        // The URL is worked out from the row, so the file name must be set before this call.
        return PHAsset::make(row, store->originalFileURL(row));
    }
    std::filesystem::path original(const std::string& name) const {
        return store->originalsDirectory() / name;
    }

    // Builds a new object on each call, so a test may change its options without affecting another
    // request. Being synchronous is what request() relies on; a test that switches it off has to
    // call the manager itself.
    static std::shared_ptr<PHImageRequestOptions> memoriesOptions() {
        auto options = PHImageRequestOptions::make();
        options->synchronous = true;
        options->deliveryMode = PHImageRequestOptionsDeliveryMode::highQualityFormat;
        options->resizeMode = PHImageRequestOptionsResizeMode::exact;
        options->networkAccessAllowed = false;
        return options;
    }

    // Turns the handler's answer into a return value. The handler holds a reference to a local
    // variable, so the options must be synchronous: a handler that ran after the return would
    // write to a dead object. The default options are built afresh for each call that omits them.
    static Delivered request(const std::shared_ptr<PHAsset>& asset, CGSize target,
                             std::shared_ptr<PHImageRequestOptions> options = memoriesOptions(),
                             PHImageContentMode mode = PHImageContentMode::aspectFill) {
        Delivered delivered;
        PHImageManager::defaultManager()->requestImageForAsset(
            asset, target, mode, options,
            [&](std::shared_ptr<UIImage> image, const PHImageResultInfo& info) {
                delivered.image = std::move(image);
                delivered.info = info;
                ++delivered.calls;
            });
        return delivered;
    }

    // Reads the colour at x, y from tightly packed rows of four bytes per pixel and leaves out the
    // alpha. There is no bounds check, so x must be below the width and y below the height.
    static RGB pixel(const UIImage::RGBAPixels& pixels, int x, int y) {
        const auto* p = pixels.rgba.data() + (static_cast<std::size_t>(y) * pixels.width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// One original, one request and the size expected back. The width and height are those stored in
// the file; the expected ones are upright, after the EXIF turn.
struct SizeCase {
    // Also becomes the last part of the test's name, so it must be unique within the table and
    // hold only letters, digits and underscores. The same goes for the names in the other case
    // tables.
    const char* name;
    int width, height;
    std::optional<int> orientation;
    CGSize target;
    PHImageContentMode mode;
    PHImageRequestOptionsResizeMode resize;
    PHImageRequestOptionsDeliveryMode delivery;
    double expectedWidth, expectedHeight;
};
// GoogleTest finds this through the namespace of its argument, so it must stay beside the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

using Resize = PHImageRequestOptionsResizeMode;
using Delivery = PHImageRequestOptionsDeliveryMode;
constexpr auto kFill = PHImageContentMode::aspectFill;
constexpr auto kFit = PHImageContentMode::aspectFit;
constexpr CGSize k800{800, 800};

// Filling takes the larger of the two ratios: 2000 by 1500 into 800 by 800 gives max(0.4, 0.533),
// so 1067 by 800; fitting takes the smaller, so 800 by 600. A ratio above 1 leaves the size alone,
// as for 1000 by 600, where 800/600 would enlarge. The fast cases stop at the smallest eighth that
// still covers the target: 4/8 gives 1000 by 750, too low, so 5/8 gives 1250 by 937.5, rounded to
// 938.
const SizeCase kSizeCases[] = {
    {"LandscapeFillsWithItsHeight",
     2000,
     1500,
     {},
     k800,
     kFill,
     Resize::exact,
     Delivery::highQualityFormat,
     1067,
     800},
    {"PortraitFillsWithItsWidth",
     1500,
     2000,
     {},
     k800,
     kFill,
     Resize::exact,
     Delivery::highQualityFormat,
     800,
     1067},
    {"TurnedByExifFillsUpright", 2000, 1500, 6, k800, kFill, Resize::exact,
     Delivery::highQualityFormat, 800, 1067},
    {"SmallerThanTheTargetStaysAsIs",
     600,
     400,
     {},
     k800,
     kFill,
     Resize::exact,
     Delivery::highQualityFormat,
     600,
     400},
    {"CoveringOnOneSideOnlyIsNotEnlarged",
     1000,
     600,
     {},
     k800,
     kFill,
     Resize::exact,
     Delivery::highQualityFormat,
     1000,
     600},
    {"FitKeepsInsideTheTarget",
     2000,
     1500,
     {},
     k800,
     kFit,
     Resize::exact,
     Delivery::highQualityFormat,
     800,
     600},
    {"FastStopsAtTheDecodersEighths",
     2000,
     1500,
     {},
     k800,
     kFill,
     Resize::fast,
     Delivery::highQualityFormat,
     1250,
     938},
    {"FastFormatIsTheFastResize",
     2000,
     1500,
     {},
     k800,
     kFill,
     Resize::exact,
     Delivery::fastFormat,
     1250,
     938},
    {"NoResizeIsTheOriginal",
     2000,
     1500,
     {},
     k800,
     kFill,
     Resize::none,
     Delivery::highQualityFormat,
     2000,
     1500},
    {"MaximumSizeIsTheOriginal", 2000, 1500, 8, Photos::PHImageManagerMaximumSize, kFill,
     Resize::exact, Delivery::highQualityFormat, 1500, 2000},
};

// The fixture is already a GoogleTest class, so only the parameter interface is added; deriving
// from TestWithParam as well would bring in a second Test base.
class ImageSize : public ImageManagerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSize, FollowsTheContentModeWithoutEnlarging) {
    const auto& c = GetParam();
    PhotosTesting::writeJPEG(
        original("photo.jpg"), c.width, c.height,
        [](int x, int y) {
            // The casts wrap at 256, which gives a repeating pattern. That is enough here, since
            // this test looks at sizes and not at colours.
            return RGB{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90};
        },
        Exif{c.orientation, {}, {}});
    auto options = memoriesOptions();
    options->resizeMode = c.resize;
    // Set apart from the resize mode because the two interact: with fastFormat the table expects
    // the fast size even where the row asks for an exact resize.
    options->deliveryMode = c.delivery;
    const auto delivered = request(asset("photo.jpg"), c.target, options, c.mode);
    ASSERT_EQ(delivered.calls, 1);
    // The message after the assertion is evaluated only when the assertion fails, so the absent
    // error of a successful request is not dereferenced.
    ASSERT_TRUE(delivered.image) << delivered.info.error->localizedDescription;
    EXPECT_EQ(delivered.image->size(), (CGSize{c.expectedWidth, c.expectedHeight}));
    EXPECT_FALSE(delivered.info.error);
    EXPECT_FALSE(delivered.info.isDegraded);
}

INSTANTIATE_TEST_SUITE_P(Requests, ImageSize, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The colours expected at the corners of the delivered, upright image. With orientation 6 the
// stored picture is turned a quarter clockwise: the stored bottom left, blue, arrives at the top
// left, and the stored top left, red, at the top right.
struct OrientationCase {
    int orientation;
    RGB topLeft, topRight, bottomLeft, bottomRight;
};
void PrintTo(const OrientationCase& c, std::ostream* out) {
    *out << "Orientation" << c.orientation;
}

constexpr RGB R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255};

// Where EXIF says each stored corner belongs (stored: R G over B W).
const OrientationCase kOrientations[] = {
    {1, R, G, B, W}, {2, G, R, W, B}, {3, W, B, G, R}, {4, B, W, R, G},
    {5, R, B, G, W}, {6, B, R, W, G}, {7, W, G, B, R}, {8, G, W, R, B},
};

class ImageOrientation : public ImageManagerTest,
                         public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(ImageOrientation, IsAppliedToTheDeliveredPixels) {
    const auto& c = GetParam();
    // Stored 160 by 120, reduced to a quarter while decoding.
    PhotosTesting::writeJPEG(
        original("turned.jpg"), 160, 120,
        [](int x, int y) { return PhotosTesting::quadrants(x, y, 160, 120); },
        Exif{c.orientation, {}, {}}, 95);
    // Filling 30 by 30 from 160 by 120 takes max(30/160, 30/120) = 1/4, which gives 40 by 30
    // before any turn.
    const auto delivered = request(asset("turned.jpg"), CGSize{30, 30});
    ASSERT_TRUE(delivered.image);
    // Orientations 5 to 8 exchange rows and columns, so width and height change places; 1 to 4
    // only mirror the picture or turn it by half.
    const bool turned = c.orientation >= 5;
    EXPECT_EQ(delivered.image->size(), turned ? (CGSize{30, 40}) : (CGSize{40, 30}));
    const auto pixels = delivered.image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    const int w = pixels->width, h = pixels->height;
    // Allows for JPEG loss. Any two of the four colours differ by 255 in at least one channel, so
    // a tolerance of 40 cannot take one for another. The subtraction is done in int, so it may go
    // below zero.
    const auto near = [](RGB a, RGB b) {
        return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
    };
    // The samples are taken at the middle of each quadrant, away from the borders where reduction
    // and JPEG blocks mix neighbouring colours.
    EXPECT_TRUE(near(pixel(*pixels, w / 4, h / 4), c.topLeft));
    EXPECT_TRUE(near(pixel(*pixels, 3 * w / 4, h / 4), c.topRight));
    EXPECT_TRUE(near(pixel(*pixels, w / 4, 3 * h / 4), c.bottomLeft));
    EXPECT_TRUE(near(pixel(*pixels, 3 * w / 4, 3 * h / 4), c.bottomRight));
}

INSTANTIATE_TEST_SUITE_P(Exif, ImageOrientation, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) {
                             return "Orientation" + std::to_string(info.param.orientation);
                         });

TEST_F(ImageManagerTest, ReductionKeepsThePictureWhereItWas) {
    // A horizontal ramp and a vertical one: a shift or a stretch by the
    // reduction would move the values away from their positions.
    PhotosTesting::writeJPEG(original("ramp.jpg"), 2000, 1500, [](int x, int y) {
        // Dividing by the last index makes the ramp run from 0 to 255 across the whole picture, so
        // a channel's value tells the position it came from.
        return RGB{static_cast<std::uint8_t>(x * 255 / 1999),
                   static_cast<std::uint8_t>(y * 255 / 1499), 128};
    });
    const auto delivered = request(asset("ramp.jpg"), k800);
    ASSERT_TRUE(delivered.image);
    const auto pixels = delivered.image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    // The exact size is required before going on, because the loops below read fixed positions up
    // to 1066 and 799 and would otherwise leave the buffer.
    ASSERT_EQ(pixels->width, 1067);
    ASSERT_EQ(pixels->height, 800);
    // The first and last columns and rows are included because a wrong scale or a wrongly treated
    // edge shows most there.
    for (const int x : {0, 100, 533, 900, 1066}) {
        for (const int y : {0, 400, 799}) {
            const RGB value = pixel(*pixels, x, y);
            // Maps the centre of a delivered pixel back to the stored picture and reads the ramp
            // there. For x = 533 this is 533.5 * 2000 / 1067 - 0.5, about 999.5, and so a red of
            // about 127.5. Leaving out the halves would compare pixel corners instead of centres.
            const double expectedR = ((x + 0.5) * 2000.0 / 1067 - 0.5) * 255 / 1999;
            const double expectedG = ((y + 0.5) * 1500.0 / 800 - 0.5) * 255 / 1499;
            EXPECT_NEAR(value.r, expectedR, 3) << x << "," << y;
            EXPECT_NEAR(value.g, expectedG, 3) << x << "," << y;
            EXPECT_NEAR(value.b, 128, 3) << x << "," << y;
            EXPECT_EQ(pixels->rgba[(static_cast<std::size_t>(y) * 1067 + x) * 4 + 3], 255);
        }
    }
    // What the Memories widget keeps of it.
    const auto jpeg = UIKit::UIImageJPEGRepresentation(delivered.image, 0.8);
    // Shows that the delivered image can be encoded again; the length check only rules out an
    // empty or nearly empty result.
    ASSERT_TRUE(jpeg);
    EXPECT_GT(jpeg->length(), 1000u);
}

TEST_F(ImageManagerTest, OtherFormatsGoThroughTheGeneralDecoder) {
    // A single flat opaque colour: averaging equal pixels changes nothing and PNG is lossless, so
    // the checks at the end can ask for exact values.
    std::vector<std::uint8_t> rgba(900 * 600 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 10;
        rgba[i + 1] = 200;
        rgba[i + 2] = 30;
        rgba[i + 3] = 255;
    }
    const auto png =
        UIKit::UIImagePNGRepresentation(UIImage::imageWithPixels(900, 600, std::move(rgba)));
    ASSERT_TRUE(png);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the request reads it.
    std::ofstream(original("flat.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()),
               static_cast<std::streamsize>(png->length()));
    const auto delivered = request(asset("flat.png"), CGSize{300, 300});
    ASSERT_TRUE(delivered.image) << delivered.info.error->localizedDescription;
    // Filling 300 by 300 from 900 by 600 takes max(1/3, 1/2) = 1/2, hence 450 by 300.
    EXPECT_EQ(delivered.image->size(), (CGSize{450, 300}));
    const auto pixels = delivered.image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    const RGB centre = pixel(*pixels, 225, 150);
    EXPECT_EQ(centre.r, 10);
    EXPECT_EQ(centre.g, 200);
    EXPECT_EQ(centre.b, 30);
}

// ---- originals of every kind the library holds ----

// What a quadrant should look like: a colour within a tolerance, or, for ink
// that a colour profile turns into RGB, a colour whose bright channels stand
// well above its dark ones. A transparent quadrant checks its alpha only.
struct Expected {
    RGB colour;
    int alpha = 255;
};

// One kind of original and what its quadrants should look like when upright. The writer is a plain
// function pointer, so variants are made with template arguments and not with capturing lambdas.
struct FormatCase {
    const char* name;
    const char* file;
    void (*write)(const std::filesystem::path& path, int width, int height);
    std::array<Expected, 4> quadrants; // top left, top right, bottom left, bottom right
    bool inkConverted;                 // compare by dominance, not by value
    bool turned;                       // stored 160 x 120, upright 120 x 160
};

// Neighbouring greys are at least 60 apart, far more than the tolerance of 6 used for them, so
// exchanged quadrants cannot pass.
constexpr std::uint8_t kGreys[4] = {30, 90, 160, 230};

void writeGrey(const std::filesystem::path& path, int width, int height) {
    PhotosTesting::writeGreyJPEG(path, width, height, [=](int x, int y) {
        // Numbers the quadrants 0 to 3 by rows: the lower half adds 2 and the right half adds 1.
        // The writers below use the same order, which is also that of the expected quadrants when
        // the picture is not turned.
        return kGreys[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
    });
}

// Storage and orientation are template arguments so that each combination is a function of its own
// with the signature the case table needs. Orientation 1 leaves the picture as stored.
template <PhotosTesting::InkStorage storage, int orientation = 1>
void writeInk(const std::filesystem::path& path, int width, int height) {
    PhotosTesting::writeCMYKJPEG(
        path, width, height,
        [=](int x, int y) { return PhotosTesting::inkQuadrants(x, y, width, height); }, storage,
        Exif{orientation, {}, {}});
}

void writeTurnedRGB(const std::filesystem::path& path, int width, int height) {
    PhotosTesting::writeJPEG(
        path, width, height,
        [=](int x, int y) { return PhotosTesting::quadrants(x, y, width, height); },
        Exif{6, {}, {}}, 95);
}

// Opaque red, half-transparent green, transparent blue, opaque white.
void writeAlphaPNG(const std::filesystem::path& path, int width, int height) {
    PhotosTesting::writePNG(path, width, height, 8, [=](int x, int y) {
        const RGB c = PhotosTesting::quadrants(x, y, width, height);
        const unsigned alpha[4] = {255, 128, 0, 255};
        return PhotosTesting::Sample{c.r, c.g, c.b,
                                     alpha[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]};
    });
}

// High and low bytes differ in every sample, so reading the wrong one, or
// clipping instead of scaling, shows.
void writeDeepPNG(const std::filesystem::path& path, int width, int height) {
    PhotosTesting::writePNG(path, width, height, 16, [=](int x, int y) {
        // A sample is expected back scaled from 65535 to 255, that is divided by 257: 0x0AF0 is
        // 2800, which gives 10.9 and so 0x0B. Its low byte alone would be 240, and clipping would
        // give 255; both are far outside the tolerance.
        static const PhotosTesting::Sample kSamples[4] = {{0xC01F, 0x4080, 0x0AF0, 0xFFFF},
                                                          {0x2010, 0xE0E0, 0x7F01, 0xFFFF},
                                                          {0x0000, 0x8001, 0xFFFF, 0xFFFF},
                                                          {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
        return kSamples[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
    });
}

constexpr Expected kR{R}, kG{G}, kB{B}, kW{W};

// The rows for turned files list the colours after the turn. Orientation 6 moves the stored red,
// green, blue, white to blue, red, white, green, in the order top left, top right, bottom left,
// bottom right.
const FormatCase kFormatCases[] = {
    {"GreyJPEG",
     "grey.jpg",
     writeGrey,
     {{{{30, 30, 30}}, {{90, 90, 90}}, {{160, 160, 160}}, {{230, 230, 230}}}},
     false,
     false},
    {"AdobeCMYKJPEG",
     "adobe-cmyk.jpg",
     writeInk<PhotosTesting::InkStorage::adobeCMYK>,
     {{kR, kG, kB, kW}},
     true,
     false},
    {"AdobeYCCKJPEG",
     "ycck.jpg",
     writeInk<PhotosTesting::InkStorage::adobeYCCK>,
     {{kR, kG, kB, kW}},
     true,
     false},
    {"TurnedCMYKJPEG",
     "turned-cmyk.jpg",
     writeInk<PhotosTesting::InkStorage::adobeCMYK, 6>,
     {{kB, kR, kW, kG}},
     true,
     true},
    {"TurnedRGBJPEG", "turned.jpg", writeTurnedRGB, {{kB, kR, kW, kG}}, false, true},
    {"PNGWithAlpha", "alpha.png", writeAlphaPNG, {{kR, {G, 128}, {B, 0}, kW}}, false, false},
    {"SixteenBitPNG",
     "deep.png",
     writeDeepPNG,
     {{{{0xC0, 0x40, 0x0B}}, {{0x20, 0xE0, 0x7F}}, {{0x00, 0x80, 0xFF}}, kW}},
     false,
     false},
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFormats : public ImageManagerTest, public ::testing::WithParamInterface<FormatCase> {};

// Stored 160 by 120 and asked for at 40 by 40: every kind is reduced on the
// way, and each quadrant keeps its colour in sRGB.
TEST_P(ImageFormats, DeliverUprightSRGBPixels) {
    const auto& c = GetParam();
    c.write(original(c.file), 160, 120);
    const auto delivered = request(asset(c.file), CGSize{40, 40});
    ASSERT_TRUE(delivered.image) << delivered.info.error->localizedDescription;
    // Filling 40 by 40 from 160 by 120 takes max(1/4, 1/3) = 1/3, so 53.3 by 40, rounded to 53 by
    // 40, with the sides exchanged when turned.
    EXPECT_EQ(delivered.image->size(), c.turned ? (CGSize{40, 53}) : (CGSize{53, 40}));
    const auto pixels = delivered.image->decodedRGBAPixels();
    ASSERT_TRUE(pixels);
    const int w = pixels->width, h = pixels->height;
    const std::pair<int, int> places[4] = {
        {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (std::size_t q = 0; q < 4; ++q) {
        const auto [x, y] = places[q];
        const Expected& expected = c.quadrants[q];
        const RGB got = pixel(*pixels, x, y);
        const int alpha = pixels->rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
        // Names the quadrant and its values in any failure below. The int conversions matter: a
        // byte would be printed as a character.
        SCOPED_TRACE(testing::Message()
                     << "quadrant " << q << " at " << x << "," << y << ": " << int{got.r} << " "
                     << int{got.g} << " " << int{got.b} << " alpha " << alpha);
        EXPECT_NEAR(alpha, expected.alpha, 2);
        if (expected.alpha == 0)
            continue;
        const int values[3] = {got.r, got.g, got.b};
        const int wanted[3] = {expected.colour.r, expected.colour.g, expected.colour.b};
        if (!c.inkConverted) {
            // The colours must not be premultiplied by alpha: the half-transparent green quadrant
            // is expected at full green, 255, where premultiplied pixels would hold about 128.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(values[i], wanted[i], 6) << "channel " << i;
            continue;
        }
        // Printing ink is duller than a screen's primaries: the channels
        // the colour has stand well above those it lacks, and no ink at all
        // is a bright white.
        int weakestLit = 255, strongestUnlit = 0;
        for (int i = 0; i < 3; ++i) {
            if (wanted[i] == 255)
                weakestLit = std::min(weakestLit, values[i]);
            else
                strongestUnlit = std::max(strongestUnlit, values[i]);
        }
        const bool white = wanted[0] == 255 && wanted[1] == 255 && wanted[2] == 255;
        EXPECT_GE(weakestLit, white ? 220 : 100);
        EXPECT_LE(strongestUnlit, weakestLit - 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Originals, ImageFormats, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One state of an original and its record, with the answer expected. Either error is empty and an
// image must come, or it names the code and no image may come.
struct FailureCase {
    const char* name;
    void (*prepare)(const std::filesystem::path& original);
    Photos::PHAssetMediaType type;
    bool cloudOnly;
    bool networkAccess;
    PHImageRequestOptionsDeliveryMode delivery;
    std::optional<PHPhotosErrorCode> error; // none: an image comes
    bool inCloud;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// Smaller than the 800 by 800 target used with it, so a successful request returns it at its own
// 640 by 480.
void writeGoodJPEG(const std::filesystem::path& path) {
    PhotosTesting::writeJPEG(path, 640, 480,
                             [](int x, int y) { return PhotosTesting::quadrants(x, y, 640, 480); });
}

void writeTruncatedJPEG(const std::filesystem::path& path) {
    writeGoodJPEG(path);
    // Cutting the file in half leaves the beginning intact, so the damage lies in what follows and
    // a partly decoded picture must not be delivered as a success.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// A check of the first bytes alone would take this for a JPEG, so the error has to come from
// trying to read the rest.
void writeGarbageWithJPEGMagic(const std::filesystem::path& path) {
    std::string bytes = "\xFF\xD8\xFF\xE0";
    bytes += std::string(4000, '\x5A');
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeText(const std::filesystem::path& path) {
    std::ofstream(path) << "not a picture at all";
}

// Rows differ from a working one in as little as possible. The video and cloud-only rows have a
// readable JPEG on disk, so their errors can come only from the record and the options. The
// opportunistic rows also hold that a synchronous request answers just once in that mode.
const FailureCase kFailureCases[] = {
    {"MissingFile", [](const std::filesystem::path&) {}, Photos::PHAssetMediaType::image, false,
     false, Delivery::highQualityFormat, PHPhotosErrorCode::missingResource, false},
    {"TruncatedJPEG", writeTruncatedJPEG, Photos::PHAssetMediaType::image, false, false,
     Delivery::highQualityFormat, PHPhotosErrorCode::invalidResource, false},
    {"GarbageAfterTheMagic", writeGarbageWithJPEGMagic, Photos::PHAssetMediaType::image, false,
     false, Delivery::highQualityFormat, PHPhotosErrorCode::invalidResource, false},
    {"NotAnImage", writeText, Photos::PHAssetMediaType::image, false, false,
     Delivery::opportunistic, PHPhotosErrorCode::invalidResource, false},
    {"Video", writeGoodJPEG, Photos::PHAssetMediaType::video, false, false,
     Delivery::highQualityFormat, PHPhotosErrorCode::notSupportedForAsset, false},
    {"CloudOnlyWithoutNetwork", writeGoodJPEG, Photos::PHAssetMediaType::image, true, false,
     Delivery::highQualityFormat, PHPhotosErrorCode::networkAccessRequired, true},
    {"CloudOnlyWithNetwork", writeGoodJPEG, Photos::PHAssetMediaType::image, true, true,
     Delivery::highQualityFormat, std::nullopt, false},
    {"LocalWithoutNetwork", writeGoodJPEG, Photos::PHAssetMediaType::image, false, false,
     Delivery::opportunistic, std::nullopt, false},
};

class ImageAvailability : public ImageManagerTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImageAvailability, GivesAnImageOnlyWhenTheOriginalCanBeHad) {
    const auto& c = GetParam();
    c.prepare(original("x.jpg"));
    auto options = memoriesOptions();
    options->networkAccessAllowed = c.networkAccess;
    options->deliveryMode = c.delivery;
    const auto delivered = request(asset("x.jpg", c.type, c.cloudOnly), k800, options);
    ASSERT_EQ(delivered.calls, 1);
    // Checked before the two outcomes part, so it covers both: the flag is expected only where the
    // original is cloud-only and the network is not allowed.
    EXPECT_EQ(delivered.info.isInCloud, c.inCloud);
    if (!c.error) {
        ASSERT_TRUE(delivered.image) << delivered.info.error->localizedDescription;
        EXPECT_EQ(delivered.image->size(), (CGSize{640, 480}));
        EXPECT_FALSE(delivered.info.error);
        return;
    }
    EXPECT_EQ(delivered.image, nullptr);
    ASSERT_TRUE(delivered.info.error);
    EXPECT_EQ(delivered.info.error->domain, Photos::PHPhotosErrorDomain);
    EXPECT_EQ(delivered.info.error->code, static_cast<long>(*c.error))
        << delivered.info.error->localizedDescription;
}

INSTANTIATE_TEST_SUITE_P(Originals, ImageAvailability, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Originals that claim far more pixels than any photo in a few kilobytes, in
// a format the image manager would otherwise hand to a decoder. Each is
// refused from its header: no image, and none of the memory the claim asks
// for (each below would take at least 240 MB to decode). Beside each, a small
// file of the same making must still come through, so that a refusal is the
// size's doing and not a broken fixture's.
struct HostileCase {
    const char* name;
    void (*write)(const std::filesystem::path& original);
    std::optional<CGSize> delivered; // none: refused
};

RGB grey(int, int) {
    return {128, 128, 128};
}

// A claim of 12000 by 10000 is 120 million pixels, or 480 MB at four bytes each. The 65535 square
// claim is 4,294,836,225 pixels, beyond a signed 32-bit integer, so a size check has to multiply
// in a wider type. In the JPEG rows the file is first written at 64 by 48 and its frame size
// changed afterwards, so the claim and the little data present disagree.
const HostileCase kHostileCases[] = {
    {"GIFFrameOf120Megapixels",
     [](const auto& path) {
         PhotosTesting::writeBytes(path, PhotosTesting::gif(12000, 10000, false));
     },
     std::nullopt},
    {"GIFFrameWiderThanAnyImage",
     [](const auto& path) {
         PhotosTesting::writeBytes(path, PhotosTesting::gif(65535, 65535, false));
     },
     std::nullopt},
    {"SmallGIF",
     [](const auto& path) { PhotosTesting::writeBytes(path, PhotosTesting::gif(40, 30, true)); },
     CGSize{40, 30}},
    {"OneBitPNGOf120Megapixels",
     [](const auto& path) {
         PhotosTesting::writeBytes(path, PhotosTesting::blackPNG(12000, 10000));
     },
     std::nullopt},
    {"SmallOneBitPNG",
     [](const auto& path) { PhotosTesting::writeBytes(path, PhotosTesting::blackPNG(40, 30)); },
     CGSize{40, 30}},
    {"ProgressiveJPEGClaiming120Megapixels",
     [](const auto& path) {
         PhotosTesting::writeProgressiveJPEG(path, 64, 48, grey);
         PhotosTesting::setJPEGFrameSize(path, 12000, 10000);
     },
     std::nullopt},
    {"JPEGClaiming65500Square",
     [](const auto& path) {
         PhotosTesting::writeJPEG(path, 64, 48, grey);
         PhotosTesting::setJPEGFrameSize(path, 65500, 65500);
     },
     std::nullopt},
    {"SmallProgressiveJPEG",
     [](const auto& path) { PhotosTesting::writeProgressiveJPEG(path, 64, 48, grey); },
     CGSize{64, 48}},
    // libvips marks its PPM loader untrusted; started as it is for the share,
    // it keeps that loader off for the library's originals too.
    {"PortablePixmap",
     [](const auto& path) {
         std::ofstream(path, std::ios::binary) << "P6\n40 30\n255\n"
                                               << std::string(40 * 30 * 3, 'A');
     },
     std::nullopt},
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// The process's high-water mark, which Linux reports in KiB. It does not fall when memory is
// freed, so a large buffer released before the request returns still shows.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostileOriginal : public ImageManagerTest,
                        public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileOriginal, IsRefusedFromItsHeader) {
    const auto& c = GetParam();
    // The name has no extension, so it gives no hint of the format, and the small files can be
    // delivered only by recognising their contents.
    c.write(original("x"));
    // Taken after the original is written, so that memory used in making the file is not charged
    // to the request.
    const long peakBefore = peakResidentKiB();
    const auto delivered = request(asset("x"), k800);
    ASSERT_EQ(delivered.calls, 1);
    if (c.delivered) {
        ASSERT_TRUE(delivered.image) << delivered.info.error->localizedDescription;
        EXPECT_EQ(delivered.image->size(), *c.delivered);
        return;
    }
    EXPECT_EQ(delivered.image, nullptr);
    ASSERT_TRUE(delivered.info.error);
    EXPECT_EQ(delivered.info.error->code, static_cast<long>(PHPhotosErrorCode::invalidResource))
        << delivered.info.error->localizedDescription;
    // The bound of 64 MiB leaves room for ordinary allocations, yet lies well below what decoding
    // any of the large claims would need.
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024) << "KiB more at the peak";
}

INSTANTIATE_TEST_SUITE_P(Originals, HostileOriginal, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageManagerTest, SynchronousRequestsAnswerOnTheCallingThreadBeforeReturning) {
    writeGoodJPEG(original("x.jpg"));
    bool answered = false;
    // A default id belongs to no running thread, so the comparison below also fails if the handler
    // never ran.
    std::thread::id answeredOn;
    const auto id = PHImageManager::defaultManager()->requestImageForAsset(
        asset("x.jpg"), k800, kFill, memoriesOptions(),
        [&](std::shared_ptr<UIImage> image, const PHImageResultInfo& info) {
            answered = image != nullptr;
            answeredOn = std::this_thread::get_id();
            EXPECT_NE(info.requestID, Photos::PHInvalidImageRequestID);
        });
    EXPECT_TRUE(answered);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_NE(id, Photos::PHInvalidImageRequestID);
}

TEST_F(ImageManagerTest, AsynchronousRequestsAnswerOnTheMainQueueOrSayTheyWereCancelled) {
    writeGoodJPEG(original("x.jpg"));
    auto options = memoriesOptions();
    // The handler now runs after the call returns, so the request goes straight to the manager,
    // and the answers are kept in a vector that outlives the main queue run below.
    options->synchronous = false;
    const auto manager = PHImageManager::make();
    std::vector<std::pair<Photos::PHImageRequestID, Delivered>> answers;
    // Takes the address of the id because the id is known only once the request call has returned,
    // while the handler has to be passed in before that. The handler reads it when it runs. The
    // vector needs no lock, since the handlers are expected on the main thread, which also runs
    // this test.
    const auto record = [&](Photos::PHImageRequestID* id) {
        return [&answers, id](std::shared_ptr<UIImage> image, const PHImageResultInfo& info) {
            EXPECT_TRUE(Dispatch::isMainThread());
            answers.push_back({*id, Delivered{std::move(image), info, 1}});
        };
    };
    Photos::PHImageRequestID kept = 0, cancelled = 0;
    kept = manager->requestImageForAsset(asset("x.jpg"), k800, kFill, options, record(&kept));
    cancelled =
        manager->requestImageForAsset(asset("x.jpg"), k800, kFill, options, record(&cancelled));
    manager->cancelImageRequest(cancelled);
    // Even the cancelled request has not answered yet: handlers wait for the main queue, which
    // this thread has not run since the requests were made.
    EXPECT_TRUE(answers.empty());
    // Both answers are awaited, since a cancelled request still calls its handler, with the
    // cancelled flag set and no image.
    Dispatch::runMainQueueUntil([&] { return answers.size() == 2; });
    ASSERT_EQ(answers.size(), 2u);
    // Answers are told apart by id, so the test does not depend on the order in which they arrive.
    // Both requests name the same file, so this also shows that cancelling one leaves the other
    // alone.
    for (const auto& [id, delivered] : answers) {
        EXPECT_EQ(delivered.info.requestID, id);
        EXPECT_EQ(delivered.info.cancelled, id == cancelled);
        EXPECT_EQ(delivered.image != nullptr, id == kept);
    }
}

} // namespace
