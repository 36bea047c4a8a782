// Laying views out as SwiftUI does and drawing them: sizes against UIKit's
// own measurements, and pixels read at points the layout decides.

#include <SwiftUI/SwiftUI.h>
#include <SwiftUI/ViewRenderer.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/SymbolSize.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace SwiftUI;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::RGBA;

namespace {

// The scale is in pixels per point, so at the default of 2 a step of half a point moves by one
// pixel. Nothing is painted yet, and tests rely on untouched pixels reading as transparent.
ViewRenderer canvas(CGSize size, CGFloat scale = 2) {
    auto made = ViewRenderer::make(size, scale);
    EXPECT_TRUE(made.ok());
    return std::move(made).value();
}

// Takes a position in points, not pixels. A position without a pixel fails the test with its
// coordinates and gives back a default colour, so the caller's comparison can still run.
RGBA at(const ViewRenderer& renderer, CGFloat x, CGFloat y) {
    const auto pixel = renderer.pixelAt({x, y});
    EXPECT_TRUE(pixel.has_value()) << x << "," << y;
    return pixel.value_or(RGBA{});
}

// Compares channel by channel, alpha included, so a colour that is right but half transparent
// fails too.
void expectNear(const RGBA& actual, const RGBA& expected, double tolerance,
                const std::string& where) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << where;
    EXPECT_NEAR(actual.green, expected.green, tolerance) << where;
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << where;
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << where;
}

// System colours differ between light and dark, so the expected value is resolved for the same
// appearance that the view is drawn in.
RGBA system(UIKit::UIColor color, ColorScheme scheme) {
    return color.resolved(scheme == ColorScheme::dark ? UIKit::UIUserInterfaceStyle::dark
                                                      : UIKit::UIUserInterfaceStyle::light);
}

// A photo whose left half is red and right half blue.
std::shared_ptr<UIKit::UIImage> halves(int width, int height) {
    // Filling with 255 makes the photo opaque, which is why the loop below sets the three colour
    // channels and leaves alpha alone. The cast widens the product before it is multiplied out.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The halving is in whole pixels, so an odd width gives the extra column to blue: of 5
            // columns, 0 and 1 are red and 2 to 4 are blue.
            p[0] = x < width / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < width / 2 ? 0 : 255;
        }
    return UIKit::UIImage::imageWithPixels(width, height, std::move(rgba));
}

// The font of the texts that set none, so measurements made with it can stand as their expected
// sizes.
const UIKit::UIFont kBody = UIKit::UIFont::systemFontOfSize(17);

} // namespace

