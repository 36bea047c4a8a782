// Where the island's presentations put their views: fixed frames and plain
// colours, so that the expected places follow from the island's sizes alone.

#include <SwiftUI/SwiftUI.h>
#include <SwiftUI/ViewRenderer.h>
#include <WidgetKit/PresentationRenderer.h>
#include <gtest/gtest.h>
#include <string>

using namespace SwiftUI;
using WidgetKit::DynamicIslandExpandedRegion;
using WidgetKit::DynamicIslandExpandedRegionPosition;
using WidgetKit::PresentationRenderer;

namespace {

// Width of the strip in the middle of the compact island that must stay black.
constexpr CGFloat kSensor = 126;
// With the sensor, the widest compact island is 2 * 52.33 + 126 = 230.66 points.
constexpr CGFloat kSide = 52.33; // one compact side at its widest
// Space kept between a view and the outer end of the island; the width also counts it on the
// sensor side.
constexpr CGFloat kInset = 12;

// True when the pixel at this point is opaque and each channel lies within 0.02 of the expected
// colour, about 5 steps of 255. A point that yields no pixel counts as false, so a probe outside
// the picture fails its check.
bool shows(const ViewRenderer& picture, Color color, CGFloat x, CGFloat y) {
    const auto pixel = picture.pixelAt({x, y});
    // Resolved for the dark scheme, since a named colour can have different values in light and
    // dark.
    const auto expected = ViewRenderer::resolve(color, ColorScheme::dark);
    return pixel && std::abs(pixel->red - expected.red) < 0.02 &&
           std::abs(pixel->green - expected.green) < 0.02 &&
           std::abs(pixel->blue - expected.blue) < 0.02 && pixel->alpha > 0.98;
}

} // namespace

TEST(PresentationRendererCompact, GrowsWithItsViewsUpToTheIslandsWidestSize) {
    struct CompactCase {
        const char* name;
        View trailing;
        CGFloat width;
    };
    // Both sides get the width of the wider one. The first case needs 20 + 24 = 44 on the trailing
    // side against 10 + 24 = 34 on the leading one, so the width is 2 * 44 + 126 = 214. In the
    // second, 28.33 + 24 just reaches 52.33; the last two ask for more and stay at 230.66.
    const CompactCase cases[] = {
        {"a narrow view", Color::blue.frame({.width = 20, .height = 10}),
         2 * (20 + 2 * kInset) + kSensor},
        {"a view as wide as a side holds",
         Color::blue.frame({.width = kSide - 2 * kInset, .height = 10}), 2 * kSide + kSensor},
        {"a view too wide for a side", Color::blue.frame({.width = 300, .height = 10}),
         2 * kSide + kSensor},
        {"a line too long for a side", Text("9223372036854775807s"), 2 * kSide + kSensor},
    };
    const View leading = Color::red.frame({.width = 10, .height = 10});
    for (const CompactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = PresentationRenderer::compact(leading, c.trailing, 1);
        ASSERT_TRUE(made.ok());
        const ViewRenderer& picture = made.value();
        EXPECT_DOUBLE_EQ(picture.size().width, c.width);
        EXPECT_DOUBLE_EQ(picture.size().height, 37);
        // The leading view at its inset, the sensor's area left black
        // whatever the trailing view holds.
        EXPECT_TRUE(shows(picture, Color::red, kInset + 5, 18.5));
        // For the 214-point island the strip starts at 44 and the probes run up to 169, one point
        // apart, at half the height of 37.
        const CGFloat sensorStart = (c.width - kSensor) / 2;
        for (CGFloat x = sensorStart; x < sensorStart + kSensor; x += 1)
            ASSERT_TRUE(shows(picture, Color::black, x, 18.5)) << x;
    }
}

TEST(PresentationRendererCompact, AWideViewTakesTheGapBesideTheSensorBeforeItIsCut) {
    // The island is at its widest, 230.66, so the trailing view's outer edge lies at 218.66.
    const CGFloat width = 2 * kSide + kSensor;
    const CGFloat end = width - kInset;
    struct WideCase {
        const char* name;
        CGFloat viewWidth;
        CGFloat shownFrom; // where the view's colour starts
    };
    // Within its insets a side leaves 28.33 points. A 36-point view starts at 182.66, using part
    // of the gap after the sensor's edge at 178.33. The 300-point view is cut at that edge,
    // leaving 40.33 points visible.
    const WideCase cases[] = {
        {"wider than the inset leaves, narrower than the side", 36, end - 36},
        {"wider than the side: cut at the sensor", 300, kSide + kSensor},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = PresentationRenderer::compact(
            Color::red.frame({.width = 10, .height = 10}),
            Color::blue.frame({.width = c.viewWidth, .height = 10}), 1);
        ASSERT_TRUE(made.ok());
        const ViewRenderer& picture = made.value();
        EXPECT_DOUBLE_EQ(picture.size().width, width);
        // Probing one point to either side of the expected edge pins it without landing on a
        // blended pixel.
        EXPECT_TRUE(shows(picture, Color::black, c.shownFrom - 1, 18.5));
        EXPECT_TRUE(shows(picture, Color::blue, c.shownFrom + 1, 18.5));
        EXPECT_TRUE(shows(picture, Color::blue, end - 1, 18.5));
        // The outer inset stays black even when the view is too wide; only the gap beside the
        // sensor is given up.
        EXPECT_TRUE(shows(picture, Color::black, end + 1, 18.5));
    }
}

TEST(PresentationRendererExpanded, TheTopRowIsSharedByWhatTheRegionsHold) {
    // The top row runs from 20 to 351; the leading region holds a 24-point
    // square, so a trailing region may have all but 24 + 8 points of it.
    struct RowCase {
        const char* name;
        View trailing;
        CGFloat trailingStart;
    };
    // The first view is capped at 200 points and sits against the right edge, starting at 151. The
    // second has no width limit and fills what is left: from 52 to 351, or 299 points.
    const RowCase cases[] = {
        {"a trailing view that fits", Color::blue.frame({.height = 20}).frame({.maxWidth = 200}),
         351 - 200},
        {"a trailing view that takes all it is given", Color::blue.frame({.height = 20}),
         20 + 24 + 8},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetKit::DynamicIslandExpandedContent regions = {
            DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition::leading,
                                        Color::red.frame({.width = 24, .height = 24})),
            DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition::trailing, c.trailing),
        };
        const auto made = PresentationRenderer::expanded(regions, 1);
        ASSERT_TRUE(made.ok());
        const ViewRenderer& picture = made.value();
        // The row is the island's height, 37 points, under a 14-point inset.
        const CGFloat y = 14 + 37.0 / 2;
        // The two red probes show that the leading square keeps its full 24 points even when the
        // trailing view takes all it can.
        EXPECT_TRUE(shows(picture, Color::red, 20 + 1, y));
        EXPECT_TRUE(shows(picture, Color::red, 20 + 23, y));
        EXPECT_TRUE(shows(picture, Color::black, c.trailingStart - 1, y));
        EXPECT_TRUE(shows(picture, Color::blue, c.trailingStart + 1, y));
        // Blue just inside 351 and black just outside it show that the trailing view ends at the
        // row's edge in both cases.
        EXPECT_TRUE(shows(picture, Color::blue, 351 - 1, y));
        EXPECT_TRUE(shows(picture, Color::black, 351 + 1, y));
    }
}
