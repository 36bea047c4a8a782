// Straight RGBA becomes the words Cairo draws from: alpha in the top byte,
// then red, green and blue, each multiplied by alpha and rounded to the
// nearest.

#include <Graphics/ArgbPixels.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace Graphics {
namespace {

struct PixelCase {
    const char* name;
    std::uint8_t rgba[4];
    std::uint32_t word;
};

class ArgbPixelsTest : public testing::TestWithParam<PixelCase> {};

TEST_P(ArgbPixelsTest, PremultipliesIntoOneWord) {
    const PixelCase& c = GetParam();
    const ArgbPixels pixels = ArgbPixels::fromRGBA(c.rgba, 1, 1);
    ASSERT_EQ(pixels.width, 1);
    ASSERT_EQ(pixels.height, 1);
    ASSERT_GE(pixels.bytes.size(), 4u);
    std::uint32_t word = 0;
    std::memcpy(&word, pixels.bytes.data(), 4);
    EXPECT_EQ(word, c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, ArgbPixelsTest,
    testing::Values(PixelCase{"OpaqueKeepsItsChannels", {0x12, 0x34, 0x56, 0xff}, 0xff123456},
                    PixelCase{"ClearIsZero", {0xff, 0xff, 0xff, 0x00}, 0x00000000},
                    // 255 x 128 / 255 = 128, 128 x 128 / 255 = 64.25, 1 x 128 /
                    // 255 = 0.50 (rounds up).
                    PixelCase{"HalfRoundsToNearest", {0xff, 0x80, 0x01, 0x80}, 0x80804001},
                    // 200 x 51 / 255 = 40, 100 x 51 / 255 = 20, 3 x 51 / 255 = 0.6.
                    PixelCase{"FifthScalesEachChannel", {200, 100, 3, 51}, 0x33281401}),
    [](const testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// Rows keep their place when Cairo pads them: 3 pixels is 12 bytes, a row of
// 5 is 20; the second row starts a stride in.
TEST(ArgbPixelsRowsTest, SecondRowStartsAStrideIn) {
    std::vector<std::uint8_t> rgba(5 * 2 * 4, 0);
    for (int column = 0; column < 5; ++column)
        rgba[(5 + column) * 4 + 3] = 0xff; // the second row opaque black
    const ArgbPixels pixels = ArgbPixels::fromRGBA(rgba, 5, 2);
    ASSERT_EQ(pixels.width, 5);
    ASSERT_GE(pixels.stride, 20);
    for (int column = 0; column < 5; ++column) {
        std::uint32_t first = 1;
        std::uint32_t second = 0;
        std::memcpy(&first, pixels.bytes.data() + column * 4, 4);
        std::memcpy(&second, pixels.bytes.data() + pixels.stride + column * 4, 4);
        EXPECT_EQ(first, 0u) << column;
        EXPECT_EQ(second, 0xff000000u) << column;
    }
}

TEST(ArgbPixelsRowsTest, TooFewBytesGiveNoPixels) {
    const std::vector<std::uint8_t> rgba(2 * 2 * 4 - 1, 0xff);
    EXPECT_TRUE(ArgbPixels::fromRGBA(rgba, 2, 2).empty());
    EXPECT_TRUE(ArgbPixels::fromRGBA(rgba, 0, 2).empty());
}

} // namespace
} // namespace Graphics
