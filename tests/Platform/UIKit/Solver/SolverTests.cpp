/*
 * Builds small systems of linear constraints over named variables, solves them and compares the
 * results with values worked out by hand. A constraint written without `| priority` is required
 * and must hold; one with a lower priority is a preference that may be missed at a cost. The usual
 * path is to add constraints, call updateVariables() to write the solution into the variables, and
 * only then read value(). Table-driven tests build a fresh solver per case, while the editing and
 * replacing tests keep one solver alive to show that a later solve is not disturbed by earlier
 * steps. Refusals come back as a SolverStatus, which can be compared directly with a SolverError.
 */
#include <UIKit/Layout/Solver.h>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace UIKit::Layout;

// Absolute tolerance. The largest result expected here is 500, where neighbouring doubles lie
// about 6e-14 apart, so 1e-9 leaves room for the rounding of many pivots.
constexpr double kTolerance = 1e-9;

::testing::AssertionResult addAll(Solver& solver, const std::vector<Constraint>& constraints) {
    // Adds in list order and stops at the first refusal. Constraints before the refused one stay
    // in the solver, so a caller should give up on that solver, which is why the calls are wrapped
    // in ASSERT_TRUE.
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        if (SolverStatus status = solver.addConstraint(constraints[i]); !status.ok())
            return ::testing::AssertionFailure()
                   << "constraint " << i << " refused: " << describe(status.error());
    }
    return ::testing::AssertionSuccess();
}

// Three variables are enough for every small system below.
struct XYZ {
    // The builders take a const XYZ&, yet the solved values are read back through the same object
    // after updateVariables().
    Variable x{"x"};
    Variable y{"y"};
    Variable z{"z"};
};

// One row of a table for expectSolves(). The constraints come from a function because the
// variables they refer to are created anew for each row. A variable that the row does not mention
// is expected to read 0.
struct SystemCase {
    std::string name;
    std::function<std::vector<Constraint>(const XYZ&)> constraints;
    double x;
    double y;
    double z;
};

// ASSERT_TRUE returns from this function, so a refused constraint also skips the rows after it. A
// wrong value only fails its own EXPECT_NEAR, and the remaining rows still run.
void expectSolves(const std::vector<SystemCase>& cases) {
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        XYZ v;
        Solver solver;
        ASSERT_TRUE(addAll(solver, c.constraints(v)));
        // Must come after the last constraint and before the first value(), since this call is
        // what stores the solution in the variables.
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), c.x, kTolerance);
        EXPECT_NEAR(v.y.value(), c.y, kTolerance);
        EXPECT_NEAR(v.z.value(), c.z, kTolerance);
    }
}

TEST(SolverTest, SolvesEqualities) {
    expectSolves({
        {"one variable", [](const XYZ& v) { return std::vector<Constraint>{v.x == 10}; }, 10, 0, 0},
        {"chain",
         [](const XYZ& v) {
             // Listed back to front, so z and y are tied together before anything fixes them. The
             // last constraint settles the chain: x = 10, y = 15, z = 30.
             return std::vector<Constraint>{v.z == 2 * v.y, v.y == v.x + 5, v.x == 10};
         },
         10, 15, 30},
        {"two unknowns",
         [](const XYZ& v) {
             // Neither equation fixes a variable alone. Adding them gives 2x = 12, so x = 6 and y
             // = 4.
             return std::vector<Constraint>{v.x + v.y == 10, v.x - v.y == 2};
         },
         6, 4, 0},
        {"fraction", [](const XYZ& v) { return std::vector<Constraint>{3 * v.x == 1}; }, 1.0 / 3, 0,
         0},
        {"redundant equality is accepted",
         [](const XYZ& v) {
             // The second equation is twice the first. It carries no new information but does not
             // contradict either, so it must be accepted, and x = 3 then still gives y = 7.
             return std::vector<Constraint>{v.x + v.y == 10, 2 * v.x + 2 * v.y == 20, v.x == 3};
         },
         3, 7, 0},
        {"three unknowns",
         [](const XYZ& v) {
             // Substituting y = x + 1 and z = (5 + x) / 2 into the sum gives 2.5x + 3.5 = 6, hence
             // x = 1, y = 2, z = 3.
             return std::vector<Constraint>{v.x + v.y + v.z == 6, v.x - v.y == -1,
                                            2 * v.z - v.x == 5};
         },
         1, 2, 3},
    });
}