// Asks for sizes without drawing. An empty proposal leaves both dimensions open, which brings out
// a view's ideal size, while a proposal with one dimension shows what the view does with an offer.
TEST(ViewRendererLayout, ViewsChooseTheirSizeFromWhatIsProposed) {
    const CGSize hello = UIKit::sizeOfText("Hello", kBody);
    const CGFloat line = UIKit::sizeOfText("A", kBody).height;
    struct Case {
        const char* name;
        View view;
        ProposedViewSize proposal;
        CGSize expected;
    };
    // Padding counts on both sides, so 10 adds 20 and a horizontal 12 adds 24 to the width alone.
    // An unbounded maximum width stretches to the 300 offered but leaves the height to the text.
    // The spacer's row is 200 wide because the spacer takes 200 - 20 - 30 = 150, yet 5 high, as
    // tall as its tallest child and not the 40 offered. With no offer the spacer falls back to its
    // minimum, between two default gaps.
    const Case cases[] = {
        {"text at its ideal size", Text("Hello"), {}, hello},
        {"padding adds to the text",
         Text("Hello").padding(10),
         {},
         {hello.width + 20, hello.height + 20}},
        {"padding on two edges",
         Text("Hello").padding(Edge::Set::horizontal, 12),
         {},
         {hello.width + 24, hello.height}},
        {"a colour takes the offer", Color::red, {100, 50}, {100, 50}},
        {"a colour offered nothing", Color::red, {}, {10, 10}},
        {"an unbounded frame takes the offer",
         Text("Hello").frame({.maxWidth = infinity}),
         {300, 80},
         {300, hello.height}},
        {"an unbounded frame offered nothing hugs",
         Text("Hello").frame({.maxWidth = infinity}),
         {},
         hello},
        {"a fixed frame", Color::red.frame({.width = 20, .height = 30}), {300, 300}, {20, 30}},
        {"a spacer fills the row",
         HStack(VerticalAlignment::center, 0,
                {Color::red.frame({.width = 20, .height = 5}), Spacer(),
                 Color::blue.frame({.width = 30, .height = 5})}),
         {200, 40},
         {200, 5}},
        {"a spacer offered nothing keeps its minimum",
         HStack({Color::red.frame({.width = 20, .height = 5}), Spacer(),
                 Color::blue.frame({.width = 30, .height = 5})}),
         {},
         {20 + kDefaultStackSpacing + kDefaultSpacerMinLength + kDefaultStackSpacing + 30, 5}},
        {"a stack's default spacing",
         VStack({Color::red.frame({.width = 10, .height = 10}),
                 Color::red.frame({.width = 10, .height = 10})}),
         {},
         {10, 20 + kDefaultStackSpacing}},
        {"one line, cut to the offer",
         Text("A rather long style name indeed").lineLimit(1),
         {60, std::nullopt},
         {60, line}},
    };
    for (const Case& c : cases) {
        // Both dimensions are compared to within a few units in the last place, so the layout may
        // not round sizes to whole points or pixels.
        const CGSize size = ViewRenderer::sizeThatFits(c.view, c.proposal);
        EXPECT_DOUBLE_EQ(size.width, c.expected.width) << c.name;
        EXPECT_DOUBLE_EQ(size.height, c.expected.height) << c.name;
    }
}

TEST(ViewRendererLayout, TheLessFlexibleChildIsSizedFirst) {
    // The text needs less than half the row; the colour takes what it leaves.
    const View row = HStack(VerticalAlignment::center, 0, {Color::red, Text("Hi")});
    ViewRenderer renderer = canvas({200, 20});
    renderer.draw(row, {{0, 0}, {200, 20}}, ColorScheme::light);
    const CGFloat textWidth = UIKit::sizeOfText("Hi", kBody).width;
    // Two points left of where the text begins. If the colour had been sized first and given an
    // equal share of 100, it would not reach this far.
    expectNear(at(renderer, 200 - textWidth - 2, 10),
               system(UIKit::UIColor::systemRedColor(), ColorScheme::light), 0.01, "the colour");
    // The colour fills the row's height, so red near the top edge would mean that it runs on under
    // the text.
    EXPECT_LT(at(renderer, 200 - textWidth / 2, 2).red, 0.5) << "not red where the text stands";
}

// The widgets' fonts: each SwiftUI weight is set in the UIKit system font of
// that weight, and that weight is a face of its own, wider than the next one
// up (a family without, say, a semibold face sets semibold as wide as bold).
TEST(ViewRendererLayout, EachFontWeightIsSetInAFaceOfItsOwn) {
    struct Case {
        const char* name;
        Font font;
        UIKit::UIFontWeight weight;
        UIKit::UIFontWeight nextHeavier;
    };
    // Each row pairs a weight with the next heavier one, which is measured at the same size for
    // comparison.
    const Case cases[] = {
        {"default weight", Font::system(13), UIKit::UIFontWeightRegular, UIKit::UIFontWeightMedium},
        {"medium", Font::system(14, Font::Weight::medium), UIKit::UIFontWeightMedium,
         UIKit::UIFontWeightSemibold},
        {"semibold", Font::system(15, Font::Weight::semibold), UIKit::UIFontWeightSemibold,
         UIKit::UIFontWeightBold},
        {"bold", Font::system(16, Font::Weight::bold), UIKit::UIFontWeightBold,
         UIKit::UIFontWeightHeavy},
    };
    // A long text adds up the small differences in width between the glyphs of neighbouring
    // weights.
    const std::string text = "Watercolour portrait, about 1 min left";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGFloat size = c.font.size();
        const CGSize set = ViewRenderer::sizeThatFits(Text(text).font(c.font), {});
        // Exact equality is meant: the view's size has to be the very measurement UIKit gives for
        // that size and weight.
        EXPECT_EQ(set, UIKit::sizeOfText(text, UIKit::UIFont::systemFontOfSize(size, c.weight)));
        // Strictly narrower than the next heavier weight. Two weights that shared one face would
        // measure the same and fail here.
        EXPECT_LT(
            set.width,
            UIKit::sizeOfText(text, UIKit::UIFont::systemFontOfSize(size, c.nextHeavier)).width);
    }
}

