/*
 * Checks that operators on variables build constraints in the form "expression relation 0", that a
 * constraint is known by identity and not by content, and that violation() measures by how much
 * one is missed. Variables receive their solved values from a Solver when updateVariables() runs,
 * and violation() then reads those values, even for constraints the solver was never given.
 */
#include <UIKit/Layout/Constraint.h>
#include <UIKit/Layout/Solver.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace UIKit::Layout;

// Adds up all terms of the variable and gives 0 when there are none, so it cannot tell merged
// terms from split ones. The separate term count checks that.
double coefficientOf(const Expression& expression, const Variable& variable) {
    double sum = 0.0;
    for (const Expression::Term& term : expression.terms()) {
        if (term.variable.isSameAs(variable))
            sum += term.coefficient;
    }
    return sum;
}

struct BuildCase {
    std::string name;
    std::function<Constraint(const Variable& x, const Variable& y)> build;
    Relation relation;
    // The expected coefficient of x, not a value for it; the same goes for y.
    double x;
    double y;
    double constant;
    std::size_t termCount;
};

TEST(ConstraintTest, OperatorsBuildTheReducedExpressionMinusTheRightSide) {
    const std::vector<BuildCase> cases = {
        {"sum equals constant", [](auto& x, auto& y) { return x + 2 * y == 10; }, Relation::equal,
         1, 2, -10, 2},
        {"variable at least constant", [](auto& x, auto&) { return x >= 38; },
         Relation::greaterThanOrEqual, 1, 0, -38, 1},
        {"terms on both sides merge", [](auto& x, auto& y) { return 2 * x - (x - y) / 2 <= y + 4; },
         Relation::lessThanOrEqual, 1.5, -0.5, -4, 2},
        {"cancelled variable is dropped", [](auto& x, auto& y) { return x - x + 3 == y; },
         Relation::equal, 0, -1, 3, 1},
        {"negation and scaling", [](auto& x, auto& y) { return -(x + 1) >= 2 * y * 0.5; },
         Relation::greaterThanOrEqual, -1, -1, -1, 2},
        {"constant on the left", [](auto& x, auto&) { return 5 <= x * 3; },
         Relation::lessThanOrEqual, -3, 0, 5, 1},
    };
    const Variable x("x");
    const Variable y("y");
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Constraint constraint = c.build(x, y);
        EXPECT_EQ(constraint.relation(), c.relation);
        // Everything moves to the left side. For 2 * x - (x - y) / 2 <= y + 4, x gets 2 - 0.5 =
        // 1.5, y gets 0.5 - 1 = -0.5 and the constant is -4. A constant on the left stays there,
        // so 5 <= x * 3 becomes 5 - 3x with its relation unturned.
        EXPECT_DOUBLE_EQ(coefficientOf(constraint.expression(), x), c.x);
        EXPECT_DOUBLE_EQ(coefficientOf(constraint.expression(), y), c.y);
        EXPECT_DOUBLE_EQ(constraint.expression().constant(), c.constant);
        EXPECT_EQ(constraint.expression().terms().size(), c.termCount);
        EXPECT_TRUE(constraint.isRequired());
    }
}

TEST(ConstraintTest, PriorityMakesANewConstraintAndLeavesTheOriginal) {
    const Variable width("width");
    const Constraint required = width <= 100;
    const Constraint hugging = required | kDefaultLowPriority;

    EXPECT_EQ(required.priority(), kRequiredPriority);
    EXPECT_EQ(hugging.priority(), kDefaultLowPriority);
    EXPECT_FALSE(hugging.isRequired());
    EXPECT_FALSE(hugging.isSameAs(required));
    EXPECT_EQ(hugging.relation(), required.relation());
    // The bound 100 moved to the left, as in the original.
    EXPECT_DOUBLE_EQ(hugging.expression().constant(), -100);
}

TEST(ConstraintTest, CopiesAreTheSameConstraintAndLookalikesAreNot) {
    const Variable x("x");
    const Constraint first = x == 1;
    const Constraint copy = first;
    const Constraint lookalike = x == 1;
    EXPECT_TRUE(copy.isSameAs(first));
    EXPECT_FALSE(lookalike.isSameAs(first));

    Solver solver;
    ASSERT_EQ(solver.addConstraint(first), SolverStatus::success());
    EXPECT_TRUE(solver.hasConstraint(copy));
    EXPECT_FALSE(solver.hasConstraint(lookalike));
}

TEST(ConstraintTest, ViolationMeasuresTheMissAtTheCurrentValues) {
    const Variable x("x");
    Solver solver;
    ASSERT_EQ(solver.addConstraint(x == 3), SolverStatus::success());
    // Solving alone does not show in x; this call writes the solved 3 into it, on which the table
    // below relies.
    solver.updateVariables();

    const struct {
        Constraint constraint;
        double violation;
    } cases[] = {
        {x == 3, 0}, {x == 5, 2}, {x == 1, 2}, {x <= 5, 0},
        {x <= 1, 2}, {x >= 1, 0}, {x >= 5, 2}, {2 * x >= 10, 4},
    };
    // The miss is that of the whole expression and is not divided by the coefficient: 2 * x >= 10
    // at x = 3 gives 6 - 10, a miss of 4, though x is only 2 short.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.constraint.violation(), c.violation);
}

} // namespace
