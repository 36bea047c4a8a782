// The system font on a machine without Inter: this program runs under a
// fontconfig set-up that hides it (WithoutInter.conf, given by the test's
// FONTCONFIG_FILE), so the family falls back to fontconfig's sans-serif.

#include "FontFaces.h"
#include "GraphicsText.h"

#include <UIKit/UIFont.h>
#include <gtest/gtest.h>
#include <string>

namespace UIKit {
namespace {

using FontTesting::FaceCase;

class UIFontFallbackTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(FontTesting::fontconfigHasFamily("Inter"))
            << "Inter is visible: run this program through ctest, which sets FONTCONFIG_FILE";
    }
};

// fonts-dejavu-core, which the setup installs, is fontconfig's first choice
// for sans-serif.
TEST_F(UIFontFallbackTest, TheSystemFamilyIsTheSansFamily) {
    EXPECT_EQ(UIFont::systemFontFamilyName(), "DejaVu Sans");
    EXPECT_EQ(UIFont::systemFontOfSize(17).familyName(), "DejaVu Sans");
    EXPECT_GT(UIFont::systemFontOfSize(17).lineHeight(), 17);
}

// DejaVu Sans has a Book and a Bold face and nothing between: semibold takes
// the nearest real face, Bold, and no weight is drawn by emboldening.
TEST_F(UIFontFallbackTest, EachWeightIsDrawnWithARealFaceOfTheSansFamily) {
    const FaceCase cases[] = {
        {"regular", UIFontWeightRegular, 400, "Book"},
        {"medium", UIFontWeightMedium, 400, "Book"},
        {"semibold", UIFontWeightSemibold, 700, "Bold"},
        {"bold", UIFontWeightBold, 700, "Bold"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FontTesting::expectDrawnWithFace(c, "DejaVu Sans", "Remove background");
    }
}

TEST_F(UIFontFallbackTest, EmojiStillComeFromTheColourEmojiFont) {
    const auto runs = Graphics::PangoText::fontsOfRuns("\U0001F3A8 Filters",
                                                       graphicsFont(UIFont::systemFontOfSize(17)));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].family, "Noto Color Emoji");
    EXPECT_EQ(runs[1].family, "DejaVu Sans");
}

} // namespace
} // namespace UIKit
