// The canvas's own rules, which the renderers rely on but do not show apart:
// where each content mode puts content in bounds away from the origin, and
// which corners of a rounded rectangle are cut, with radii held to half the
// shorter side.

#include <Graphics/Canvas.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace Graphics {
namespace {

struct PlacementCase {
    const char* name;
    Size content;
    Canvas::ContentMode mode;
    Rect expected;
};

class PlacedContentTest : public testing::TestWithParam<PlacementCase> {};

// Bounds 200 x 100 at (10, 20).
constexpr Rect kBounds{{10, 20}, {200, 100}};

TEST_P(PlacedContentTest, PutsContentWhereTheModeSays) {
    const PlacementCase& c = GetParam();
    const Rect placed = Canvas::placedContent(c.content, kBounds, c.mode);
    EXPECT_DOUBLE_EQ(placed.origin.x, c.expected.origin.x);
    EXPECT_DOUBLE_EQ(placed.origin.y, c.expected.origin.y);
    EXPECT_DOUBLE_EQ(placed.size.width, c.expected.size.width);
    EXPECT_DOUBLE_EQ(placed.size.height, c.expected.size.height);
}

using Mode = Canvas::ContentMode;

INSTANTIATE_TEST_SUITE_P(
    Modes, PlacedContentTest,
    testing::Values(
        // Stretched over the bounds, whatever its aspect.
        PlacementCase{"FillStretches", {50, 50}, Mode::scaleToFill, {{10, 20}, {200, 100}}},
        // Square content: the height limits a fit, the width a fill.
        PlacementCase{"FitSquareByHeight", {50, 50}, Mode::scaleAspectFit, {{60, 20}, {100, 100}}},
        PlacementCase{
            "FillSquareByWidth", {50, 50}, Mode::scaleAspectFill, {{10, -30}, {200, 200}}},
        // Content four times as wide as tall: the width limits a fit, the
        // height a fill.
        PlacementCase{"FitWideByWidth", {400, 100}, Mode::scaleAspectFit, {{10, 45}, {200, 50}}},
        PlacementCase{
            "FillWideByHeight", {400, 100}, Mode::scaleAspectFill, {{-90, 20}, {400, 100}}},
        // Its own size, centred, even where it is larger than the bounds.
        PlacementCase{"CenterSmaller", {40, 30}, Mode::center, {{90, 55}, {40, 30}}},
        PlacementCase{"CenterLarger", {300, 150}, Mode::center, {{-40, -5}, {300, 150}}},
        // Content without an area has nothing to keep the aspect of.
        PlacementCase{"FitEmptyTakesBounds", {0, 30}, Mode::scaleAspectFit, {{10, 20}, {200, 100}}},
        PlacementCase{"CenterEmptyTakesBounds", {40, 0}, Mode::center, {{10, 20}, {200, 100}}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The alpha of the pixel at (x, y).
std::uint8_t alphaAt(Canvas& canvas, int x, int y) {
    canvas.flush();
    std::uint32_t word = 0;
    std::memcpy(&word, canvas.data() + static_cast<std::size_t>(y) * canvas.stride() + x * 4, 4);
    return static_cast<std::uint8_t>(word >> 24);
}

struct CornersCase {
    const char* name;
    Canvas::CornerRadii radii;
    // Whether each corner pixel (top-left, top-right, bottom-right,
    // bottom-left) is cut away.
    bool cut[4];
};

class RoundedRectTest : public testing::TestWithParam<CornersCase> {};

// A 40 x 20 pixel rectangle filled opaque; a corner of radius 4 or more leaves
// its outermost pixel clear, a sharp one fills it.
TEST_P(RoundedRectTest, CutsTheCornersGivenARadius) {
    const CornersCase& c = GetParam();
    Canvas canvas = Canvas::withSize(40, 20);
    ASSERT_EQ(canvas.status(), CAIRO_STATUS_SUCCESS);
    canvas.fillRoundedRect({{0, 0}, {40, 20}}, c.radii, {0, 0, 0, 1});
    const int corners[4][2] = {{0, 0}, {39, 0}, {39, 19}, {0, 19}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(alphaAt(canvas, corners[i][0], corners[i][1]), c.cut[i] ? 0 : 255)
            << "corner " << i;
    // The middle of each long side is always drawn.
    EXPECT_EQ(alphaAt(canvas, 20, 0), 255);
    EXPECT_EQ(alphaAt(canvas, 20, 19), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RoundedRectTest,
    testing::Values(CornersCase{"Sharp", {0, 0, 0, 0}, {false, false, false, false}},
                    CornersCase{"All", Canvas::CornerRadii::all(6), {true, true, true, true}},
                    CornersCase{"TopOnly", {6, 6, 0, 0}, {true, true, false, false}},
                    CornersCase{"BottomLeftOnly", {0, 0, 0, 6}, {false, false, false, true}},
                    // Far above half the height: held to 10, a capsule whose
                    // straight sides still reach the middle of each long side.
                    CornersCase{"HeldToHalfTheHeight",
                                Canvas::CornerRadii::all(1000),
                                {true, true, true, true}},
                    // A radius below zero is a sharp corner.
                    CornersCase{"NegativeIsSharp", {-5, 6, -5, 6}, {false, true, false, true}}),
    [](const testing::TestParamInfo<CornersCase>& info) { return info.param.name; });

// A capsule's ends are half circles: the radius is held at exactly half the
// height, 10, so the top row is straight from x = 10 to 30 and the curves
// leave it clear within a few pixels of either end.
TEST(RoundedRectTest, HeldRadiusMakesHalfCircleEnds) {
    Canvas canvas = Canvas::withSize(40, 20);
    ASSERT_EQ(canvas.status(), CAIRO_STATUS_SUCCESS);
    canvas.fillRoundedRect({{0, 0}, {40, 20}}, Canvas::CornerRadii::all(1000), {0, 0, 0, 1});
    // At x = 3 the curve is at y = 10 - sqrt(100 - 49), below the top row.
    EXPECT_EQ(alphaAt(canvas, 2, 0), 0);
    EXPECT_EQ(alphaAt(canvas, 12, 0), 255);
    EXPECT_EQ(alphaAt(canvas, 29, 0), 255);
    EXPECT_EQ(alphaAt(canvas, 37, 0), 0);
}

} // namespace
} // namespace Graphics