// The colours' frames fix the width alone, so they take the full 40 points of height. Red covers 0
// to 20, the spacer 20 to 170 and blue 170 to 200, and the three samples lie well inside those
// ranges.
TEST(ViewRendererDrawing, ASpacerPushesItsNeighboursToTheEnds) {
    const View row =
        HStack(VerticalAlignment::center, 0,
               {Color::red.frame({.width = 20}), Spacer(), Color::blue.frame({.width = 30})});
    ViewRenderer renderer = canvas({200, 40});
    renderer.draw(row, {{0, 0}, {200, 40}}, ColorScheme::light);
    expectNear(at(renderer, 10, 20), system(UIKit::UIColor::systemRedColor(), ColorScheme::light),
               0.01, "leading");
    expectNear(at(renderer, 100, 20), {0, 0, 0, 0}, 0.01, "the spacer draws nothing");
    expectNear(at(renderer, 185, 20), system(UIKit::UIColor::systemBlueColor(), ColorScheme::light),
               0.01, "trailing");
}

TEST(ViewRendererDrawing, NamedColoursFollowTheAppearance) {
    struct Case {
        Color color;
        UIKit::UIColor expected;
    };
    const Case cases[] = {{Color::primary, UIKit::UIColor::labelColor()},
                          {Color::secondary, UIKit::UIColor::secondaryLabelColor()},
                          {Color::green, UIKit::UIColor::systemGreenColor()},
                          {Color::blue, UIKit::UIColor::systemBlueColor()}};
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const Case& c : cases) {
            // A fresh canvas for each colour and appearance, because a translucent colour such as
            // the secondary label would otherwise blend with what was drawn before it. One pixel
            // per point is enough for a flat fill.
            ViewRenderer renderer = canvas({10, 10}, 1);
            renderer.draw(c.color, {{0, 0}, {10, 10}}, scheme);
            expectNear(at(renderer, 5, 5), system(c.expected, scheme), 0.01, c.expected.name());
        }
}

TEST(ViewRendererDrawing, AGradientRunsFromCornerToCorner) {
    const View gradient =
        LinearGradient(Gradient({Color(0.12, 0.13, 0.16), Color(0.05, 0.05, 0.07)}),
                       UnitPoint::topLeading, UnitPoint::bottomTrailing);
    ViewRenderer renderer = canvas({100, 100});
    renderer.draw(gradient, {{0, 0}, {100, 100}}, ColorScheme::dark);
    // At 2 pixels per point, 0.2 falls in the first pixel and 99.7 in the last of 200, so the
    // samples are the corner pixels themselves. The two colours differ by 0.07 or more in each
    // channel, far beyond the tolerance, so swapped ends would fail.
    expectNear(at(renderer, 0.2, 0.2), {0.12, 0.13, 0.16, 1}, 0.01, "top-leading");
    expectNear(at(renderer, 99.7, 99.7), {0.05, 0.05, 0.07, 1}, 0.01, "bottom-trailing");
}

