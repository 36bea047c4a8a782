/*
 * Checks a weight made of separate priority levels, where comparison starts at the highest level
 * and moves down only on a tie. The helper builds weights through addScaled(), so the comparison
 * tests depend on that arithmetic too.
 */
#include "Simplex/SymbolicWeight.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using UIKit::Layout::Simplex::SymbolicWeight;

// Levels may be given in any order, and an empty list gives zero.
SymbolicWeight weight(std::initializer_list<std::pair<float, double>> levels) {
    SymbolicWeight result;
    for (const auto& [level, value] : levels)
        result.addScaled(SymbolicWeight::at(level), value);
    return result;
}

TEST(SymbolicWeightTest, ComparesLevelByLevelFromTheHighest) {
    const struct {
        std::string name;
        SymbolicWeight a;
        SymbolicWeight b;
        int order;
    } cases[] = {
        {"higher level outweighs any amount below", weight({{751, 1}}), weight({{750, 1e6}}), 1},
        {"tie on the top level goes to the next", weight({{751, 1}, {250, 3}}),
         weight({{751, 1}, {250, 2}}), 1},
        {"negative top level is below zero", weight({{751, -1e-3}, {750, 1e6}}), SymbolicWeight(),
         -1},
        {"missing level counts as zero", weight({{500, 2}}), weight({{500, 2}, {1, 0}}), 0},
        {"equal", weight({{250, 4}, {750, 2}}), weight({{750, 2}, {250, 4}}), 0},
        {"fractional levels are distinct", weight({{250.5f, 1}}), weight({{250, 1000}}), 1},
    };
    // Swapping the operands must flip the sign exactly, which catches a comparison that treats a
    // level missing on one side differently.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SymbolicWeight::compare(c.a, c.b), c.order);
        EXPECT_EQ(SymbolicWeight::compare(c.b, c.a), -c.order);
    }
}

TEST(SymbolicWeightTest, ArithmeticMergesLevelsAndDropsCancelledOnes) {
    SymbolicWeight w = weight({{750, 2}, {250, 1}});
    // Level 750 becomes 2 - 2 * 1 = 0 and must vanish. Otherwise it would remain the top level and
    // hide the negative sign of level 500.
    w.addScaled(weight({{750, 1}, {500, 1}}), -2.0);
    ASSERT_EQ(w.levels().size(), 2u);
    EXPECT_EQ(w.levels()[0].level, 500);
    EXPECT_DOUBLE_EQ(w.levels()[0].value, -2);
    EXPECT_EQ(w.levels()[1].level, 250);
    EXPECT_DOUBLE_EQ(w.levels()[1].value, 1);
    EXPECT_TRUE(w.isNegative());
    EXPECT_FALSE(w.scaled(-1.0).isNegative());
    EXPECT_TRUE(w.scaled(0.0).isZero());
}

} // namespace
