// The pieces behind the image manager, each checked on its own: EXIF
// reading, the decoder's choice of reduction, the area average.

#include "AreaResampler.h"
#include "ImageFixtures.h"
#include "ImageGeometry.h"

#include <Photos/ExifMetadata.h>
#include <gtest/gtest.h>

using Photos::AreaResampler;
using Photos::ExifMetadata;
using Photos::ImageGeometry;
using Photos::PixelSize;

namespace {

// Writes a block with exifBlock and parses it back. A missing orientation and the out-of-range 9
// must both read as 1, and an all-zero date must read as no date.
TEST(ExifMetadata, ReadsOrientationAndTheOriginalDateWithItsOffset) {
    struct Case {
        PhotosTesting::Exif written;
        int orientation;
        std::optional<std::string> date;
        std::optional<std::string> offset;
    };
    const Case cases[] = {
        {{6, "2019:06:12 18:30:05", "+03:00"}, 6, "2019:06:12 18:30:05", "+03:00"},
        {{{}, "2019:06:12 18:30:05", {}}, 1, "2019:06:12 18:30:05", std::nullopt},
        {{8, {}, {}}, 8, std::nullopt, std::nullopt},
        {{9, {}, {}}, 1, std::nullopt, std::nullopt},
        {{3, "0000:00:00 00:00:00", {}}, 3, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto block = PhotosTesting::exifBlock(c.written);
        const auto parsed = ExifMetadata::parse(block.data(), block.size());
        // Stops the test here on failure, since the checks below dereference parsed.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->orientation, c.orientation);
        EXPECT_EQ(parsed->dateTimeOriginal, c.date);
        EXPECT_EQ(parsed->offsetTimeOriginal, c.offset);
    }
    const std::string garbage = "Exif\0\0 this is no TIFF structure at all";
    EXPECT_FALSE(
        ExifMetadata::parse(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()));
    EXPECT_FALSE(ExifMetadata::parse(nullptr, 0));
}

TEST(ImageGeometry, PicksTheSmallestReductionThatStillCovers) {
    struct Case {
        PixelSize stored, wanted;
        // Eighths of the stored size, from 1 to 8.
        int numerator;
    };
    // Sizes round up after scaling. For 2000 x 1500, 4/8 gives a width of 1000, short of 1067, so
    // 5/8 is needed. For 500 x 375, 1/8 of 4000 x 3000 fits exactly, and an exact fit counts as
    // covering.
    const Case cases[] = {
        {{4000, 3000}, {1067, 800}, 3}, // 1500 x 1125; 2/8 would give 1000 x 750
        {{2000, 1500}, {1067, 800}, 5}, // 1250 x 938
        {{4000, 3000}, {500, 375}, 1},  {{4000, 3000}, {4000, 3000}, 8},
        {{1001, 1001}, {126, 126}, 1}, // 1/8 gives ceil(125.1) = 126: covers
        {{1001, 1001}, {127, 127}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageGeometry::jpegScaleNumerator(c.stored, c.wanted), c.numerator)
            << c.stored.width << "x" << c.stored.height << " to " << c.wanted.width;
    }
    EXPECT_EQ(ImageGeometry::scaledByEighths({1001, 1001}, 1), (PixelSize{126, 126}));
}

TEST(AreaResampler, AveragesTheAreaEachPixelCovers) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> source; // one row of grey values
        int width;
        std::vector<std::uint8_t> expected;
    };
    // Halving gives (200 + 255) / 2 = 227.5, rounded up to 228. From 3 to 2, the first pixel is (0
    // + 90 / 2) / 1.5 = 30 and the second (90 / 2 + 180) / 1.5 = 150.
    const Case cases[] = {
        {"HalvingAveragesPairs", {0, 100, 200, 255}, 2, {50, 228}},
        // 3 to 2: each output covers one and a half pixels.
        {"FractionsWeighByTheirShare", {0, 90, 180}, 2, {30, 150}},
        {"SameSizeCopies", {7, 8, 9}, 3, {7, 8, 9}},
        {"FlatStaysExactlyFlat", {255, 255, 255, 255, 255, 255, 255}, 3, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        // Runs the same values along both axes, so an error in just one direction shows. Two equal
        // rows averaged into one leave the values unchanged.
        const int sourceWidth = static_cast<int>(c.source.size());
        // The same row twice, across; and the transposed column, down.
        AreaResampler across(sourceWidth, 2, c.width, 1);
        AreaResampler down(1, sourceWidth, 1, c.width);
        std::vector<std::uint8_t> row;
        // Widens each grey value to an opaque four-byte pixel. The checks read the first channel
        // and the alpha.
        for (const auto value : c.source)
            row.insert(row.end(), {value, value, value, 255});
        across.pushRow(row.data());
        across.pushRow(row.data());
        // Each pixel of the row serves as a whole one-pixel-wide row, so this pushes as many rows
        // as down was told to expect.
        for (int i = 0; i < sourceWidth; ++i)
            down.pushRow(row.data() + i * 4);
        const auto wide = across.finish();
        const auto tall = down.finish();
        // The sizes are asserted first because the loop below indexes the pixels by the expected
        // width.
        ASSERT_EQ(wide.pixels.size(), static_cast<std::size_t>(c.width) * 4) << c.name;
        ASSERT_EQ(tall.pixels.size(), static_cast<std::size_t>(c.width) * 4) << c.name;
        for (int i = 0; i < c.width; ++i) {
            EXPECT_EQ(wide.pixels[i * 4], c.expected[i]) << c.name << " across " << i;
            EXPECT_EQ(tall.pixels[i * 4], c.expected[i]) << c.name << " down " << i;
            EXPECT_EQ(wide.pixels[i * 4 + 3], 255) << c.name;
        }
    }
}

} // namespace
