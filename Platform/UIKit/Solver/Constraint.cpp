/*
 * Holds a relation between two expressions as one expression compared with zero. The expression is
 * reduced at construction and kept in shared data that is never modified, so a different priority
 * means building a new constraint.
 */
#include <UIKit/Layout/Constraint.h>
#include <algorithm>
#include <cmath>

namespace UIKit::Layout {

Constraint::Constraint(const Expression& expression, Relation relation, Priority priority)
    : m_data(std::make_shared<const Data>(Data{expression.reduced(), relation, priority})) {}

Constraint Constraint::withPriority(Priority priority) const {
    return Constraint(m_data->expression, m_data->relation, priority);
}

// For x - 10 <= 0, x at 13 gives 3, while x at 7 gives -3, which is clamped to 0. An equality
// counts the distance on either side.
double Constraint::violation() const {
    const double value = m_data->expression.value();
    switch (m_data->relation) {
    case Relation::lessThanOrEqual:
        return std::max(0.0, value);
    case Relation::greaterThanOrEqual:
        return std::max(0.0, -value);
    case Relation::equal:
        break;
    }
    return std::fabs(value);
}

Constraint operator==(const Expression& lhs, const Expression& rhs) {
    return Constraint(lhs - rhs, Relation::equal);
}

Constraint operator<=(const Expression& lhs, const Expression& rhs) {
    return Constraint(lhs - rhs, Relation::lessThanOrEqual);
}

Constraint operator>=(const Expression& lhs, const Expression& rhs) {
    return Constraint(lhs - rhs, Relation::greaterThanOrEqual);
}

} // namespace UIKit::Layout
