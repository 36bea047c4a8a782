// Where stacks place their children. Text widths come from UIKit's own
// measurement of the text, so the expected frames follow from the stacks'
// rule whatever the font.

#include "ViewLayout.h"

#include <SwiftUI/SwiftUI.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/SymbolSize.h>
#include <UIKit/UIFont.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace SwiftUI;
using UIKit::CGRect;

namespace {

// The expected widths and line heights are measured in this font while the texts in the table set
// none, so it has to match the font a Text falls back on.
const UIKit::UIFont kBody = UIKit::UIFont::systemFontOfSize(17);

// Measured with no width to wrap in, so this is the width a text takes when nothing makes it
// shorter.
CGFloat naturalWidth(const std::string& text) {
    return UIKit::sizeOfText(text, kBody).width;
}

// The height of a single line, which is what a text held to one line has to keep however much of
// it is cut.
CGFloat lineHeight() {
    return UIKit::sizeOfText("A", kBody).height;
}

// Where one child goes along the stack, how tall it is when that matters
// (a text that wraps grows), and where it stands across the stack when that
// matters (the stack's alignment).
struct Placed {
    // The leading x of the child in a row, or its top y in a column. The bounds start at 0, so no
    // offset has to be taken off.
    CGFloat position;
    CGFloat length;
    // Compared with the frame's height whichever way the stack runs. Left empty, it skips the
    // check.
    std::optional<CGFloat> height = std::nullopt;
    // The child's y in a row and its x in a column. Left empty, it skips the check.
    std::optional<CGFloat> across = std::nullopt;
};

// One row of the table: the stack is laid out in bounds whose origin is (0, 0), and expected holds
// one entry per child in the order the stack lists them, spacers included.
struct StackCase {
    std::string name;
    View stack;
    CGSize bounds;
    std::vector<Placed> expected;
};

// Two texts that no row below can hold on one line, and two that they can.
const std::string kLong = "Cyberpunk Neon Dreamscape with a great deal more after it";
const std::string kOther = "Watercolour Mountains at Dawn over a very long lake";
const std::string kFits = "Generating image";
const std::string kShort = "Oil paint";

// Builds the table at run time, because many expected frames are sums of measured widths and the
// default spacings. In a row or column that fills its bounds, the lengths and gaps must add up to
// the bounds' extent along the stack, which is a quick check when adding a case.
std::vector<StackCase> stackCases() {
    const CGFloat fits = naturalWidth(kFits);
    const CGFloat line = lineHeight();
    const View symbol = Image::systemName("checkmark.circle.fill");
    // The size is read straight from the result, so the symbol has to exist under this name. The
    // 17 is the point size of the body font, at which the symbol is expected to be set when the
    // stack gives it no font.
    const CGFloat symbolWidth = UIKit::symbolSizeNamed("checkmark.circle.fill", 17)->width;
    const CGFloat gap = kDefaultStackSpacing;
    const CGFloat minGap = kDefaultSpacerMinLength;

    std::vector<StackCase> cases;
    {
        // A banner's row: symbol, text, spacer, fixed trailing element, the
        // default spacing. The text needs more than an equal share, yet the
        // row holds it, with 40 points to spare for the spacer.
        const CGFloat width = symbolWidth + gap + fits + gap + minGap + 40 + gap + 30;
        cases.push_back(
            {"everything fits",
             HStack(VerticalAlignment::center, {symbol, Text(kFits), Spacer(),
                                                Color::blue.frame({.width = 30, .height = 10})}),
             {width, 40},
             {{0, symbolWidth},
              {symbolWidth + gap, fits, line},
              {symbolWidth + gap + fits + gap, minGap + 40},
              {width - 30, 30}}});
    }
    // The fixed child keeps 30 and the spacer its minimum, so the text gets 200 - minGap - 30. The
    // line limit holds it to one line, so its height stays that of a single line instead of
    // growing.
    cases.push_back({"one text too long takes all the others leave",
                     HStack(VerticalAlignment::center, 0,
                            {Text(kLong).lineLimit(1), Spacer(),
                             Color::blue.frame({.width = 30, .height = 10})}),
                     {200, 40},
                     {{0, 200 - minGap - 30, line}, {200 - minGap - 30, minGap}, {170, 30}}});
    {
        // The short text keeps its natural width; the long one gets the rest
        // and wraps within it.
        const CGFloat shortWidth = naturalWidth(kShort);
        // What the long text is offered once the short one and the spacer's minimum are taken off.
        // Wrapped lines can be narrower than the offer, and the spacer then takes the difference:
        // minGap + rest - wrapped.width. That keeps the long text's right edge at 320.
        const CGFloat rest = 320 - shortWidth - minGap;
        const CGSize wrapped = UIKit::sizeOfText(kLong, kBody, rest);
        cases.push_back({"a text that fits beside one that does not",
                         HStack(VerticalAlignment::top, 0, {Text(kShort), Spacer(), Text(kLong)}),
                         {320, 200},
                         {{0, shortWidth, line},
                          {shortWidth, minGap + rest - wrapped.width},
                          {320 - wrapped.width, wrapped.width, wrapped.height}}});
    }
    // The numbers take the spacer's default minimum to be 8: (200 - 8) / 2 = 96 for each text, and
    // the second starts at 96 + 8 = 104. They have to be worked out again if that default changes.
    cases.push_back({"two texts too long share what the spacer leaves",
                     HStack(VerticalAlignment::center, 0,
                            {Text(kLong).lineLimit(1), Spacer(), Text(kOther).lineLimit(1)}),
                     {200, 40},
                     {{0, 96, line}, {96, minGap}, {104, 96, line}}});
    // The text yields to the spacer's own minimum as well as to the fixed child: 200 - 40 - 30 =
    // 130.
    cases.push_back({"a spacer keeps its minimum length",
                     HStack(VerticalAlignment::center, 0,
                            {Text(kLong).lineLimit(1), Spacer(40),
                             Color::blue.frame({.width = 30, .height = 10})}),
                     {200, 40},
                     {{0, 130, line}, {130, 40}, {170, 30}}});
    {
        // What the two squares and the text leave, halved. If the text were 100 wide, each spacer
        // would get (300 - 40 - 100) / 2 = 80, and 20 + 80 + 100 + 80 + 20 is 300 again.
        const CGFloat each = (300 - 40 - fits) / 2;
        cases.push_back(
            {"two spacers share the slack equally",
             HStack(VerticalAlignment::center, 0,
                    {Color::red.frame({.width = 20, .height = 10}), Spacer(), Text(kFits), Spacer(),
                     Color::red.frame({.width = 20, .height = 10})}),
             {300, 40},
             {{0, 20}, {20, each}, {20 + each, fits, line}, {20 + each + fits, each}, {280, 20}}});
    }
    // The children need 50 + 80 + 50 = 180 in a row of 150. Nothing shrinks and the first child
    // still starts at 0, so the last one runs from 130 to 180, 30 points past the bounds.
    cases.push_back({"a spacer too wide for the row keeps its length and the rest overflow",
                     HStack(VerticalAlignment::center, 0,
                            {Color::red.frame({.width = 50, .height = 10}), Spacer(80),
                             Color::red.frame({.width = 50, .height = 10})}),
                     {150, 40},
                     {{0, 50}, {50, 80}, {130, 50}}});
    // The same rule along the other axis: the spacer gets 100 - 20 - 30 = 50, so the last child
    // starts at 70 and ends at 100.
    cases.push_back({"a column's spacer pushes its last child to the bottom",
                     VStack(HorizontalAlignment::center, 0,
                            {Color::red.frame({.width = 10, .height = 20}), Spacer(),
                             Color::red.frame({.width = 10, .height = 30})}),
                     {40, 100},
                     {{0, 20}, {20, 50}, {70, 30}}});
    // Inside a frame the spacer no longer counts as the stack's own spacer. It is a child 30 wide,
    // and the text gets 200 - 30 = 170.
    cases.push_back({"a framed spacer is sized like any other child",
                     HStack(VerticalAlignment::center, 0,
                            {Text(kLong).lineLimit(1), Spacer().frame({.width = 30})}),
                     {200, 40},
                     {{0, 170, line}, {170, 30}}});

    // Across the stack, children of different sizes line up as the stack's
    // alignment says.
    const View small = Color::red.frame({.width = 10, .height = 10});
    const View tall = Color::red.frame({.width = 10, .height = 30});
    const View wide = Color::red.frame({.width = 30, .height = 10});
    cases.push_back({"a row's children stand at its top",
                     HStack(VerticalAlignment::top, 0, {small, tall}),
                     {20, 40},
                     {{.position = 0, .length = 10, .across = 0},
                      {.position = 10, .length = 10, .across = 0}}});
    // Children are aligned within the bounds, 40 high, and not within the tallest child: 40 - 10 =
    // 30 and 40 - 30 = 10.
    cases.push_back({"a row's children stand at its bottom",
                     HStack(VerticalAlignment::bottom, 0, {small, tall}),
                     {20, 40},
                     {{.position = 0, .length = 10, .across = 30},
                      {.position = 10, .length = 10, .across = 10}}});
    // Half of what is left over the height: (40 - 10) / 2 = 15 and (40 - 30) / 2 = 5. Centring on
    // the tallest child would give 10 and 0 instead.
    cases.push_back({"a row's children stand in its middle",
                     HStack(VerticalAlignment::center, 0, {small, tall}),
                     {20, 40},
                     {{.position = 0, .length = 10, .across = 15},
                      {.position = 10, .length = 10, .across = 5}}});
    cases.push_back({"a column's children stand at its leading edge",
                     VStack(HorizontalAlignment::leading, 0, {small, wide}),
                     {40, 20},
                     {{.position = 0, .length = 10, .across = 0},
                      {.position = 10, .length = 10, .across = 0}}});
    // The column is 40 wide, so the trailing edge puts the children at 40 - 10 = 30 and 40 - 30 =
    // 10.
    cases.push_back({"a column's children stand at its trailing edge",
                     VStack(HorizontalAlignment::trailing, 0, {small, wide}),
                     {40, 20},
                     {{.position = 0, .length = 10, .across = 30},
                      {.position = 10, .length = 10, .across = 10}}});
    cases.push_back({"a column's children stand in its middle",
                     VStack(HorizontalAlignment::center, 0, {small, wide}),
                     {40, 20},
                     {{.position = 0, .length = 10, .across = 15},
                      {.position = 10, .length = 10, .across = 5}}});
    return cases;
}

} // namespace

