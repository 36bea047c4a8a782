#pragma once
// Which edges a padding applies to (Edge.Set, a set of the four edges) and
// per-edge lengths (EdgeInsets). Plain values. Leading and trailing are the
// reading direction's start and end, not left and right.

#include <SwiftUI/Geometry.h>
#include <cstdint>

namespace SwiftUI {

struct Edge {
    class Set {
    public:
        static const Set top;
        static const Set leading;
        static const Set bottom;
        static const Set trailing;
        static const Set horizontal;
        static const Set vertical;
        static const Set all;

        // The empty set.
        constexpr Set() = default;

        constexpr Set operator|(Set other) const { return Set(m_bits | other.m_bits); }
        constexpr bool contains(Set other) const { return (m_bits & other.m_bits) == other.m_bits; }
        constexpr bool isEmpty() const { return m_bits == 0; }
        constexpr bool operator==(const Set&) const = default;

    private:
        constexpr explicit Set(std::uint8_t bits) : m_bits(bits) {}
        std::uint8_t m_bits = 0;
    };
};

inline constexpr Edge::Set Edge::Set::top{0b0001};
inline constexpr Edge::Set Edge::Set::leading{0b0010};
inline constexpr Edge::Set Edge::Set::bottom{0b0100};
inline constexpr Edge::Set Edge::Set::trailing{0b1000};
inline constexpr Edge::Set Edge::Set::horizontal{0b1010};
inline constexpr Edge::Set Edge::Set::vertical{0b0101};
inline constexpr Edge::Set Edge::Set::all{0b1111};

struct EdgeInsets {
    CGFloat top = 0;
    CGFloat leading = 0;
    CGFloat bottom = 0;
    CGFloat trailing = 0;

    constexpr bool operator==(const EdgeInsets&) const = default;
};

} // namespace SwiftUI
