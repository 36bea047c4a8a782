#pragma once
// The system font as a value: a size in points and a weight. There is one
// system family, Inter (kInterfaceFamilyName) when it is installed, else the
// one fontconfig gives for "sans-serif" (looked up once per process);
// characters it lacks, colour emoji above all, come from the fonts
// fontconfig falls back to, as the platform's cascade list does. SwiftUI's
// fonts are drawn in it too.
//
// A UIFont is a plain value and safe to copy and use on any thread. The
// metrics are read from Pango on each call (under the platform's one Pango
// lock, see Graphics/PangoText.h); they never fail: with no usable font they
// are 0.

#include <UIKit/CGGeometry.h>
#include <string>

namespace UIKit {

// The platform's weights, from -1 (lightest) to 1 (heaviest).
using UIFontWeight = CGFloat;
inline constexpr UIFontWeight UIFontWeightUltraLight = -0.8;
inline constexpr UIFontWeight UIFontWeightThin = -0.6;
inline constexpr UIFontWeight UIFontWeightLight = -0.4;
inline constexpr UIFontWeight UIFontWeightRegular = 0.0;
inline constexpr UIFontWeight UIFontWeightMedium = 0.23;
inline constexpr UIFontWeight UIFontWeightSemibold = 0.3;
inline constexpr UIFontWeight UIFontWeightBold = 0.4;
inline constexpr UIFontWeight UIFontWeightHeavy = 0.56;
inline constexpr UIFontWeight UIFontWeightBlack = 0.62;

class UIFont {
public:
    // Sizes beyond kMaxPointSize are held there, and a size that is negative
    // or not a number is 0 (a font that measures nothing). A weight outside
    // -1...1 is held at the nearer end; not a number is regular.
    static constexpr CGFloat kMaxPointSize = 4096;

    UIFont() = default; // the system font at kDefaultPointSize, regular
    static UIFont systemFontOfSize(CGFloat fontSize, UIFontWeight weight = UIFontWeightRegular);
    static UIFont boldSystemFontOfSize(CGFloat fontSize) {
        return systemFontOfSize(fontSize, UIFontWeightBold);
    }
    // The same family and weight at another size.
    UIFont fontWithSize(CGFloat fontSize) const { return systemFontOfSize(fontSize, m_weight); }

    // Body text's size, the size a label starts with.
    static constexpr CGFloat kDefaultPointSize = 17;

    CGFloat pointSize() const { return m_pointSize; }
    UIFontWeight weight() const { return m_weight; }
    // The system family's name, "Inter" or the fallback, e.g. "DejaVu Sans".
    std::string familyName() const { return systemFontFamilyName(); }

    // From the system family's own metrics, in points: ascender above the
    // baseline (positive), descender below it (negative, as the platform's),
    // and the height of one line of text in this font, ascender - descender.
    // A line that holds emoji may be a little taller (the emoji font's own
    // metrics); measuring text accounts for that.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat lineHeight() const;

    // The family the system font is drawn in: made for interfaces, with a
    // face for each weight from thin to black (Debian's fonts-inter), and
    // metrics close to the platform's own system font.
    static constexpr const char* kInterfaceFamilyName = "Inter";
    // kInterfaceFamilyName when fontconfig has it; otherwise the family
    // fontconfig picks for "sans-serif", or "sans-serif" itself when
    // fontconfig has no font at all. Resolved once per process.
    static const std::string& systemFontFamilyName();
    // The family fontconfig picks for "emoji" (colour emoji), resolved once;
    // empty when there is none. Text in the system font reaches it through
    // fontconfig's fallback, never by name.
    static const std::string& emojiFontFamilyName();

    bool operator==(const UIFont&) const = default;

private:
    UIFont(CGFloat pointSize, UIFontWeight weight) : m_pointSize(pointSize), m_weight(weight) {}
    CGFloat m_pointSize = kDefaultPointSize;
    UIFontWeight m_weight = UIFontWeightRegular;
};

} // namespace UIKit
