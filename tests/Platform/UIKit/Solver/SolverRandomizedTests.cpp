// Random small systems checked against a brute force. The optimum of the
// solver's problem (keep the required constraints, minimise the misses of the
// others level by level) is attained at a vertex of the arrangement of the
// constraints' hyperplanes, once the coordinate hyperplanes are added so that
// a vertex exists; with two or three variables every such vertex can be
// enumerated.

#include <UIKit/Layout/Solver.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

using namespace UIKit::Layout;

using Point = std::vector<double>;
// Total miss per priority level, highest level first.
using Misses = std::map<Priority, double, std::greater<>>;

// sum(a[i] * x[i]) + constant relation 0, at priority.
struct Plain {
    // One coefficient per variable, in the order of the variables. Zeros are kept, so its size is
    // always the dimension.
    std::vector<double> a;
    double constant = 0.0;
    Relation relation = Relation::equal;
    Priority priority = kRequiredPriority;

    double value(const Point& x) const {
        double sum = constant;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += a[i] * x[i];
        return sum;
    }
    // Inequalities miss on one side only. With a value of -3, "at most 0" misses by 0, while "at
    // least 0" and "equal" both miss by 3.
    double violation(const Point& x) const {
        const double v = value(x);
        switch (relation) {
        case Relation::lessThanOrEqual:
            return std::max(0.0, v);
        case Relation::greaterThanOrEqual:
            return std::max(0.0, -v);
        case Relation::equal:
            break;
        }
        return std::fabs(v);
    }
};

// Vertices come out of floating-point elimination and land slightly off the planes they lie on, so
// an exact test would reject good ones.
constexpr double kFeasibility = 1e-7;

bool satisfiesRequired(const std::vector<Plain>& system, const Point& x, double tolerance) {
    for (const Plain& p : system) {
        if (isRequiredPriority(p.priority) && p.violation(x) > tolerance)
            return false;
    }
    return true;
}

// A level whose constraints are all met stays in the map with 0, while required constraints are
// left out.
Misses missesAt(const std::vector<Plain>& system, const Point& x) {
    Misses misses;
    for (const Plain& p : system) {
        if (!isRequiredPriority(p.priority))
            misses[p.priority] += p.violation(x);
    }
    return misses;
}

// -1, 0 or 1 as a is lexicographically below, equal to or above b.
int compareMisses(const Misses& a, const Misses& b) {
    // Collects the levels of both sides, so that a level present in only one is compared with 0.
    Misses levels = a;
    for (const auto& [level, miss] : b)
        levels.try_emplace(level, 0.0);
    // Runs from the highest priority down, and the first real difference decides. Misses of {750:
    // 1, 250: 9} beat {750: 2, 250: 0}, however large the lower level's miss is.
    for (const auto& [level, unused] : levels) {
        const double left = a.contains(level) ? a.at(level) : 0.0;
        const double right = b.contains(level) ? b.at(level) : 0.0;
        // The tolerance grows with the values, so rounding noise in large misses does not count as
        // a difference.
        if (std::fabs(left - right) > 1e-6 * (1.0 + std::fabs(left) + std::fabs(right)))
            return left < right ? -1 : 1;
    }
    return 0;
}

// Solves the square system rows * x = rhs, or nothing when it is singular.
std::optional<Point> solveSquare(std::vector<std::vector<double>> rows, std::vector<double> rhs) {
    const std::size_t n = rows.size();
    for (std::size_t column = 0; column < n; ++column) {
        // Choosing the largest remaining entry in the column limits rounding error and avoids
        // dividing by zero when the diagonal entry is 0.
        std::size_t pivot = column;
        for (std::size_t r = column + 1; r < n; ++r) {
            if (std::fabs(rows[r][column]) > std::fabs(rows[pivot][column]))
                pivot = r;
        }
        // No usable pivot means the chosen planes do not meet in a single point, for instance when
        // two are parallel or a row is all zeros.
        if (std::fabs(rows[pivot][column]) < 1e-9)
            return std::nullopt;
        std::swap(rows[pivot], rows[column]);
        std::swap(rhs[pivot], rhs[column]);
        // Clears the column above the pivot as well as below, leaving a diagonal matrix, so each
        // unknown is a single division at the end.
        for (std::size_t r = 0; r < n; ++r) {
            if (r == column)
                continue;
            const double factor = rows[r][column] / rows[column][column];
            for (std::size_t k = column; k < n; ++k)
                rows[r][k] -= factor * rows[column][k];
            rhs[r] -= factor * rhs[column];
        }
    }
    Point x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = rhs[i] / rows[i][i];
    return x;
}

// The best misses over the arrangement's vertices that keep every required
// constraint, or nothing when no point does.
std::optional<Misses> bruteForceOptimum(const std::vector<Plain>& system, std::size_t n) {
    // Plane i is normals[i] * x = offsets[i], so a constraint's constant changes sign. Optional
    // constraints take part too, because their misses change slope at their boundary and the
    // optimum can lie there.
    std::vector<std::vector<double>> normals;
    std::vector<double> offsets;
    for (const Plain& p : system) {
        normals.push_back(p.a);
        offsets.push_back(-p.constant);
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> axis(n, 0.0);
        axis[i] = 1.0;
        normals.push_back(axis);
        offsets.push_back(0.0);
    }

    std::optional<Misses> best;
    std::vector<std::size_t> chosen;
    // Tries every set of n planes once, since the next index always starts after the last one
    // chosen. Four constraints in two dimensions give 6 planes and 15 pairs.
    std::function<void(std::size_t)> choose = [&](std::size_t from) {
        if (chosen.size() == n) {
            std::vector<std::vector<double>> rows;
            std::vector<double> rhs;
            for (std::size_t index : chosen) {
                rows.push_back(normals[index]);
                rhs.push_back(offsets[index]);
            }
            const std::optional<Point> vertex = solveSquare(rows, rhs);
            if (!vertex || !satisfiesRequired(system, *vertex, kFeasibility))
                return;
            Misses misses = missesAt(system, *vertex);
            if (!best || compareMisses(misses, *best) < 0)
                best = std::move(misses);
            return;
        }
        for (std::size_t i = from; i < normals.size(); ++i) {
            chosen.push_back(i);
            choose(i + 1);
            chosen.pop_back();
        }
    };
    choose(0);
    return best;
}

