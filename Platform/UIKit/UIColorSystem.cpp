// The platform's system colours. Values are its published sRGB values, 0...255
// per channel, with alpha as a fraction; the dark values are those of its dark
// appearance at the base (not the elevated) level, which is what an
// extension's sheet and widgets show.

#include <UIKit/UIColor.h>

namespace UIKit {

namespace {

// Alpha defaults to 1, so a colour written with three numbers is opaque.
struct Channels {
    int red, green, blue;
    double alpha = 1;
};

// The divisor is a double to avoid integer division: 60 / 255.0 is about 0.235, where 60 / 255
// would be 0. Alpha is a fraction already and passes through unscaled.
constexpr RGBA rgba(Channels c) {
    return {c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha};
}

// The argument order matters: light first, then dark. Both have the same type, so swapping them
// would still compile.
UIColor system(const char* name, Channels light, Channels dark) {
    return UIColor::dynamic(rgba(light), rgba(dark), name);
}

UIColor sameInBothAppearances(const char* name, Channels both) {
    return system(name, both, both);
}

// The level is a fraction from 0 to 1, not a 0...255 channel, so it bypasses rgba(). The result is
// opaque and does not change with the appearance.
UIColor white(const char* name, double level) {
    const RGBA value{level, level, level, 1};
    return UIColor::dynamic(value, value, name);
}

} // namespace

UIColor UIColor::grayColor() {
    return white("grayColor", 0.5);
}
UIColor UIColor::darkGrayColor() {
    return white("darkGrayColor", 1.0 / 3.0);
}
UIColor UIColor::lightGrayColor() {
    return white("lightGrayColor", 2.0 / 3.0);
}

UIColor UIColor::labelColor() {
    return system("labelColor", {0, 0, 0}, {255, 255, 255});
}
UIColor UIColor::secondaryLabelColor() {
    // This and the tertiary colour share their channels and differ only in alpha, 0.6 against 0.3,
    // so the weaker label lets more of what is behind it through.
    return system("secondaryLabelColor", {60, 60, 67, 0.6}, {235, 235, 245, 0.6});
}
UIColor UIColor::tertiaryLabelColor() {
    return system("tertiaryLabelColor", {60, 60, 67, 0.3}, {235, 235, 245, 0.3});
}
UIColor UIColor::quaternaryLabelColor() {
    // Unlike the two levels above, the alpha here differs between the appearances.
    return system("quaternaryLabelColor", {60, 60, 67, 0.18}, {235, 235, 245, 0.16});
}
UIColor UIColor::separatorColor() {
    return system("separatorColor", {60, 60, 67, 0.29}, {84, 84, 88, 0.6});
}

UIColor UIColor::systemBackgroundColor() {
    return system("systemBackgroundColor", {255, 255, 255}, {0, 0, 0});
}
UIColor UIColor::secondarySystemBackgroundColor() {
    return system("secondarySystemBackgroundColor", {242, 242, 247}, {28, 28, 30});
}
// In light, the three plain backgrounds go white, grey, white; in dark, each level is lighter than
// the one before, with red at 0, 28 and 44.
UIColor UIColor::tertiarySystemBackgroundColor() {
    return system("tertiarySystemBackgroundColor", {255, 255, 255}, {44, 44, 46});
}
UIColor UIColor::systemGroupedBackgroundColor() {
    return system("systemGroupedBackgroundColor", {242, 242, 247}, {0, 0, 0});
}
UIColor UIColor::systemFillColor() {
    // One grey for both appearances; only the alpha rises, from 0.2 to 0.36, in dark.
    return system("systemFillColor", {120, 120, 128, 0.2}, {120, 120, 128, 0.36});
}

UIColor UIColor::systemGrayColor() {
    return sameInBothAppearances("systemGrayColor", {142, 142, 147});
}
UIColor UIColor::systemGray2Color() {
    // From here to systemGray6Color the light values climb towards white (red 174 to 242) while
    // the dark ones fall towards black (99 to 28), so a higher number is nearer the system
    // background in both.
    return system("systemGray2Color", {174, 174, 178}, {99, 99, 102});
}
UIColor UIColor::systemGray3Color() {
    return system("systemGray3Color", {199, 199, 204}, {72, 72, 74});
}
UIColor UIColor::systemGray4Color() {
    return system("systemGray4Color", {209, 209, 214}, {58, 58, 60});
}
UIColor UIColor::systemGray5Color() {
    return system("systemGray5Color", {229, 229, 234}, {44, 44, 46});
}
UIColor UIColor::systemGray6Color() {
    // The same channels as secondarySystemBackgroundColor in both appearances.
    return system("systemGray6Color", {242, 242, 247}, {28, 28, 30});
}

UIColor UIColor::systemRedColor() {
    return system("systemRedColor", {255, 59, 48}, {255, 69, 58});
}
UIColor UIColor::systemOrangeColor() {
    return system("systemOrangeColor", {255, 149, 0}, {255, 159, 10});
}
UIColor UIColor::systemYellowColor() {
    return system("systemYellowColor", {255, 204, 0}, {255, 214, 10});
}
UIColor UIColor::systemGreenColor() {
    return system("systemGreenColor", {52, 199, 89}, {48, 209, 88});
}
UIColor UIColor::systemBlueColor() {
    return system("systemBlueColor", {0, 122, 255}, {10, 132, 255});
}

} // namespace UIKit