TEST(SolverTest, InequalitiesBindOnlyWhenThePreferenceCrossesThem) {
    // Each system pulls x towards a target with a weak preference.
    expectSolves({
        {"lower bound binds",
         [](const XYZ& v) {
             // The preferred 5 lies outside the bound, so x stops at the nearest allowed value,
             // 10, and the preference is missed by 5.
             return std::vector<Constraint>{v.x >= 10, (v.x == 5) | 250};
         },
         10, 0, 0},
        {"lower bound slack",
         [](const XYZ& v) {
             return std::vector<Constraint>{v.x >= 10, (v.x == 20) | 250};
         },
         20, 0, 0},
        {"upper bound binds",
         [](const XYZ& v) {
             return std::vector<Constraint>{v.x <= 10, (v.x == 20) | 250};
         },
         10, 0, 0},
        {"upper bound slack",
         [](const XYZ& v) {
             return std::vector<Constraint>{v.x <= 10, (v.x == -3) | 250};
         },
         -3, 0, 0},
        {"bound through another variable",
         [](const XYZ& v) {
             // The bound is on y but the pull is on x. With y = 2x, y <= 8 means x <= 4, so the
             // pull towards 10 ends at x = 4, y = 8.
             return std::vector<Constraint>{v.y == 2 * v.x, v.y <= 8, (v.x == 10) | 250};
         },
         4, 8, 0},
        {"range, both sides",
         [](const XYZ& v) {
             // x is pushed past its upper bound and y past its lower one in the same solve, so
             // they end at 100 and 0.
             return std::vector<Constraint>{v.x >= 0,   v.x <= 100,         v.y >= 0,
                                            v.y <= 100, (v.x == 150) | 250, (v.y == -7) | 250};
         },
         100, 0, 0},
        {"tightest of several bounds",
         [](const XYZ& v) {
             return std::vector<Constraint>{v.x >= 1, v.x >= 7, v.x >= 4, (v.x == 0) | 250};
         },
         7, 0, 0},
    });
}

// Misses are compared one priority level at a time from the highest down. A lower level only
// chooses among solutions that are equally good on the levels above it.
TEST(SolverTest, StrongerPrioritiesDominateAnyAmountOfWeakerOnes) {
    expectSolves({
        {"750 beats 250",
         [](const XYZ& v) {
             return std::vector<Constraint>{(v.x == 10) | 250, (v.x == 20) | 750};
         },
         20, 0, 0},
        {"required beats everything",
         [](const XYZ& v) {
             std::vector<Constraint> constraints{v.x == 5};
             // Holding x at 5 misses these six preferences by 95 each, 570 in total, and still
             // wins because a required constraint is never traded against a cost.
             for (int i = 0; i < 6; ++i)
                 constraints.push_back((v.x == 100) | 999);
             return constraints;
         },
         5, 0, 0},
        {"751 beats ten 750s",
         [](const XYZ& v) {
             // At x = 0 the 750 level misses by 10 * 100 = 1000 and the 751 level by nothing.
             // Using priorities as plain numeric weights would give x = 100 instead, since 10 *
             // 750 outweighs 751.
             std::vector<Constraint> constraints{(v.x == 0) | 751};
             for (int i = 0; i < 10; ++i)
                 constraints.push_back((v.x == 100) | 750);
             return constraints;
         },
         0, 0, 0},
        {"751 beats 750s spread over variables",
         // x = 20, y = 80 would miss by 20 at 751 and by 60 at 750; the 751
         // level alone decides.
         [](const XYZ& v) {
             // With x = 0 the required sum forces y = 100. The 750 level then misses by 80 + 20 =
             // 100, worse than the alternative above, and is still overruled.
             return std::vector<Constraint>{v.x + v.y == 100, (v.x == 80) | 750, (v.y == 80) | 750,
                                            (v.x == 0) | 751};
         },
         0, 100, 0},
        {"equal priorities add up",
         [](const XYZ& v) {
             // Within one level the misses are summed. Between 0 and 10 the cost is x + 2 * (10 -
             // x) = 20 - x, which is least at x = 10. The two identical-looking preferences must
             // therefore count separately.
             return std::vector<Constraint>{(v.x == 0) | 500, (v.x == 10) | 500, (v.x == 10) | 500};
         },
         10, 0, 0},
        {"fractional priority is its own level",
         [](const XYZ& v) {
             // If 250.5 were cut to 250, three preferences for 2 would outvote the single one for
             // 1.
             return std::vector<Constraint>{(v.x == 1) | 250.5f, (v.x == 2) | 250, (v.x == 2) | 250,
                                            (v.x == 2) | 250};
         },
         1, 0, 0},
        {"inequality preferences",
         [](const XYZ& v) {
             // An inequality preference costs nothing on its satisfied side. No x meets both: x =
             // 100 misses the weaker one by 50, x = 50 misses the stronger one by 50, so 100 wins.
             return std::vector<Constraint>{(v.x >= 100) | 750, (v.x <= 50) | 250};
         },
         100, 0, 0},
    });
}