TEST(ViewLayout, ChildrenArePlacedAlongAndAcrossTheStack) {
    for (const StackCase& c : stackCases()) {
        SCOPED_TRACE(c.name);
        const Element& stack = c.stack.element();
        // Decides which coordinate runs along the stack and which across it in the checks below.
        const bool horizontal = stack.kind() == Element::Kind::hStack;
        const auto frames =
            ViewLayout::placeStackChildren(stack, {{0, 0}, c.bounds}, ViewLayout::Environment{});
        // Has to stop the test here, since the loop below indexes the expected entries by the
        // frames' count.
        ASSERT_EQ(frames.size(), c.expected.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            const CGRect& frame = frames[i];
            // The positions are sums of measured widths, so a tiny tolerance absorbs rounding that
            // depends on the order of addition.
            EXPECT_NEAR(horizontal ? frame.origin.x : frame.origin.y, c.expected[i].position, 1e-9);
            EXPECT_NEAR(horizontal ? frame.size.width : frame.size.height, c.expected[i].length,
                        1e-9);
            if (c.expected[i].height) {
                EXPECT_DOUBLE_EQ(frame.size.height, *c.expected[i].height);
            }
            if (c.expected[i].across) {
                EXPECT_NEAR(horizontal ? frame.origin.y : frame.origin.x, *c.expected[i].across,
                            1e-9);
            }
        }
    }
}
