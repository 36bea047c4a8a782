/*
 * Pins down the text that a view tree prints as, which looks much like the SwiftUI source that
 * would build it. Views are built by chaining modifiers, outline() turns them into indented lines,
 * and the tests compare the whole string, so a stray space, a missing argument or an extra line
 * fails. The early tests cover whole trees; the later ones take colours, fonts, modifier
 * arguments, numbers and strings one at a time, mostly by putting a single modifier on Text("x").
 * Since larger outlines are made of the same pieces, a change in how numbers or strings print
 * shows up in many of these tests at once.
 */
#include <Foundation/URL.h>
#include <SwiftUI/SwiftUI.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace SwiftUI;

namespace {

// A view with its complete expected outline, including the newline after the last line. The name
// is only printed when the case fails.
struct OutlineCase {
    const char* name;
    View view;
    std::string outline;
};

// Uses EXPECT, so one wrong outline does not hide the cases after it.
void expectOutlines(const std::vector<OutlineCase>& cases) {
    for (const auto& testCase : cases)
        EXPECT_EQ(testCase.view.outline(), testCase.outline) << testCase.name;
}

} // namespace

// Fixes the layout of the text: under a view come its modifiers in the order applied, then its
// children, both indented two spaces deeper than the view itself. Content held by a modifier, such
// as the gradient of containerBackground, goes one level below that modifier and so cannot be
// taken for a child.
TEST(Outline, NestedStacksListModifiersInOrderThenChildren) {
    // The view is const and the first case chains more modifiers onto it, so each modifier call
    // yields a new view and leaves this one as it was. The modifiers added there print below the
    // VStack line, before the image and the text.
    const auto message =
        VStack(HorizontalAlignment::center, 8,
               {Image::systemName("lock.fill")
                    .font(Font::system(28, Font::Weight::regular, Font::Design::default_))
                    .foregroundColor(Color::white.opacity(0.85)),
                Text("No memories\nfor today")
                    .font(Font::system(12, Font::Weight::medium, Font::Design::default_))
                    .multilineTextAlignment(TextAlignment::center)
                    .foregroundColor(Color::white.opacity(0.75))
                    .padding(Edge::Set::horizontal, 12)});
    // The padding at the end belongs to the outer VStack, not to the HStack inside it, and prints
    // as .padding(.all, 16) because the edge set is written out even when the call leaves it to
    // the default. The HStack is given no spacing, so its line shows the alignment alone.
    const auto row = VStack(HorizontalAlignment::center, 10,
                            {HStack(VerticalAlignment::center,
                                    {Image::systemName("photo.on.rectangle.angled")
                                         .font(Font::system(24))
                                         .foregroundColor(Color::blue),
                                     VStack(HorizontalAlignment::leading, 2,
                                            {Text("Generating image")
                                                 .font(Font::system(15, Font::Weight::semibold))
                                                 .foregroundColor(Color::primary),
                                             Text("Anime")
                                                 .font(Font::system(13))
                                                 .foregroundColor(Color::secondary)
                                                 .lineLimit(1)}),
                                     Spacer(),
                                     Text("~42s")
                                         .font(Font::system(16, Font::Weight::bold))
                                         .foregroundColor(Color::blue)})})
                         .padding(16);

    // Line breaks inside a Text stay escaped in the outline, so one view remains one line. The
    // last case shows that a default-constructed View prints as EmptyView().
    expectOutlines({
        {"message over a gradient",
         message
             .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
             .widgetURL(Foundation::URL::URLWithString("morvi://memory"))
             .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                  LinearGradient(Gradient({Color(0.12, 0.13, 0.16, 1.0),
                                                           Color(0.05, 0.05, 0.07, 1.0)}),
                                                 UnitPoint::topLeading, UnitPoint::bottomTrailing)),
         "VStack(alignment: .center, spacing: 8)\n"
         "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"
         "  .widgetURL(\"morvi://memory\")\n"
         "  .containerBackground(for: .widget, alignment: .center)\n"
         "    LinearGradient(gradient: Gradient(colors: [Color(red: 0.12, green: 0.13, blue: 0.16, "
         "opacity: 1), "
         "Color(red: 0.05, green: 0.05, blue: 0.07, opacity: 1)]), startPoint: .topLeading, "
         "endPoint: .bottomTrailing)\n"
         "  Image(systemName: \"lock.fill\")\n"
         "    .font(.system(size: 28, weight: .regular, design: .default))\n"
         "    .foregroundColor(.white.opacity(0.85))\n"
         "  Text(\"No memories\\nfor today\")\n"
         "    .font(.system(size: 12, weight: .medium, design: .default))\n"
         "    .multilineTextAlignment(.center)\n"
         "    .foregroundColor(.white.opacity(0.75))\n"
         "    .padding(.horizontal, 12)\n"},
        {"row in a padded column", row,
         "VStack(alignment: .center, spacing: 10)\n"
         "  .padding(.all, 16)\n"
         "  HStack(alignment: .center)\n"
         "    Image(systemName: \"photo.on.rectangle.angled\")\n"
         "      .font(.system(size: 24))\n"
         "      .foregroundColor(.blue)\n"
         "    VStack(alignment: .leading, spacing: 2)\n"
         "      Text(\"Generating image\")\n"
         "        .font(.system(size: 15, weight: .semibold))\n"
         "        .foregroundColor(.primary)\n"
         "      Text(\"Anime\")\n"
         "        .font(.system(size: 13))\n"
         "        .foregroundColor(.secondary)\n"
         "        .lineLimit(1)\n"
         "    Spacer()\n"
         "    Text(\"~42s\")\n"
         "      .font(.system(size: 16, weight: .bold))\n"
         "      .foregroundColor(.blue)\n"},
        {"clear colour filling its frame",
         Color::clear.frame(
             {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center}),
         "Color.clear\n"
         "  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)\n"},
        {"empty", View(), "EmptyView()\n"},
    });
}