TEST(SolverTest, DegenerateProgramsReachTheOptimum) {
    expectSolves({
        {"many bounds through one vertex",
         [](const XYZ& v) {
             // The two differences force x = y, and the other bounds then reduce to x >= 0. They
             // are all tight at the origin, so pivots there can change the basis without moving
             // the point, while the preferences keep pulling below zero.
             return std::vector<Constraint>{v.x >= 0,           v.y >= 0,
                                            v.x + v.y >= 0,     2 * v.x + v.y >= 0,
                                            v.x + 2 * v.y >= 0, v.x - v.y <= 0,
                                            v.y - v.x <= 0,     (v.x == -5) | 250,
                                            (v.y == -5) | 250,  (v.x + v.y == -3) | 750};
         },
         0, 0, 0},
    });

    // Beale's program, the classic example on which the textbook simplex
    // cycles. Its objective -3/4 a + 20 b - 1/2 c + 6 d becomes one priority
    // level of inequality misses; the optimum is a = c = 1, b = d = 0.
    const Variable a("a"), b("b"), c("c"), d("d");
    // A preference such as 0.75 * a >= 1000 is out of reach near the optimum, so its miss is 1000
    // - 0.75a and shrinking it maximizes 0.75a. The <= 0 preferences cost 20b and 6d directly. At
    // a = c = 1 the total is 999.25 + 999.5 = 1998.75, against 2000 at the origin.
    Solver solver;
    ASSERT_TRUE(addAll(solver, {
                                   a >= 0,
                                   b >= 0,
                                   c >= 0,
                                   d >= 0,
                                   0.25 * a - 8 * b - c + 9 * d <= 0,
                                   0.5 * a - 12 * b - 0.5 * c + 3 * d <= 0,
                                   c <= 1,
                                   (0.75 * a >= 1000) | 500,
                                   (20 * b <= 0) | 500,
                                   (0.5 * c >= 1000) | 500,
                                   (6 * d <= 0) | 500,
                               }));
    solver.updateVariables();
    EXPECT_NEAR(a.value(), 1, kTolerance);
    EXPECT_NEAR(b.value(), 0, kTolerance);
    EXPECT_NEAR(c.value(), 1, kTolerance);
    EXPECT_NEAR(d.value(), 0, kTolerance);
}

