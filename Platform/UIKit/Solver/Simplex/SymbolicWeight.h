#pragma once
// A weight that is a vector over priority levels, compared lexicographically
// from the highest level down. This is how a 751 strictly dominates any
// number of 750s: no finite multiple of a lower level reaches a higher one,
// which a single large-number weighting cannot promise across 999 levels.
// Levels whose value is near zero are dropped, so a zero weight is empty.

#include <vector>

namespace UIKit::Layout::Simplex {

class SymbolicWeight {
public:
    struct Level {
        float level;
        double value;
    };

    SymbolicWeight() = default;
    // `value` at one level.
    static SymbolicWeight at(float level, double value = 1.0);

    // Highest level first.
    const std::vector<Level>& levels() const { return m_levels; }
    bool isZero() const { return m_levels.empty(); }
    // Lexicographically below zero: the highest non-zero level is negative.
    bool isNegative() const { return !m_levels.empty() && m_levels.front().value < 0.0; }

    void addScaled(const SymbolicWeight& other, double factor);
    SymbolicWeight scaled(double factor) const;

    // Negative, zero or positive as a is lexicographically below, equal to or
    // above b, equality within the tableau's tolerance.
    static int compare(const SymbolicWeight& a, const SymbolicWeight& b);

private:
    bool addScaledInPlace(const SymbolicWeight& other, double factor);

    std::vector<Level> m_levels;
};

} // namespace UIKit::Layout::Simplex
