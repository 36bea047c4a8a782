// UIFont: the weights Pango gets, the family fontconfig resolves and what
// Pango actually draws with, and the metrics.

#include "FontFaces.h"
#include "GraphicsText.h"

#include <UIKit/UIFont.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace UIKit {
namespace {

using FontTesting::FaceCase;
using FontTesting::fontconfigHasFamily;

struct WeightCase {
    const char* name;
    UIFontWeight weight;
    int pangoWeight;
};

TEST(UIFontWeightTest, NamedWeightsLandOnPangoWeightsInOrder) {
    const WeightCase cases[] = {
        {"ultraLight", UIFontWeightUltraLight, 100},
        {"thin", UIFontWeightThin, 200},
        {"light", UIFontWeightLight, 300},
        {"regular", UIFontWeightRegular, 400},
        {"medium", UIFontWeightMedium, 500},
        {"semibold", UIFontWeightSemibold, 600},
        {"bold", UIFontWeightBold, 700},
        {"heavy", UIFontWeightHeavy, 800},
        {"black", UIFontWeightBlack, 900},
        {"halfway from semibold to bold", 0.35, 650},
        {"lightest there is", -1.0, 100},
        {"heaviest there is", 1.0, 1000},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UIFont font = UIFont::systemFontOfSize(20, c.weight);
        EXPECT_DOUBLE_EQ(font.weight(), c.weight);
        EXPECT_EQ(Graphics::PangoText::pangoWeight(font.weight()), c.pangoWeight);
    }
}

struct SizeCase {
    const char* name;
    CGFloat given;
    UIFontWeight givenWeight;
    CGFloat pointSize;
    UIFontWeight weight;
};

TEST(UIFontTest, SizesAndWeightsOutsideTheirRangeAreHeldInIt) {
    const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    const SizeCase cases[] = {
        {"as given", 26, UIFontWeightRegular, 26, UIFontWeightRegular},
        {"negative size", -3, UIFontWeightBold, 0, UIFontWeightBold},
        {"size not a number", nan, UIFontWeightBold, 0, UIFontWeightBold},
        {"huge size", 1e9, UIFontWeightBold, UIFont::kMaxPointSize, UIFontWeightBold},
        {"weight above 1", 17, 3, 17, 1},
        {"weight below -1", 17, -3, 17, -1},
        {"weight not a number", 17, nan, 17, UIFontWeightRegular},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UIFont font = UIFont::systemFontOfSize(c.given, c.givenWeight);
        EXPECT_DOUBLE_EQ(font.pointSize(), c.pointSize);
        EXPECT_DOUBLE_EQ(font.weight(), c.weight);
    }
    EXPECT_EQ(UIFont(), UIFont::systemFontOfSize(UIFont::kDefaultPointSize));
    EXPECT_EQ(UIFont::boldSystemFontOfSize(20), UIFont::systemFontOfSize(20, UIFontWeightBold));
    EXPECT_EQ(UIFont::systemFontOfSize(20, UIFontWeightBold).fontWithSize(11),
              UIFont::systemFontOfSize(11, UIFontWeightBold));
}

TEST(UIFontFamilyTest, SystemFamilyIsInterAndWhatPangoDrawsWith) {
    const std::string& family = UIFont::systemFontFamilyName();
    EXPECT_EQ(family, "Inter") << "the setup installs it";
    EXPECT_TRUE(fontconfigHasFamily(family)) << family;
    EXPECT_EQ(UIFont::systemFontOfSize(17).familyName(), family);

    for (const char* text : {"What do you want to do?", "Что хотите сделать?"}) {
        SCOPED_TRACE(text);
        const auto runs =
            Graphics::PangoText::fontsOfRuns(text, graphicsFont(UIFont::systemFontOfSize(17)));
        ASSERT_FALSE(runs.empty());
        for (const auto& run : runs)
            EXPECT_EQ(run.family, family);
    }
}

// Each named weight lands on Inter's own face of that weight (fonts-inter has
// nine, Thin to Black, as separate files): semibold, which the sheet's titles
// and the Live Activity use, is the Semi Bold face, not the Bold one and not
// a Regular face drawn heavier. The platform's ultraLight is lighter than its
// thin, so it takes Inter's lightest face, Thin.
TEST(UIFontFamilyTest, EachWeightIsDrawnWithInterFaceOfThatWeight) {
    const FaceCase cases[] = {
        {"ultraLight", UIFontWeightUltraLight, 100, "Thin"},
        {"thin", UIFontWeightThin, 200, "Extra Light"},
        {"light", UIFontWeightLight, 300, "Light"},
        {"regular", UIFontWeightRegular, 400, "Regular"},
        {"medium", UIFontWeightMedium, 500, "Medium"},
        {"semibold", UIFontWeightSemibold, 600, "Semi Bold"},
        {"bold", UIFontWeightBold, 700, "Bold"},
        {"heavy", UIFontWeightHeavy, 800, "Extra Bold"},
        {"black", UIFontWeightBlack, 900, "Black"},
    };
    for (const FaceCase& c : cases) {
        for (const char* text : {"Remove background", "Удалить фон"}) {
            SCOPED_TRACE(std::string(c.name) + ": " + text);
            FontTesting::expectDrawnWithFace(c, "Inter", text);
        }
    }
    // What emboldening looks like, so that its absence above means something:
    // the emoji font has one face, which bold can only draw heavier.
    const auto emoji = Graphics::PangoText::fontsOfRuns(
        "\U0001F3A8", graphicsFont(UIFont::systemFontOfSize(17, UIFontWeightBold)));
    ASSERT_EQ(emoji.size(), 1u);
    EXPECT_TRUE(emoji[0].synthesizedBold);
}

TEST(UIFontFamilyTest, EmojiComeFromTheColourEmojiFont) {
    EXPECT_EQ(UIFont::emojiFontFamilyName(), "Noto Color Emoji");
    // The row icons: scissors with the emoji variation selector, sponge,
    // sparkles, artist palette.
    for (const char* icon : {"\u2702\uFE0F", "\U0001F9FD", "\u2728", "\U0001F3A8"}) {
        SCOPED_TRACE(icon);
        const auto runs =
            Graphics::PangoText::fontsOfRuns(icon, graphicsFont(UIFont::systemFontOfSize(26)));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].family, UIFont::emojiFontFamilyName());
    }
}

TEST(UIFontMetricsTest, MetricsAreTheFamilysAndGrowWithTheSize) {
    for (const CGFloat size : {11.0, 17.0, 20.0, 26.0}) {
        SCOPED_TRACE(size);
        const UIFont font = UIFont::systemFontOfSize(size);
        EXPECT_GT(font.ascender(), 0.5 * size);
        EXPECT_LT(font.descender(), 0);
        EXPECT_GT(font.descender(), -0.5 * size);
        EXPECT_GE(font.lineHeight(), size);
        EXPECT_LE(font.lineHeight(), 1.5 * size);
        // Unhinted: twice the size, twice the metrics (to Pango's 1/1024).
        const UIFont twice = font.fontWithSize(2 * size);
        EXPECT_NEAR(twice.lineHeight(), 2 * font.lineHeight(), 4.0 / 1024);
    }
    const UIFont none = UIFont::systemFontOfSize(0);
    EXPECT_EQ(none.lineHeight(), 0);
    EXPECT_EQ(none.ascender(), 0);
}

} // namespace
} // namespace UIKit