TEST(SolverTest, RefusesAConflictingRequiredConstraintAndStaysAsItWas) {
    // The required constraints below allow x and y only from 0 to 10 with x + y = 10, and z up to
    // 10. So 2x + 2y is 20 and not <= 19, x - y is at most 10, and z >= x + y + 1 would need z >=
    // 11. The last entry has no variables and claims 1 = 0.
    const std::vector<std::pair<std::string, std::function<Constraint(const XYZ&)>>> conflicts = {
        {"contradicts an equality", [](const XYZ& v) { return v.x + v.y == 11; }},
        {"scaled contradiction", [](const XYZ& v) { return 2 * v.x + 2 * v.y <= 19; }},
        {"above the implied bound", [](const XYZ& v) { return v.x >= 11; }},
        {"needs pivots to refute", [](const XYZ& v) { return v.x - v.y >= 20; }},
        {"against a third variable", [](const XYZ& v) { return v.z >= v.x + v.y + 1; }},
        {"no variables", [](const XYZ&) { return Constraint(Expression(1.0), Relation::equal); }},
    };
    for (const auto& [name, conflict] : conflicts) {
        SCOPED_TRACE(name);
        XYZ v;
        Solver solver;
        const Constraint weakX = (v.x == 3) | 250;
        // The two preferences pick x = 3 and z = 4 from what the required constraints leave open,
        // which makes any later drift in the solution visible.
        ASSERT_TRUE(addAll(
            solver, {v.x + v.y == 10, v.x >= 0, v.y >= 0, v.z <= 10, weakX, (v.z == 4) | 1}));
        solver.updateVariables();
        ASSERT_NEAR(v.x.value(), 3, kTolerance);
        ASSERT_NEAR(v.y.value(), 7, kTolerance);
        ASSERT_NEAR(v.z.value(), 4, kTolerance);

        // Kept in a named object so that the same constraint can be offered, looked up and
        // removed.
        const Constraint refused = conflict(v);
        EXPECT_EQ(solver.addConstraint(refused), SolverError::unsatisfiableConstraint);
        EXPECT_FALSE(solver.hasConstraint(refused));
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), 3, kTolerance);
        EXPECT_NEAR(v.y.value(), 7, kTolerance);
        EXPECT_NEAR(v.z.value(), 4, kTolerance);

        // The solver goes on as if the refused constraint had never been offered.
        ASSERT_EQ(solver.removeConstraint(weakX), SolverStatus::success());
        // weakX has to be gone first: 3 and 8 at equal priority would make any x between them cost
        // 5. The old preference z == 4 may stay, because priority 2 outranks priority 1.
        ASSERT_TRUE(addAll(solver, {(v.x == 8) | 250, (v.z == 9) | 2}));
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), 8, kTolerance);
        EXPECT_NEAR(v.y.value(), 2, kTolerance);
        EXPECT_NEAR(v.z.value(), 9, kTolerance);
        EXPECT_EQ(solver.removeConstraint(refused), SolverError::unknownConstraint);
    }
}