// A colour prints in a short form as an argument, .green, and in a long form when it is itself the
// view, Color.red.
TEST(Outline, ColourArguments) {
    struct ColourCase {
        const char* name;
        Color color;
        // Only the text between the parentheses; the loop adds the surrounding Text and modifier
        // line.
        const char* argument;
    };
    // Opacities multiply and do not nest: 0.5 on 0.5 prints one .opacity(0.25), and the same
    // happens to the fourth component. For a named colour an opacity of 1 disappears, whereas a
    // colour made of components prints its opacity even at 1.
    const ColourCase cases[] = {
        {"named", Color::green, ".green"},
        {"named at an opacity", Color::white.opacity(0.85), ".white.opacity(0.85)"},
        {"opacity multiplies", Color::black.opacity(0.5).opacity(0.5), ".black.opacity(0.25)"},
        {"opacity 1 is the colour itself", Color::gray.opacity(1), ".gray"},
        {"components", Color(0.12, 0.13, 0.16),
         "Color(red: 0.12, green: 0.13, blue: 0.16, opacity: 1)"},
        {"components at an opacity", Color(1, 0, 0.5, 0.5).opacity(0.5),
         "Color(red: 1, green: 0, blue: 0.5, opacity: 0.25)"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(Text("x").foregroundColor(testCase.color).outline(),
                  std::string("Text(\"x\")\n  .foregroundColor(") + testCase.argument + ")\n")
            << testCase.name;
    }
    // From here on the colour is the whole view. The named ones gain the Color prefix, while the
    // component form reads the same in both places.
    EXPECT_EQ(View(Color::red).outline(), "Color.red\n");
    EXPECT_EQ(View(Color::secondary.opacity(0.5)).outline(), "Color.secondary.opacity(0.5)\n");
    EXPECT_EQ(View(Color(0.5, 0.25, 1)).outline(),
              "Color(red: 0.5, green: 0.25, blue: 1, opacity: 1)\n");
}

// Weight and design are optional, and the outline tells one that was left out from one that was
// given its usual value.
TEST(Outline, FontArguments) {
    struct FontCase {
        const char* name;
        Font font;
        const char* argument;
    };
    // Font::system(20) prints no weight, while an explicit regular is printed, so the two must not
    // be folded together. The same holds for design: default_ is written as .default when passed.
    // A design without a weight leaves no gap or placeholder where the weight would be.
    const FontCase cases[] = {
        {"size only: the default weight", Font::system(20), ".system(size: 20)"},
        {"regular is not the default", Font::system(20, Font::Weight::regular),
         ".system(size: 20, weight: .regular)"},
        {"medium", Font::system(14, Font::Weight::medium), ".system(size: 14, weight: .medium)"},
        {"semibold", Font::system(11, Font::Weight::semibold),
         ".system(size: 11, weight: .semibold)"},
        {"bold", Font::system(16, Font::Weight::bold), ".system(size: 16, weight: .bold)"},
        {"design without weight", Font::system(9.5, std::nullopt, Font::Design::rounded),
         ".system(size: 9.5, design: .rounded)"},
        {"weight and default design", Font::system(28, Font::Weight::black, Font::Design::default_),
         ".system(size: 28, weight: .black, design: .default)"},
        {"monospaced", Font::system(10, Font::Weight::light, Font::Design::monospaced),
         ".system(size: 10, weight: .light, design: .monospaced)"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Text("x").font(testCase.font).outline(),
                  std::string("Text(\"x\")\n  .font(") + testCase.argument + ")\n")
            << testCase.name;
}

// Covers which arguments are written out, which are dropped and which get a shorter name.
TEST(Outline, ModifierArguments) {
    // Four different values, so that two swapped edges would show in the expected text.
    const EdgeInsets insets{1, 2, 3, 4};
    struct ModifierCase {
        const char* name;
        View view;
        // The modifier alone, without the two spaces of indentation and the newline that the loop
        // adds.
        const char* line;
    };
    // Edge sets print by name when the combination has one: leading with trailing becomes
    // .horizontal, but top with trailing has none and becomes a list. A frame prints only the
    // sizes that were set, and a minWidth of 0 counts as set; alignment is always there, as
    // .center when not given. Passing no value to lineLimit or widgetURL is still a modifier and
    // prints nil. The URL keeps its percent escape, %20, undecoded.
    const ModifierCase cases[] = {
        {"default padding", Text("x").padding(), ".padding(.all)"},
        {"vertical padding", Text("x").padding(Edge::Set::vertical, 4), ".padding(.vertical, 4)"},
        {"unnamed edge set", Text("x").padding(Edge::Set::top | Edge::Set::trailing, 4),
         ".padding([.top, .trailing], 4)"},
        {"leading and trailing is horizontal",
         Text("x").padding(Edge::Set::leading | Edge::Set::trailing, 12),
         ".padding(.horizontal, 12)"},
        {"insets", Text("x").padding(insets),
         ".padding(EdgeInsets(top: 1, leading: 2, bottom: 3, trailing: 4))"},
        {"fixed frame", Text("x").frame({.width = 40, .height = 20.5}),
         ".frame(width: 40, height: 20.5, alignment: .center)"},
        {"fixed width only", Text("x").frame({.width = 40, .alignment = Alignment::topLeading}),
         ".frame(width: 40, alignment: .topLeading)"},
        {"flexible frame",
         Text("x").frame(
             {.minWidth = 0, .maxWidth = infinity, .alignment = Alignment::bottomTrailing}),
         ".frame(minWidth: 0, maxWidth: .infinity, alignment: .bottomTrailing)"},
        {"leading alignment",
         Text("x").frame({.maxHeight = infinity, .alignment = Alignment::leading}),
         ".frame(maxHeight: .infinity, alignment: .leading)"},
        {"line limit", Text("x").lineLimit(1), ".lineLimit(1)"},
        {"no line limit", Text("x").lineLimit(std::nullopt), ".lineLimit(nil)"},
        {"trailing text", Text("x").multilineTextAlignment(TextAlignment::trailing),
         ".multilineTextAlignment(.trailing)"},
        {"clipped", Text("x").clipped(), ".clipped()"},
        {"fill", Text("x").aspectRatio(ContentMode::fill), ".aspectRatio(contentMode: .fill)"},
        {"ratio", Text("x").aspectRatio(1.5, ContentMode::fit),
         ".aspectRatio(1.5, contentMode: .fit)"},
        {"tap URL", Text("x").widgetURL(Foundation::URL::URLWithString("morvi://memory?id=A%20B")),
         ".widgetURL(\"morvi://memory?id=A%20B\")"},
        {"no tap URL", Text("x").widgetURL(std::nullopt), ".widgetURL(nil)"},
    };
    // The expected string is the entire outline, so a modifier that printed a second line, or
    // nothing, would fail as well.
    for (const auto& testCase : cases)
        EXPECT_EQ(testCase.view.outline(), std::string("Text(\"x\")\n  ") + testCase.line + "\n")
            << testCase.name;
}

// Both views end up with the same font and colour, yet their outlines must differ. Sorting or
// merging modifiers would make comparisons simpler but lose the order, which can change what is
// drawn.
TEST(Outline, KeepsTheOrderInWhichModifiersWereApplied) {
    const auto fontFirst =
        Image::systemName("star").font(Font::system(20)).foregroundColor(Color::blue);
    const auto colourFirst =
        Image::systemName("star").foregroundColor(Color::blue).font(Font::system(20));
    EXPECT_EQ(
        fontFirst.outline(),
        "Image(systemName: \"star\")\n  .font(.system(size: 20))\n  .foregroundColor(.blue)\n");
    EXPECT_EQ(
        colourFirst.outline(),
        "Image(systemName: \"star\")\n  .foregroundColor(.blue)\n  .font(.system(size: 20))\n");

    // Repeating a modifier keeps both, as the platform does (the inner one wins).
    const auto twice = Text("x").padding(4).foregroundColor(Color::red).padding(8);
    // Here the two paddings stand apart with a colour between them; neither is added to the other,
    // which would give 12, nor replaced by it.
    EXPECT_EQ(twice.outline(),
              "Text(\"x\")\n  .padding(.all, 4)\n  .foregroundColor(.red)\n  .padding(.all, 8)\n");
}

// Views that carry their data in their own line, where optional parts must vanish and not print a
// default.
TEST(Outline, GradientsAndSpacersAndImages) {
    // 4 pixels wide, 3 high and 4 bytes each, 48 bytes in all. The outline shows only the size, so
    // the contents do not matter here.
    const auto pixels = std::vector<std::uint8_t>(4 * 3 * 4, 0xff);
    const auto photo = UIKit::UIImage::imageWithPixels(4, 3, pixels);
    // Stops the test at once, because a null image is a valid view that prints as nil and would
    // make the photo cases fail with a misleading difference.
    ASSERT_TRUE(photo);
    // resizable() always names its resizing mode, .stretch by default, but mentions cap insets
    // only in the case that passes them. Gradient points follow the same idea as edge sets: a
    // known point prints its name and any other prints its coordinates. EmptyView in a stack keeps
    // its own line instead of being skipped, and a stack without spacing says nothing about it.
    expectOutlines({
        {"photo filling its container",
         Image::uiImage(photo).resizable().aspectRatio(ContentMode::fill),
         "Image(uiImage: 4x3)\n  .resizable(resizingMode: .stretch)\n  .aspectRatio(contentMode: "
         ".fill)\n"},
        {"tiled with cap insets",
         Image::uiImage(photo).resizable({1, 1, 1, 1}, Image::ResizingMode::tile),
         "Image(uiImage: 4x3)\n"
         "  .resizable(capInsets: EdgeInsets(top: 1, leading: 1, bottom: 1, trailing: 1), "
         "resizingMode: .tile)\n"},
        {"no image", Image::uiImage(nullptr), "Image(uiImage: nil)\n"},
        {"spacer with a minimum", Spacer(4), "Spacer(minLength: 4)\n"},
        {"vertical gradient of named colours",
         LinearGradient(Gradient({Color::blue, Color::green.opacity(0.5)}), UnitPoint::top,
                        UnitPoint::bottom),
         "LinearGradient(gradient: Gradient(colors: [.blue, .green.opacity(0.5)]), startPoint: "
         ".top, endPoint: .bottom)\n"},
        {"unnamed points",
         LinearGradient(Gradient({Color::red}), UnitPoint{0.25, 0.75}, UnitPoint::trailing),
         "LinearGradient(gradient: Gradient(colors: [.red]), startPoint: UnitPoint(x: 0.25, y: "
         "0.75), endPoint: .trailing)\n"},
        {"stack without spacing", HStack({Text("a"), EmptyView()}),
         "HStack(alignment: .center)\n  Text(\"a\")\n  EmptyView()\n"},
    });
}

// Numbers use the fewest digits that still read back as the same double, so 0.85 stays 0.85 while
// a third needs sixteen digits.
TEST(Outline, NumbersAreShortestWithoutTrailingZeros) {
    struct NumberCase {
        double value;
        const char* text;
    };
    // Negative zero loses its sign, so a computed -0.0 does not make two equal layouts print
    // differently. Very large values switch to an exponent, and the infinities take the SwiftUI
    // spelling, with the minus sign in front of the dot.
    const NumberCase cases[] = {{8, "8"},
                                {8.5, "8.5"},
                                {0.1, "0.1"},
                                {0.85, "0.85"},
                                {-3, "-3"},
                                {-0.0, "0"},
                                {1e21, "1e+21"},
                                {1.0 / 3, "0.3333333333333333"},
                                {infinity, ".infinity"},
                                {-infinity, "-.infinity"}};
    for (const auto& testCase : cases)
        EXPECT_EQ(outlineNumber(testCase.value), testCase.text) << testCase.value;
}

// Keeps each string on one line and unambiguous, whatever characters it holds.
TEST(Outline, StringsAreQuotedAndEscaped) {
    struct StringCase {
        // A std::string and not a char pointer, since one case has a zero byte in the middle and a
        // pointer would end there.
        std::string text;
        const char* quoted;
    };
    const StringCase cases[] = {
        {"plain", "\"plain\""},
        {"two\nlines", "\"two\\nlines\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"tab\tcr\r", "\"tab\\tcr\\r\""},
        {std::string("nul\0x", 5), "\"nul\\0x\""},
        {"\x1b[0m", "\"\\u{1b}[0m\""},
        {"Нет воспоминаний", "\"Нет воспоминаний\""},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(outlineString(testCase.text), testCase.quoted) << testCase.text;
}

// Calls the free function that takes a starting depth, as is needed to print a view inside another
// one.
TEST(Outline, IndentsFromTheDepthGiven) {
    const View stack = VStack({Text("a").lineLimit(1)});
    // Each level is two spaces, so depth 2 starts at four, the child at six and the child's
    // modifier at eight. The starting depth shifts every line, not just the first.
    EXPECT_EQ(outline(stack.element(), 2),
              "    VStack(alignment: .center)\n      Text(\"a\")\n        .lineLimit(1)\n");
}