TEST(ViewRendererDrawing, AFillingPhotoCoversItsContainerAndIsCutAtItsEdges) {
    // Three times as wide as the container: only its middle third shows.
    const View view = Color::clear.frame({.maxWidth = infinity, .maxHeight = infinity})
                          .containerBackground(ContainerBackgroundPlacement::widget,
                                               Image::uiImage(halves(300, 100))
                                                   .resizable()
                                                   .aspectRatio(std::nullopt, ContentMode::fill));
    ViewRenderer renderer = canvas({100, 100});
    // Set away from the canvas's edges, so that there is room around it in which a photo that is
    // not cut would show.
    const CGRect container{{25, 25}, {50, 50}};
    renderer.draw(view, container, ColorScheme::light);
    // To fill 50 by 50, the photo of 300 by 100 is scaled by a half to 150 by 50 and centred, so
    // it spans x from -25 to 125 and its halves meet at 50. These two samples lie 5 points to
    // either side of that seam.
    expectNear(at(renderer, 45, 50), {1, 0, 0, 1}, 0.02, "left of the centre");
    expectNear(at(renderer, 55, 50), {0, 0, 1, 1}, 0.02, "right of the centre");
    // The points at x 10 and 90 lie within the scaled photo's span, so they stay transparent only
    // if it is cut at the container. Those at y 10 and 90 catch a photo that is scaled too tall.
    for (const CGPoint outside :
         {CGPoint{10, 50}, CGPoint{90, 50}, CGPoint{50, 10}, CGPoint{50, 90}})
        expectNear(at(renderer, outside.x, outside.y), {0, 0, 0, 0}, 0.001, "beyond the container");
}

TEST(ViewRendererDrawing, ASymbolIsFilledInTheForegroundColourAtTheFontsSize) {
    const View lock =
        Image::systemName("lock.fill").font(Font::system(28)).foregroundColor(Color::green);
    // Dereferenced without a check, so the symbol has to exist. The size is measured at 28 points,
    // the same as the view's font.
    const CGSize size = *UIKit::symbolSizeNamed("lock.fill", 28);
    EXPECT_EQ(ViewRenderer::sizeThatFits(lock, {}), size);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        // The canvas is exactly the symbol's box, so positions can be given as fractions of its
        // size.
        ViewRenderer renderer = canvas(size);
        renderer.draw(lock, {{0, 0}, size}, scheme);
        // The lock's body fills the lower part of its box.
        expectNear(at(renderer, size.width / 2, size.height * 0.8),
                   system(UIKit::UIColor::systemGreenColor(), scheme), 0.01, "the body");
        expectNear(at(renderer, 0.5, 0.5), {0, 0, 0, 0}, 0.01, "beside the shackle");
    }
}

TEST(ViewRendererDrawing, OneLineOfTextStaysInsideItsFrame) {
    const View text =
        Text("A rather long style name indeed").lineLimit(1).foregroundColor(Color::black);
    ViewRenderer renderer = canvas({200, 40});
    renderer.draw(HStack(VerticalAlignment::top, 0, {text.frame({.width = 60}), Spacer()}),
                  {{0, 0}, {200, 40}}, ColorScheme::light);
    // Remembers whether the text was drawn at all. Without it an empty canvas would pass the check
    // for stray ink.
    bool inked = false;
    // Half a point is one pixel at this scale, so the two inner loops visit neighbouring pixels
    // and a thin stroke cannot slip between samples.
    for (CGFloat y = 0; y < 40; y += 0.5) {
        for (CGFloat x = 0; x < 60; x += 0.5)
            inked = inked || at(renderer, x, y).alpha > 0.5;
        // Starts one point past the frame's edge at 60, which leaves room for a softened edge.
        // Beyond that, any alpha at all stops the test at the first stray pixel.
        for (CGFloat x = 61; x < 200; x += 0.5)
            ASSERT_EQ(at(renderer, x, y).alpha, 0) << x << "," << y;
    }
    EXPECT_TRUE(inked);
}