TEST(SolverTest, RefusesInvalidAndRepeatedConstraints) {
    const Variable x("x");
    const double infinity = std::numeric_limits<double>::infinity();
    // A priority must be above zero and no higher than required. NaN needs its own row because it
    // compares false with both ends of that range, so a check for values outside it would let NaN
    // through.
    const struct {
        std::string name;
        Constraint constraint;
        SolverError error;
    } cases[] = {
        {"priority zero", (x == 1) | 0, SolverError::invalidPriority},
        {"priority above required", (x == 1) | 1001, SolverError::invalidPriority},
        {"priority not a number", (x == 1) | std::numeric_limits<float>::quiet_NaN(),
         SolverError::invalidPriority},
        {"infinite constant", x == infinity, SolverError::invalidConstraint},
        {"infinite coefficient", x * infinity == 1, SolverError::invalidConstraint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Solver solver;
        EXPECT_EQ(solver.addConstraint(c.constraint), c.error);
        // A refused constraint must not be left registered, or a later attempt to add it would be
        // reported as a duplicate.
        EXPECT_FALSE(solver.hasConstraint(c.constraint));
    }

    Solver solver;
    // Adding the same object twice is a duplicate, whereas separately built constraints that read
    // the same are accepted side by side, as the tests with repeated preferences rely on.
    const Constraint once = x == 1;
    ASSERT_EQ(solver.addConstraint(once), SolverStatus::success());
    EXPECT_EQ(solver.addConstraint(once), SolverError::duplicateConstraint);
    ASSERT_EQ(solver.removeConstraint(once), SolverStatus::success());
    EXPECT_EQ(solver.removeConstraint(once), SolverError::unknownConstraint);
}

TEST(SolverTest, RemovingAConstraintRestoresTheEarlierSolution) {
    // Without the extra constraint x is 10 and y is 15. The extras on y translate through y = x +
    // 5: y >= 40 gives x = 35, and x + y = 7 gives 2x = 2, so x = 1. The last two extras change
    // nothing while present, and removing them must change nothing either.
    const struct {
        std::string name;
        std::function<Constraint(const XYZ&)> extra;
        double xWithExtra;
    } cases[] = {
        {"binding upper bound", [](const XYZ& v) { return v.x <= 4; }, 4},
        {"binding bound on the dependent variable", [](const XYZ& v) { return v.y >= 40; }, 35},
        {"stronger preference", [](const XYZ& v) { return (v.x == 50) | 750; }, 50},
        {"required equality", [](const XYZ& v) { return v.x == 2; }, 2},
        {"required equality through both", [](const XYZ& v) { return v.x + v.y == 7; }, 1},
        {"slack bound", [](const XYZ& v) { return v.x >= -100; }, 10},
        {"weaker preference", [](const XYZ& v) { return (v.x == -20) | 100; }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XYZ v;
        Solver solver;
        ASSERT_TRUE(addAll(solver, {(v.x == 10) | 250, v.y == v.x + 5, v.x <= 100}));
        const Constraint added = c.extra(v);
        ASSERT_EQ(solver.addConstraint(added), SolverStatus::success());
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), c.xWithExtra, kTolerance);
        EXPECT_NEAR(v.y.value(), c.xWithExtra + 5, kTolerance);
        ASSERT_EQ(solver.removeConstraint(added), SolverStatus::success());
        EXPECT_FALSE(solver.hasConstraint(added));
        // Solving again after the removal is what shows the restored values; until then the
        // variables hold the solution that included the extra constraint.
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), 10, kTolerance);
        EXPECT_NEAR(v.y.value(), 15, kTolerance);
    }
}

TEST(SolverTest, RemovingEarlyConstraintsLeavesTheLaterOnesInForce) {
    XYZ v;
    Solver solver;
    // While this holds, x = 10 and the preference for 1 is missed by 9. After its removal the
    // preference takes over, and the two later equalities must carry the new value on: y = 1 + 5 =
    // 6, z = 12.
    const Constraint first = v.x == 10;
    const Constraint second = v.y == v.x + 5;
    const Constraint third = v.z == v.y * 2;
    ASSERT_TRUE(addAll(solver, {first, second, (v.x == 1) | 250, third}));
    ASSERT_EQ(solver.removeConstraint(first), SolverStatus::success());
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 1, kTolerance);
    EXPECT_NEAR(v.y.value(), 6, kTolerance);
    EXPECT_NEAR(v.z.value(), 12, kTolerance);

    // Once no constraint mentions y and z, the solver no longer writes them.
    ASSERT_EQ(solver.removeConstraint(second), SolverStatus::success());
    ASSERT_EQ(solver.removeConstraint(third), SolverStatus::success());
    // The preference x == 1 is still in the solver and yields to this required value. y and z keep
    // the 6 and 12 stored by the previous updateVariables().
    ASSERT_EQ(solver.addConstraint(v.x == 2), SolverStatus::success());
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 2, kTolerance);
    EXPECT_NEAR(v.y.value(), 6, kTolerance);
    EXPECT_NEAR(v.z.value(), 12, kTolerance);
}