// The same constraint in both forms. The Constraint object itself is kept because the solver finds
// constraints by identity, so an equal one built later could not be used to remove it.
struct Tracked {
    Plain plain;
    Constraint constraint;
};

class SolverRandomizedTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SolverRandomizedTest, MatchesBruteForceOnSmallSystems) {
    const std::size_t n = GetParam();
    // Repeated entries weight the draw, so 1000 comes up three times in nine. The uniform(0, 8)
    // below must match the length of this list, as uniform(0, 3) must match the next.
    const Priority priorities[] = {1000, 1000, 1000, 999, 751, 750, 750, 250, 1};
    const Priority editPriorities[] = {999, 750, 500, 250};

    // The seed fixes the whole trial, so a failure can be repeated from the seed and step in its
    // trace, given the same standard library.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };

        std::vector<Variable> variables;
        for (std::size_t i = 0; i < n; ++i)
            variables.emplace_back("x" + std::to_string(i));
        Solver solver;
        std::vector<Tracked> active;

        // Half the trials drag x0 with an edit; to the brute force it is one
        // more constraint, x0 == suggestion.
        std::optional<Plain> edit;
        if (uniform(0, 1) == 1) {
            // Its constant stays 0 until a suggestion is made, so a fresh edit counts as x0 == 0.
            Plain held;
            held.a.assign(n, 0.0);
            held.a[0] = 1.0;
            held.priority = editPriorities[uniform(0, 3)];
            ASSERT_EQ(solver.addEditVariable(variables[0], held.priority), SolverStatus::success());
            edit = held;
        }

        for (int step = 0; step < 14; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            const int choice = uniform(0, 99);
            // About a fifth of the steps remove a constraint and 15 in a hundred move the edit.
            // The rest add one, as do steps that find nothing to remove or no edit to move.
            if (choice < 20 && !active.empty()) {
                const std::size_t index =
                    static_cast<std::size_t>(uniform(0, static_cast<int>(active.size()) - 1));
                ASSERT_EQ(solver.removeConstraint(active[index].constraint),
                          SolverStatus::success());
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
            } else if (choice < 35 && edit) {
                const double suggestion = uniform(-20, 20);
                ASSERT_EQ(solver.suggestValue(variables[0], suggestion), SolverStatus::success());
                // Stored as x0 - suggestion == 0, so a suggestion of 7 gives the constant -7.
                edit->constant = -suggestion;
            } else {
                Plain plain;
                Expression expression(uniform(-10, 10));
                plain.constant = expression.constant();
                for (std::size_t i = 0; i < n; ++i) {
                    // All coefficients may come out 0, leaving a bare constant. A required 4 == 0
                    // then fails at every vertex, and the solver is expected to refuse it.
                    plain.a.push_back(uniform(-3, 3));
                    expression += plain.a[i] * variables[i];
                }
                // Relies on the enumerators of Relation having the values -1, 0 and 1.
                plain.relation = static_cast<Relation>(uniform(-1, 1));
                plain.priority = priorities[uniform(0, 8)];
                const Constraint constraint(expression, plain.relation, plain.priority);

                // The edit is left out because it is never required and so cannot change whether
                // the system is feasible.
                std::vector<Plain> system;
                for (const Tracked& t : active)
                    system.push_back(t.plain);
                system.push_back(plain);
                const bool feasible = bruteForceOptimum(system, n).has_value();
                const SolverStatus status = solver.addConstraint(constraint);
                if (feasible) {
                    ASSERT_EQ(status, SolverStatus::success());
                    active.push_back({plain, constraint});
                } else {
                    // A refused constraint is not added to active, so the comparison below also
                    // checks that the failed attempt left the solver's solution intact.
                    ASSERT_EQ(status, SolverError::unsatisfiableConstraint);
                    ASSERT_FALSE(solver.hasConstraint(constraint));
                }
            }

            std::vector<Plain> system;
            for (const Tracked& t : active)
                system.push_back(t.plain);
            if (edit)
                system.push_back(*edit);
            solver.updateVariables();
            Point solved;
            for (const Variable& variable : variables)
                solved.push_back(variable.value());

            EXPECT_TRUE(satisfiesRequired(system, solved, 1e-6));
            const std::optional<Misses> optimum = bruteForceOptimum(system, n);
            // Refused constraints never join the system, so an optimum must exist. Stopping here
            // also guards the dereference that follows.
            ASSERT_TRUE(optimum.has_value());
            // Compares misses and not coordinates, since the best point need not be unique. With
            // x0 == 1 and x0 == 3 at one priority, every x0 from 1 to 3 misses by 2 in total.
            EXPECT_EQ(compareMisses(missesAt(system, solved), *optimum), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, SolverRandomizedTest, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Variables"; });

} // namespace