TEST(ViewRendererOutput, APictureHasItsPixelSizeAndEncodesAsPNG) {
    ViewRenderer renderer = canvas({170, 170}, 3);
    // 170 points at 3 pixels per point make 510 pixels.
    EXPECT_EQ(renderer.pixelWidth(), 510);
    EXPECT_EQ(renderer.pixelHeight(), 510);
    renderer.draw(Color::white, {{0, 0}, {170, 170}}, ColorScheme::light);
    // The mask works on what is already drawn, so it has to come after the fill and before the
    // encoding.
    renderer.maskToRoundedRect({{0, 0}, {170, 170}}, 22);
    const auto png = renderer.pngData();
    ASSERT_TRUE(png.ok());
    // Decoding the data again shows that it is a readable picture. Its size comes back in pixels,
    // 510 and not 170, since the data is read without a scale.
    const auto image = UIKit::UIImage::imageWithData(png.value());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (CGSize{510, 510}));
    // With a radius of 22 the corner's arc is centred at (22, 22). This point is about 30 away
    // from there, hence outside the arc and cleared by the mask.
    expectNear(at(renderer, 0.5, 0.5), {0, 0, 0, 0}, 0.001, "outside the corner");
    expectNear(at(renderer, 85, 85), {1, 1, 1, 1}, 0.001, "inside");
}

// Covers a zero, a negative, an infinite and an overly large dimension, then a scale of zero. In
// each case the failure has to come back as a result from make, before there is a renderer to draw
// on.
TEST(ViewRendererOutput, SizesThatCannotBeDrawnAreRefused) {
    for (const CGSize size :
         {CGSize{0, 10}, CGSize{10, -1}, CGSize{infinity, 10}, CGSize{100000, 10}})
        EXPECT_FALSE(ViewRenderer::make(size).ok()) << size.width << "x" << size.height;
    EXPECT_FALSE(ViewRenderer::make({10, 10}, 0).ok());
}