TEST(SolverTest, ReplacingAConstraintSwapsItOrKeepsTheOldOne) {
    XYZ v;
    Solver solver;
    const Constraint width = v.x == 10;
    ASSERT_TRUE(addAll(solver, {width, v.y == v.x + 1, v.x <= 50}));

    const Constraint wider = v.x == 20;
    // Both equalities are required and contradict each other, so the new one can only be accepted
    // if the old one no longer counts.
    ASSERT_EQ(solver.replaceConstraint(width, wider), SolverStatus::success());
    EXPECT_FALSE(solver.hasConstraint(width));
    EXPECT_TRUE(solver.hasConstraint(wider));
    solver.updateVariables();
    EXPECT_NEAR(v.y.value(), 21, kTolerance);

    // 60 breaks the required x <= 50. The failed swap must leave the old constraint in force, so y
    // stays at 20 + 1 = 21.
    const Constraint tooWide = v.x == 60;
    EXPECT_EQ(solver.replaceConstraint(wider, tooWide), SolverError::unsatisfiableConstraint);
    EXPECT_TRUE(solver.hasConstraint(wider));
    EXPECT_FALSE(solver.hasConstraint(tooWide));
    solver.updateVariables();
    EXPECT_NEAR(v.y.value(), 21, kTolerance);

    // The same target as a preference is accepted, and x goes as far towards 60 as the bound
    // allows, to 50.
    const Constraint preferred = (v.x == 60) | 750;
    ASSERT_EQ(solver.replaceConstraint(wider, preferred), SolverStatus::success());
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 50, kTolerance);

    // tooWide could not be satisfied either, so this also fixes which error is reported first: the
    // missing old constraint.
    EXPECT_EQ(solver.replaceConstraint(wider, tooWide), SolverError::unknownConstraint);
    // Replacing a constraint with itself counts as a duplicate, not as a harmless no-op. Neither
    // this refusal nor the next one may drop the old constraint.
    EXPECT_EQ(solver.replaceConstraint(preferred, preferred), SolverError::duplicateConstraint);
    EXPECT_EQ(solver.replaceConstraint(preferred, (v.x == 1) | 0), SolverError::invalidPriority);
    EXPECT_TRUE(solver.hasConstraint(preferred));
}

TEST(SolverTest, SuggestedValuesAreClampedByStrongerConstraints) {
    // x is dragged; y follows; a required range and a required lower bound on y
    // stop it.
    XYZ v;
    Solver solver;
    ASSERT_TRUE(addAll(solver, {v.x <= 100, v.y == v.x + 10, v.y >= 0}));
    // The edit has to stay below required priority so that the bounds can overrule it. Since y = x
    // + 10 and y >= 0, x can range from -10 to 100.
    ASSERT_EQ(solver.addEditVariable(v.x, 999), SolverStatus::success());
    EXPECT_TRUE(solver.hasEditVariable(v.x));
    const struct {
        double suggested;
        double x;
    } steps[] = {{50, 50}, {150, 100}, {-30, -10}, {100, 100}, {0, 0}, {99.5, 99.5}, {-10, -10}};
    // The steps share one solver, so each suggestion starts from the previous solution. They leave
    // the range on both sides and come back, which would expose a bound that stays stuck after
    // having been hit.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.suggested);
        ASSERT_EQ(solver.suggestValue(v.x, step.suggested), SolverStatus::success());
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), step.x, kTolerance);
        EXPECT_NEAR(v.y.value(), step.x + 10, kTolerance);
    }
}

TEST(SolverTest, EditsFollowTheirPriorityAgainstOtherConstraints) {
    // 749 and 751 sit just either side of the competing 750. An equal priority is left out because
    // any x from 10 to 40 would then cost the same 30.
    const struct {
        Priority editPriority;
        double x;
    } cases[] = {{250, 40}, {749, 40}, {751, 10}, {999, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editPriority);
        XYZ v;
        Solver solver;
        ASSERT_TRUE(addAll(solver, {(v.x == 40) | 750}));
        ASSERT_EQ(solver.addEditVariable(v.x, c.editPriority), SolverStatus::success());
        ASSERT_EQ(solver.suggestValue(v.x, 10), SolverStatus::success());
        solver.updateVariables();
        EXPECT_NEAR(v.x.value(), c.x, kTolerance);
    }
}

