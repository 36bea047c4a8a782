/*
 * Does arithmetic and ordering on weights stored as sparse lists of levels. Sums and comparisons
 * walk two lists side by side from the highest level down, so they rely on both being sorted that
 * way, and sums leave their result sorted and free of near-zero values.
 */
#include "Simplex/SymbolicWeight.h"

#include "Simplex/Tolerance.h"

#include <cstddef>

namespace UIKit::Layout::Simplex {

// A near-zero value gives an empty weight, which is what lets isZero and isNegative look no
// further than the first entry.
SymbolicWeight SymbolicWeight::at(float level, double value) {
    SymbolicWeight weight;
    if (!nearZero(value))
        weight.m_levels.push_back({level, value});
    return weight;
}

void SymbolicWeight::addScaled(const SymbolicWeight& other, double factor) {
    if (other.m_levels.empty() || factor == 0.0)
        return;
    // Most weights in one solver share their few levels, so the sum usually
    // fits in place; a new level needs the merge below.
    if (addScaledInPlace(other, factor))
        return;
    // For example, {750: 2} plus 3 times {751: 1} merges into {751: 3, 750: 2}.
    std::vector<Level> merged;
    merged.reserve(m_levels.size() + other.m_levels.size());
    auto keep = [&merged](float level, double value) {
        if (!nearZero(value))
            merged.push_back({level, value});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < m_levels.size() || j < other.m_levels.size()) {
        if (j == other.m_levels.size() ||
            (i < m_levels.size() && m_levels[i].level > other.m_levels[j].level)) {
            merged.push_back(m_levels[i++]);
        } else if (i == m_levels.size() || other.m_levels[j].level > m_levels[i].level) {
            keep(other.m_levels[j].level, factor * other.m_levels[j].value);
            ++j;
        } else {
            keep(m_levels[i].level, m_levels[i].value + factor * other.m_levels[j].value);
            ++i;
            ++j;
        }
    }
    m_levels = std::move(merged);
}

// Looks up all levels before changing one, so a false return leaves the weight untouched for the
// merge.
bool SymbolicWeight::addScaledInPlace(const SymbolicWeight& other, double factor) {
    std::size_t i = 0;
    for (const Level& level : other.m_levels) {
        while (i < m_levels.size() && m_levels[i].level > level.level)
            ++i;
        if (i == m_levels.size() || m_levels[i].level != level.level)
            return false;
    }
    i = 0;
    for (const Level& level : other.m_levels) {
        // Needs no bounds check, because the first pass found each of these levels.
        while (m_levels[i].level > level.level)
            ++i;
        m_levels[i].value += factor * level.value;
    }
    std::erase_if(m_levels, [](const Level& level) { return nearZero(level.value); });
    return true;
}

SymbolicWeight SymbolicWeight::scaled(double factor) const {
    SymbolicWeight result;
    result.addScaled(*this, factor);
    return result;
}

// The first level that differs decides. {751: 1} against {750: 500} returns 1 at level 751 and
// never reaches 750; a level present on one side only is compared with zero.
int SymbolicWeight::compare(const SymbolicWeight& a, const SymbolicWeight& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.m_levels.size() || j < b.m_levels.size()) {
        double difference = 0.0;
        if (j == b.m_levels.size() ||
            (i < a.m_levels.size() && a.m_levels[i].level > b.m_levels[j].level)) {
            difference = a.m_levels[i++].value;
        } else if (i == a.m_levels.size() || b.m_levels[j].level > a.m_levels[i].level) {
            difference = -b.m_levels[j++].value;
        } else {
            difference = a.m_levels[i++].value - b.m_levels[j++].value;
        }
        if (!nearZero(difference))
            return difference < 0.0 ? -1 : 1;
    }
    return 0;
}

} // namespace UIKit::Layout::Simplex
