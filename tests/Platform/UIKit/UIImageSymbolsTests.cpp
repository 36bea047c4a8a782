// System symbol images: found by name, sized in points, painted black on
// clear, with the holes of their drawings left clear.

#include <UIKit/SymbolSize.h>
#include <UIKit/UIImage.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace UIKit {
namespace {

// Renders the system symbols through UIImage and inspects the bitmaps. One test checks size, scale
// and ink for each name in kSymbols, one checks that unknown names and plain pixel images are not
// symbols, and one samples single pixels to see that cut-outs stay clear. Sizes are in points and
// bitmaps are three pixels to the point, so each check converts between the two.
const char* const kSymbols[] = {"chevron.right", "lock.fill", "photo.on.rectangle.angled",
                                "checkmark.circle.fill", "checkmark"};

TEST(UIImageSymbolsTest, EachSymbolIsAnImageOfItsSizeAndName) {
    for (const char* name : kSymbols) {
        SCOPED_TRACE(name);
        const auto image = UIImage::systemImageNamed(name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->symbolName(), name);
        EXPECT_EQ(image->size(), *symbolSizeNamed(name));
        EXPECT_GT(image->size().width, 0);
        EXPECT_GT(image->size().height, 0);
        EXPECT_EQ(image->scale(), 3);

        const auto pixels = image->decodedRGBAPixels();
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->width, std::lround(image->size().width * 3));
        EXPECT_EQ(pixels->height, std::lround(image->size().height * 3));
        std::size_t opaque = 0;
        std::size_t clear = 0;
        for (std::size_t i = 0; i < pixels->rgba.size(); i += 4) {
            const std::uint8_t alpha = pixels->rgba[i + 3];
            // Each comparison adds 0 or 1, and partly covered edge pixels fall into neither count.
            opaque += alpha == 255;
            clear += alpha == 0;
            // Edge pixels with partial alpha must be black too; only the colour bytes of fully
            // clear pixels are left unchecked.
            if (alpha > 0) {
                EXPECT_EQ(pixels->rgba[i], 0);
                EXPECT_EQ(pixels->rgba[i + 1], 0);
                EXPECT_EQ(pixels->rgba[i + 2], 0);
            }
        }
        const std::size_t total = pixels->rgba.size() / 4;
        // Ink, and room around it; a filled box or an empty one is wrong.
        EXPECT_GT(opaque, total / 10);
        EXPECT_GT(clear, total / 10);
    }
}

TEST(UIImageSymbolsTest, OtherNamesAndOtherImagesAreNoSymbols) {
    for (const char* name : {"", "chevron.left", "lock", "photo"})
        EXPECT_EQ(UIImage::systemImageNamed(name), nullptr) << name;
    const auto pixels = UIImage::imageWithPixels(1, 1, {0, 0, 0, 255});
    ASSERT_NE(pixels, nullptr);
    EXPECT_FALSE(pixels->symbolName().has_value());
}

// One sample point of a symbol and whether the drawing covers it. where only labels a failure.
struct PixelCase {
    const char* symbol;
    const char* where;
    CGPoint point; // in points
    bool inked;
};

TEST(UIImageSymbolsTest, HolesInTheDrawingsAreClear) {
    const PixelCase cases[] = {
        {"checkmark.circle.fill", "the disc above the check", {10, 3}, true},
        {"checkmark.circle.fill", "the check's corner, cut out", {8.7, 13.2}, false},
        {"checkmark.circle.fill", "outside the disc, in a corner", {0.6, 0.6}, false},
        {"lock.fill", "the body", {7, 14}, true},
        {"lock.fill", "inside the shackle", {7, 4.5}, false},
        {"lock.fill", "the shackle's top", {7, 1.8}, true},
        {"photo.on.rectangle.angled", "the front frame", {0.8, 11}, true},
        {"photo.on.rectangle.angled", "the window", {4.5, 8}, false},
        {"photo.on.rectangle.angled", "the mountain", {7.6, 13.5}, true},
        {"chevron.right", "its point", {7.6, 8.5}, true},
        {"chevron.right", "inside the angle", {2.5, 8.5}, false},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + ": " + c.where);
        const auto image = UIImage::systemImageNamed(c.symbol);
        ASSERT_NE(image, nullptr);
        const auto pixels = image->decodedRGBAPixels();
        ASSERT_TRUE(pixels.has_value());
        // Truncation picks the pixel that contains the point: {8.7, 13.2} becomes 26.1 and 39.6,
        // so pixel (26, 39).
        const int x = static_cast<int>(c.point.x * 3);
        const int y = static_cast<int>(c.point.y * 3);
        // Rows are packed without padding at four bytes a pixel, and the alpha is the fourth byte.
        const std::uint8_t alpha =
            pixels->rgba[(static_cast<std::size_t>(y) * pixels->width + x) * 4 + 3];
        // The match is exact, so a new case needs a point whose pixel lies wholly inside or wholly
        // outside the ink, away from smoothed edges.
        EXPECT_EQ(alpha, c.inked ? 255 : 0);
    }
}

} // namespace
} // namespace UIKit