TEST(SolverTest, AnEditHoldsTheCurrentValueUntilSuggestedAndLetsGoWhenRemoved) {
    XYZ v;
    Solver solver;
    ASSERT_TRUE(addAll(solver, {(v.x == 30) | 250}));
    // No updateVariables() has run yet, so the variable does not hold 30. The edit must start from
    // the value in the solver: at 500, one that started from a stale 0 would beat the 250
    // preference.
    ASSERT_EQ(solver.addEditVariable(v.x, 500), SolverStatus::success());
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 30, kTolerance);

    ASSERT_EQ(solver.suggestValue(v.x, 70), SolverStatus::success());
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 70, kTolerance);

    // Removing the edit also removes its pull towards 70, so the preference for 30 decides again.
    ASSERT_EQ(solver.removeEditVariable(v.x), SolverStatus::success());
    EXPECT_FALSE(solver.hasEditVariable(v.x));
    solver.updateVariables();
    EXPECT_NEAR(v.x.value(), 30, kTolerance);
}

TEST(SolverTest, TwoEditsDragTheEdgesOfABox) {
    // left and right edges of a box in a 393-point container, at least 50 wide.
    const Variable left("left"), right("right");
    Solver solver;
    ASSERT_TRUE(addAll(solver, {left >= 0, right <= 393, right >= left + 50}));
    // Distinct priorities make the result unique when both suggestions cannot be met: left keeps
    // its place and right gives way.
    ASSERT_EQ(solver.addEditVariable(left, 999), SolverStatus::success());
    ASSERT_EQ(solver.addEditVariable(right, 998), SolverStatus::success());
    // For 180 and 200 the minimum width pushes right to 230. For 380 and 500, right stops at 393,
    // which limits left to 343. The last step repeats the first to show that the clamped steps
    // left nothing behind.
    const struct {
        double left, right;
        double solvedLeft, solvedRight;
    } steps[] = {
        {10, 200, 10, 200},   {-40, 200, 0, 200},   {180, 200, 180, 230},
        {380, 500, 343, 393}, {300, 320, 300, 350}, {10, 200, 10, 200},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.left);
        ASSERT_EQ(solver.suggestValue(left, step.left), SolverStatus::success());
        ASSERT_EQ(solver.suggestValue(right, step.right), SolverStatus::success());
        // Called once both edges are suggested, so the combination of a new left and an old right
        // is never read.
        solver.updateVariables();
        EXPECT_NEAR(left.value(), step.solvedLeft, kTolerance);
        EXPECT_NEAR(right.value(), step.solvedRight, kTolerance);
    }
}

TEST(SolverTest, RefusesBadEdits) {
    const Variable x("x"), y("y");
    Solver solver;
    EXPECT_EQ(solver.addEditVariable(x, kRequiredPriority), SolverError::requiredEditVariable);
    EXPECT_EQ(solver.addEditVariable(x, 0), SolverError::invalidPriority);
    EXPECT_FALSE(solver.hasEditVariable(x));
    ASSERT_EQ(solver.addEditVariable(x, 500), SolverStatus::success());
    // A different priority does not turn this into an update; the variable is already being
    // edited.
    EXPECT_EQ(solver.addEditVariable(x, 600), SolverError::duplicateEditVariable);
    EXPECT_EQ(solver.suggestValue(y, 1), SolverError::unknownEditVariable);
    EXPECT_EQ(solver.removeEditVariable(y), SolverError::unknownEditVariable);
    // x has an edit at this point, so the refusal is about the value and not about an unknown
    // variable.
    EXPECT_EQ(solver.suggestValue(x, std::numeric_limits<double>::quiet_NaN()),
              SolverError::invalidConstraint);
}

TEST(SolverTest, ResetForgetsEverything) {
    XYZ v;
    Solver solver;
    const Constraint pinned = v.x == 1;
    ASSERT_TRUE(addAll(solver, {pinned}));
    ASSERT_EQ(solver.addEditVariable(v.y, 500), SolverStatus::success());
    solver.reset();
    EXPECT_FALSE(solver.hasConstraint(pinned));
    EXPECT_FALSE(solver.hasEditVariable(v.y));
    // This contradicts the required x == 1 from before, so it succeeds only if reset() really
    // dropped that constraint.
    EXPECT_EQ(solver.addConstraint(v.x == 2), SolverStatus::success());
}

