// The system colours: name and value in each appearance.

#include <UIKit/UIColor.h>
#include <gtest/gtest.h>

namespace UIKit {
namespace {

// Calls each colour factory in a table and compares the name and the resolved light and dark
// channels with the expected values. Colours are written as packed RGB with the alpha apart, and
// expectChannels unpacks them into fractions of 255. A last test derives a translucent black and
// checks that it stays black in both styles. A new system colour is covered by adding one row to
// the table.
struct ColourCase {
    UIColor (*factory)();
    const char* name;
    unsigned light; // 0xRRGGBB
    double lightAlpha;
    unsigned dark;
    double darkAlpha;
};

// Shifts and masks pick out one byte per channel: 0x34C759 gives 52, 199 and 89, each then divided
// by 255. Alpha is compared without the colour tolerance, because the table holds it as a fraction
// already.
void expectChannels(const RGBA& value, unsigned rgb, double alpha) {
    // Within half a step of 255 (grayColor is exactly 0.5).
    constexpr double step = 0.5 / 255;
    // 0x80 becomes 128/255, about 0.50196, which is half a step above 0.5, so a tighter tolerance
    // would reject grayColor.
    EXPECT_NEAR(value.red, ((rgb >> 16) & 0xFF) / 255.0, step);
    EXPECT_NEAR(value.green, ((rgb >> 8) & 0xFF) / 255.0, step);
    EXPECT_NEAR(value.blue, (rgb & 0xFF) / 255.0, step);
    EXPECT_DOUBLE_EQ(value.alpha, alpha);
}

TEST(UIColorSystemTest, EachColourHasItsNameAndItsLightAndDarkValues) {
    const ColourCase cases[] = {
        {UIColor::labelColor, "labelColor", 0x000000, 1, 0xFFFFFF, 1},
        {UIColor::secondaryLabelColor, "secondaryLabelColor", 0x3C3C43, 0.6, 0xEBEBF5, 0.6},
        {UIColor::tertiaryLabelColor, "tertiaryLabelColor", 0x3C3C43, 0.3, 0xEBEBF5, 0.3},
        {UIColor::quaternaryLabelColor, "quaternaryLabelColor", 0x3C3C43, 0.18, 0xEBEBF5, 0.16},
        {UIColor::systemBackgroundColor, "systemBackgroundColor", 0xFFFFFF, 1, 0x000000, 1},
        {UIColor::secondarySystemBackgroundColor, "secondarySystemBackgroundColor", 0xF2F2F7, 1,
         0x1C1C1E, 1},
        {UIColor::tertiarySystemBackgroundColor, "tertiarySystemBackgroundColor", 0xFFFFFF, 1,
         0x2C2C2E, 1},
        {UIColor::systemGrayColor, "systemGrayColor", 0x8E8E93, 1, 0x8E8E93, 1},
        {UIColor::systemGreenColor, "systemGreenColor", 0x34C759, 1, 0x30D158, 1},
        {UIColor::systemBlueColor, "systemBlueColor", 0x007AFF, 1, 0x0A84FF, 1},
        {UIColor::systemRedColor, "systemRedColor", 0xFF3B30, 1, 0xFF453A, 1},
        {UIColor::whiteColor, "whiteColor", 0xFFFFFF, 1, 0xFFFFFF, 1},
        {UIColor::blackColor, "blackColor", 0x000000, 1, 0x000000, 1},
        {UIColor::clearColor, "clearColor", 0x000000, 0, 0x000000, 0},
        {UIColor::grayColor, "grayColor", 0x808080, 1, 0x808080, 1},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UIColor colour = c.factory();
        EXPECT_EQ(colour.name(), c.name);
        {
            SCOPED_TRACE("light");
            expectChannels(colour.resolved(UIUserInterfaceStyle::light), c.light, c.lightAlpha);
        }
        {
            SCOPED_TRACE("dark");
            expectChannels(colour.resolved(UIUserInterfaceStyle::dark), c.dark, c.darkAlpha);
        }
    }
}

TEST(UIColorSystemTest, DimmingIsBlackWithItsAlphaInBothAppearances) {
    const UIColor dimming = UIColor::blackColor().colorWithAlphaComponent(0.35);
    for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark})
        EXPECT_EQ(dimming.resolved(style), (RGBA{0, 0, 0, 0.35}));
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves room
    // for a suffix on the derived name.
    EXPECT_EQ(dimming.name().rfind("blackColor", 0), 0u);
    EXPECT_NE(dimming, UIColor::blackColor());
}

} // namespace
} // namespace UIKit
