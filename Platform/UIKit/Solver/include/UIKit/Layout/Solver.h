#pragma once
// The incremental linear constraint solver behind Auto Layout (Cassowary:
// Badros, Borning and Stuckey, 2001). It keeps every required constraint and,
// among the solutions that do, the one that minimises the violation of the
// non-required ones, priority level by priority level: first the total miss
// at the highest priority, then at the next, and so on. Within one level the
// misses add up unweighted.
//
// Adding and removing constraints re-solve incrementally from the current
// solution; an edit variable takes suggested values through a dual simplex
// pass, which is the cheap path for a value that changes every frame. A
// constraint's constant is changed by replacing the constraint
// (replaceConstraint); where that happens often, make the constant an edit
// variable instead.
//
// Values reach the variables only through updateVariables. Every refused
// operation returns its error and leaves the solver as it was. Not
// thread-safe: one solver and its variables belong to one thread.

#include <UIKit/Layout/Constraint.h>
#include <UIKit/Layout/Priority.h>
#include <UIKit/Layout/SolverError.h>
#include <UIKit/Layout/Variable.h>
#include <memory>

namespace UIKit::Layout {

class Solver {
public:
    Solver();
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // unsatisfiableConstraint when the constraint is required and conflicts
    // with the required constraints present; duplicateConstraint when it is
    // in already.
    [[nodiscard]] SolverStatus addConstraint(const Constraint& constraint);
    [[nodiscard]] SolverStatus removeConstraint(const Constraint& constraint);
    // Removes `existing` and adds `replacement` as one step; when the
    // replacement is refused, `existing` stays and nothing changes.
    [[nodiscard]] SolverStatus replaceConstraint(const Constraint& existing,
                                                 const Constraint& replacement);
    bool hasConstraint(const Constraint& constraint) const;

    // An edit holds the variable at its current solved value, at the given
    // non-required priority, until suggestValue moves it.
    [[nodiscard]] SolverStatus addEditVariable(const Variable& variable, Priority priority);
    [[nodiscard]] SolverStatus removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    [[nodiscard]] SolverStatus suggestValue(const Variable& variable, double value);

    // Writes the current solution into every variable the solver knows.
    void updateVariables();

    // Forgets every constraint, edit and variable.
    void reset();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace UIKit::Layout
