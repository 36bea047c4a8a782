#pragma once
// A colour as a value, and a view that fills its frame with it. Either one of
// the platform's named colours (which a renderer resolves for the light or
// dark appearance) or sRGB components in 0...1; either may carry an opacity,
// which opacity() multiplies, as the platform's does.
//
// View.h (which needs Color) completes the view side: include it, or
// SwiftUI.h, to place a Color in a view or apply a modifier to one.

#include <SwiftUI/Geometry.h>
#include <SwiftUI/ViewModifiers.h>
#include <optional>

namespace SwiftUI {

class Color : public ViewModifiers<Color> {
public:
    enum class Name { clear, black, white, gray, red, green, blue, primary, secondary };

    static const Color clear;
    static const Color black;
    static const Color white;
    static const Color gray;
    static const Color red;
    static const Color green;
    static const Color blue;
    // The appearance's text colours: primary for content, secondary for the
    // less important lines.
    static const Color primary;
    static const Color secondary;

    // sRGB components in 0...1 and the opacity.
    struct Components {
        CGFloat red = 0;
        CGFloat green = 0;
        CGFloat blue = 0;
        CGFloat opacity = 1;

        constexpr bool operator==(const Components&) const = default;
    };

    // Color(red:green:blue:opacity:), in the sRGB colour space.
    constexpr Color(CGFloat red, CGFloat green, CGFloat blue, CGFloat opacity = 1)
        : m_components{red, green, blue, opacity} {}

    // The same colour at `opacity` times its current opacity.
    constexpr Color opacity(CGFloat opacity) const {
        Color result = *this;
        result.m_components.opacity *= opacity;
        return result;
    }

    // Set for a named colour, whose red, green and blue are then the
    // renderer's to choose (components() gives 0 for them) and whose
    // components().opacity is the factor on the named colour's own opacity.
    constexpr std::optional<Name> name() const { return m_name; }
    constexpr Components components() const { return m_components; }

    constexpr bool operator==(const Color& other) const {
        return m_name == other.m_name && m_components == other.m_components;
    }

    operator View() const;

private:
    constexpr explicit Color(Name name) : m_name(name) {}

    std::optional<Name> m_name;
    Components m_components;
};

inline constexpr Color Color::clear{Color::Name::clear};
inline constexpr Color Color::black{Color::Name::black};
inline constexpr Color Color::white{Color::Name::white};
inline constexpr Color Color::gray{Color::Name::gray};
inline constexpr Color Color::red{Color::Name::red};
inline constexpr Color Color::green{Color::Name::green};
inline constexpr Color Color::blue{Color::Name::blue};
inline constexpr Color Color::primary{Color::Name::primary};
inline constexpr Color Color::secondary{Color::Name::secondary};

// The modifier methods are compiled once, with View (Color.cpp).
extern template class ViewModifiers<Color>;

} // namespace SwiftUI