// A label inside a 393-point container, its leading edge pinned 20 in, its
// trailing edge 20 in by `trailing` at `trailingPriority`, with an intrinsic
// width held by content hugging (250) and compression resistance (750).
TEST(SolverTest, LaysOutALabelBetweenTheEdgesOfItsContainer) {
    // A trailing edge that holds gives 20 + width = 393 - 20, so width = 353. At 500 the label
    // overshoots by 147, and at 353 it is 147 short of its intrinsic width. The misses are equal,
    // so whether the edge is at 749 or 751 alone decides against the 750 of compression
    // resistance.
    const struct {
        std::string name;
        double intrinsicWidth;
        Relation trailing;
        Priority trailingPriority;
        double width;
    } cases[] = {
        {"too wide: required edges win", 500, Relation::equal, kRequiredPriority, 353},
        {"too wide: at-most trailing edge wins", 500, Relation::lessThanOrEqual, kRequiredPriority,
         353},
        {"too wide: compression resistance beats a 749 edge", 500, Relation::equal, 749, 500},
        {"too wide: a 751 edge beats compression resistance", 500, Relation::equal, 751, 353},
        {"narrow: hugging keeps the intrinsic width", 100, Relation::lessThanOrEqual,
         kRequiredPriority, 100},
        {"narrow: required edges stretch it", 100, Relation::equal, kRequiredPriority, 353},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variable containerLeft("container.left"), containerWidth("container.width");
        const Variable labelLeft("label.left"), labelWidth("label.width");
        // These expressions stay in terms of the variables, so they can be built before anything
        // is solved and reused in the constraints below.
        const Expression containerRight = containerLeft + containerWidth;
        const Expression labelRight = labelLeft + labelWidth;
        Solver solver;
        // The trailing constraint relates its expression to zero: label right edge minus the inset
        // container edge. The intrinsic width is split into two one-sided preferences so that
        // stretching the label costs less than squeezing it.
        ASSERT_TRUE(addAll(solver, {
                                       containerLeft == 0,
                                       containerWidth == 393,
                                       labelLeft == containerLeft + 20,
                                       Constraint(labelRight - (containerRight - 20), c.trailing,
                                                  c.trailingPriority),
                                       (labelWidth <= c.intrinsicWidth) | kDefaultLowPriority,
                                       (labelWidth >= c.intrinsicWidth) | kDefaultHighPriority,
                                       labelWidth >= 0,
                                   }));
        solver.updateVariables();
        EXPECT_NEAR(labelLeft.value(), 20, kTolerance);
        EXPECT_NEAR(labelWidth.value(), c.width, kTolerance);
    }
}

// The solver's status keeps the platform's convention: ok() on success, the
// error of a refusal, no test as a bool, and a misread error is a bug.
static_assert(!std::is_constructible_v<bool, SolverStatus>);

TEST(SolverStatusTest, SuccessIsOkAndARefusalCarriesItsError) {
    EXPECT_TRUE(SolverStatus::success().ok());
    // Relies on the implicit conversion from SolverError, the same one that lets the tests above
    // compare a status with an error.
    const SolverStatus refused = SolverError::duplicateConstraint;
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), SolverError::duplicateConstraint);
    EXPECT_NE(refused, SolverStatus::success());
    EXPECT_NE(refused, SolverStatus(SolverError::unknownConstraint));
}

TEST(SolverStatusDeathTest, TheErrorOfASuccessIsABug) {
    // The statement runs in a child process, which must die from SIGABRT with a matching message
    // on stderr. The parentheses are escaped because the message is matched as a regular
    // expression.
    EXPECT_EXIT((void)SolverStatus::success().error(), ::testing::KilledBySignal(SIGABRT),
                "SolverStatus::error\\(\\) read from a success");
}

} // namespace
