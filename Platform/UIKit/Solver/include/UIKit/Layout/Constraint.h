#pragma once
// A linear constraint `expression relation 0` with a priority. Immutable, and
// a handle: copies are the same constraint to a solver, while two constraints
// built from equal expressions are different ones. To change a constant or a
// priority, build a new constraint and swap it in (Solver::replaceConstraint);
// a value that changes often belongs in an edit variable instead.
//
// Built from comparisons: `x + 2 * y == 10`, `width >= 38`,
// `(width <= 100) | kDefaultLowPriority`. Comparisons make required
// constraints; `|` or withPriority gives another priority.

#include <UIKit/Layout/Expression.h>
#include <UIKit/Layout/Priority.h>
#include <UIKit/Layout/Relation.h>
#include <memory>

namespace UIKit::Layout {

class Constraint {
public:
    // The expression is stored reduced (each variable once).
    Constraint(const Expression& expression, Relation relation,
               Priority priority = kRequiredPriority);

    const Expression& expression() const { return m_data->expression; }
    Relation relation() const { return m_data->relation; }
    Priority priority() const { return m_data->priority; }
    bool isRequired() const { return isRequiredPriority(m_data->priority); }

    // A new constraint with the same relation and another priority.
    Constraint withPriority(Priority priority) const;

    // How far the variables' current values are from satisfying the
    // constraint: 0 when satisfied, else the size of the miss.
    double violation() const;

    bool isSameAs(const Constraint& other) const { return m_data == other.m_data; }
    const void* identity() const { return m_data.get(); }

private:
    struct Data {
        Expression expression;
        Relation relation;
        Priority priority;
    };
    std::shared_ptr<const Data> m_data;
};

// `lhs relation rhs`, as the required constraint `lhs - rhs relation 0`.
Constraint operator==(const Expression& lhs, const Expression& rhs);
Constraint operator<=(const Expression& lhs, const Expression& rhs);
Constraint operator>=(const Expression& lhs, const Expression& rhs);

inline Constraint operator|(const Constraint& constraint, Priority priority) {
    return constraint.withPriority(priority);
}

} // namespace UIKit::Layout