TEST(ViewRendererLayout, ALineLimitedTextShowsThatItGoesOn) {
    const CGFloat line = UIKit::sizeOfText("A", kBody).height;
    const auto widthOf = [](const std::string& text) {
        return UIKit::sizeOfText(text, kBody).width;
    };
    struct Case {
        const char* name;
        std::string text;
        int lines;
        CGSize expected;
    };
    // A text cut at a line break ends in an ellipsis, and that counts towards its width, but a
    // final line feed with nothing after it hides nothing and adds none. The NUL case passes its
    // length of 8 because a plain literal would end at the NUL, and it is expected to add no
    // width. The unbroken megabyte takes the whole 200 offered. The megabyte of words is compared
    // with 24 words cut by the same rule, since no more than the start can show.
    const Case cases[] = {
        {"a line feed after the first line", "Pop\nArt", 1, {widthOf("Pop\u2026"), line}},
        {"a carriage return and line feed", "Pop\r\nArt", 1, {widthOf("Pop\u2026"), line}},
        {"a paragraph separator", "Pop\u2029Art", 1, {widthOf("Pop\u2026"), line}},
        {"a line feed with nothing after it", "Pop\n", 1, {widthOf("Pop"), line}},
        {"a NUL in the first line", std::string("Po\0p\nArt", 8), 1, {widthOf("Pop\u2026"), line}},
        {"two lines of three",
         "Oil\nPop\nArt",
         2,
         {std::max(widthOf("Oil"), widthOf("Pop\u2026")),
          UIKit::sizeOfText("Oil\nPop", kBody).height}},
        {"two lines of two",
         "Oil\nPop",
         2,
         {std::max(widthOf("Oil"), widthOf("Pop")), UIKit::sizeOfText("Oil\nPop", kBody).height}},
        {"a megabyte on one line", std::string(1 << 20, 'w'), 1, {200, line}},
        {"a megabyte of words on two lines",
         [] {
             std::string words;
             while (words.size() < (1 << 20))
                 words += "Neon ";
             return words;
         }(),
         2,
         {UIKit::sizeOfText("Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon "
                            "Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon Neon",
                            kBody, 200, 2, UIKit::NSLineBreakMode::byTruncatingTail)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Offers a width of 200 and leaves the height open, so the height comes from the number of
        // lines shown.
        const CGSize size =
            ViewRenderer::sizeThatFits(Text(c.text).lineLimit(c.lines), {200, std::nullopt});
        EXPECT_DOUBLE_EQ(size.width, c.expected.width);
        EXPECT_DOUBLE_EQ(size.height, c.expected.height);
    }
}

TEST(ViewRendererDrawing, AOneLineTextThatGoesOnEndsWithAnEllipsis) {
    const View text = Text("Pop\nArt").lineLimit(1).foregroundColor(Color::black);
    ViewRenderer renderer = canvas({200, 40});
    // The spacer takes up the rest of the row, which leaves the text at x 0, so widths measured
    // from its start are also positions on the canvas.
    renderer.draw(HStack(VerticalAlignment::top, 0, {text, Spacer()}), {{0, 0}, {200, 40}},
                  ColorScheme::light);
    const CGFloat pop = UIKit::sizeOfText("Pop", kBody).width;
    const CGFloat withEllipsis = UIKit::sizeOfText("Pop\u2026", kBody).width;
    bool inked = false;
    // Scans the strip that the ellipsis adds after "Pop". One point is left out at either end so
    // that the soft edge of the last letter is not taken for the ellipsis.
    for (CGFloat y = 0; y < 40; y += 0.5)
        for (CGFloat x = pop + 1; x < withEllipsis - 1; x += 0.5)
            inked = inked || at(renderer, x, y).alpha > 0.5;
    EXPECT_TRUE(inked) << "nothing after \"Pop\"";
}

// Each line of a text sits where its alignment puts it within the text's
// width: a short first line above a long one shows it.
TEST(ViewRendererDrawing, TheLinesOfATextFollowItsAlignment) {
    // The longer line sets the text's width, so this is the span within which the short line is
    // aligned.
    const CGFloat wide = UIKit::sizeOfText("WWWWWWWW", kBody).width;
    const CGFloat line = UIKit::sizeOfText("A", kBody).height;
    // The three ranges do not overlap, so a line placed by the wrong alignment falls outside its
    // own.
    const struct {
        const char* name;
        TextAlignment alignment;
        CGFloat lowest; // where the short line's middle may lie, in the text's width
        CGFloat highest;
    } cases[] = {
        {"leading", TextAlignment::leading, 0, 0.25},
        {"center", TextAlignment::center, 0.4, 0.6},
        {"trailing", TextAlignment::trailing, 0.75, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const View text =
            Text("I\nWWWWWWWW").multilineTextAlignment(c.alignment).foregroundColor(Color::black);
        ViewRenderer renderer = canvas({200, 60});
        renderer.draw(HStack(VerticalAlignment::top, 0, {text, Spacer()}), {{0, 0}, {200, 60}},
                      ColorScheme::light);
        // Starting with the two ends crossed lets the first inked pixel set both, and leaves left
        // greater than right if there is none, which the assertion after the loop relies on.
        CGFloat left = wide;
        CGFloat right = 0;
        // Stops at the height of one line, so that the ink of the long second line is not counted.
        for (CGFloat y = 0; y < line; y += 0.5)
            for (CGFloat x = 0; x < wide; x += 0.5)
                if (at(renderer, x, y).alpha > 0.5) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LE(left, right) << "the first line has no ink";
        // The middle of the ink as a fraction of the text's width: ink from 58 to 62 in a width of
        // 120 gives 60 / 120 = 0.5, which is centred.
        const CGFloat middle = (left + right) / 2 / wide;
        EXPECT_GE(middle, c.lowest);
        EXPECT_LE(middle, c.highest);
    }
}
