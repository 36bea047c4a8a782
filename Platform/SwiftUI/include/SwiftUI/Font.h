#pragma once
// A font as a value. Only system fonts by point size are offered; the weight
// and the design are optional, and an absent one means the platform's default
// (which a renderer resolves), so "no weight" and "regular" stay distinct.

#include <SwiftUI/Geometry.h>
#include <optional>

namespace SwiftUI {

class Font {
public:
    enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
    // `default` is a C++ keyword; the outline still prints it as "default".
    enum class Design { default_, serif, rounded, monospaced };

    // Font.system(size:weight:design:).
    static constexpr Font system(CGFloat size, std::optional<Weight> weight = std::nullopt,
                                 std::optional<Design> design = std::nullopt) {
        return Font(size, weight, design);
    }

    constexpr CGFloat size() const { return m_size; }
    constexpr std::optional<Weight> weight() const { return m_weight; }
    constexpr std::optional<Design> design() const { return m_design; }

    constexpr bool operator==(const Font&) const = default;

private:
    constexpr Font(CGFloat size, std::optional<Weight> weight, std::optional<Design> design)
        : m_size(size), m_weight(weight), m_design(design) {}

    CGFloat m_size;
    std::optional<Weight> m_weight;
    std::optional<Design> m_design;
};

} // namespace SwiftUI
