#pragma once
// A colour as a value. System colours carry a light and a dark variant; the
// host picks the appearance when it resolves them. Components are sRGB in 0..1.

#include <string>

namespace UIKit {

struct RGBA {
    double red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const RGBA&) const = default;
};

enum class UIUserInterfaceStyle { light, dark };

class UIColor {
public:
    UIColor() = default;
    static UIColor colorWithRed(double red, double green, double blue, double alpha) {
        const RGBA value{red, green, blue, alpha};
        return UIColor(value, value, {});
    }
    static UIColor clearColor() { return UIColor({0, 0, 0, 0}, {0, 0, 0, 0}, "clearColor"); }
    static UIColor blackColor() { return UIColor({0, 0, 0, 1}, {0, 0, 0, 1}, "blackColor"); }
    static UIColor whiteColor() { return UIColor({1, 1, 1, 1}, {1, 1, 1, 1}, "whiteColor"); }

    // The platform's fixed greys (UIColorSystem.cpp).
    static UIColor grayColor();
    static UIColor darkGrayColor();
    static UIColor lightGrayColor();

    // The platform's semantic and system colours, each with its light and dark
    // value and named as the platform names it (UIColorSystem.cpp).
    static UIColor labelColor();
    static UIColor secondaryLabelColor();
    static UIColor tertiaryLabelColor();
    static UIColor quaternaryLabelColor();
    static UIColor separatorColor();
    static UIColor systemBackgroundColor();
    static UIColor secondarySystemBackgroundColor();
    static UIColor tertiarySystemBackgroundColor();
    static UIColor systemGroupedBackgroundColor();
    static UIColor systemFillColor();
    static UIColor systemGrayColor();
    static UIColor systemGray2Color();
    static UIColor systemGray3Color();
    static UIColor systemGray4Color();
    static UIColor systemGray5Color();
    static UIColor systemGray6Color();
    static UIColor systemRedColor();
    static UIColor systemOrangeColor();
    static UIColor systemYellowColor();
    static UIColor systemGreenColor();
    static UIColor systemBlueColor();

    // A dynamic colour with one value for each appearance.
    static UIColor dynamic(RGBA light, RGBA dark, std::string name) {
        return UIColor(light, dark, std::move(name));
    }

    // The same colour with its alpha replaced, in both appearances.
    UIColor colorWithAlphaComponent(double alpha) const;

    RGBA resolved(UIUserInterfaceStyle style) const {
        return style == UIUserInterfaceStyle::dark ? m_dark : m_light;
    }
    // The system colour's name ("clearColor"), possibly with an alpha suffix;
    // empty for a colour made from components.
    const std::string& name() const { return m_name; }

    bool operator==(const UIColor&) const = default;

private:
    UIColor(RGBA light, RGBA dark, std::string name)
        : m_light(light), m_dark(dark), m_name(std::move(name)) {}
    RGBA m_light;
    RGBA m_dark;
    std::string m_name;
};

} // namespace UIKit
