/*
 * Pairs a horizontal and a vertical choice, so that one value says where a box sits inside
 * another, and names all nine combinations. A VStack's content carries just the horizontal enum
 * and an HStack's just the vertical one, since each aligns its children across its own direction;
 * frames use the pair.
 */
#pragma once
// Alignment guides as values: a stack's cross-axis alignment and a frame's
// two-dimensional one. Plain values; the named alignments are constants.

namespace SwiftUI {

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

// A default-constructed value equals center. The names with one edge, such as top, keep the other
// axis centred.
struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    // Only declared here, because Alignment is still incomplete inside its own body; the
    // definitions follow the struct.
    static const Alignment center;
    static const Alignment leading;
    static const Alignment trailing;
    static const Alignment top;
    static const Alignment bottom;
    static const Alignment topLeading;
    static const Alignment topTrailing;
    static const Alignment bottomLeading;
    static const Alignment bottomTrailing;

    constexpr bool operator==(const Alignment&) const = default;
};

// inline lets each source file that includes this header share one definition, and constexpr makes
// the values usable in constant expressions.
inline constexpr Alignment Alignment::center{HorizontalAlignment::center,
                                             VerticalAlignment::center};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading,
                                              VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing,
                                               VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center,
                                             VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading,
                                                 VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing,
                                                  VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading,
                                                    VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing,
                                                     VerticalAlignment::bottom};

} // namespace SwiftUI
