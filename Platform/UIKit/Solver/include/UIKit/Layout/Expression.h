#pragma once
// A linear expression: a sum of variable-times-coefficient terms plus a
// constant. A plain value; variables and numbers convert to it implicitly so
// that `x + 2 * y - 10` reads as written. Products of two expressions do not
// exist: the solver is linear.

#include <UIKit/Layout/Variable.h>
#include <utility>
#include <vector>

namespace UIKit::Layout {

class Expression {
public:
    struct Term {
        Variable variable;
        double coefficient = 1.0;
    };

    Expression() = default;
    Expression(double constant) : m_constant(constant) {}
    Expression(const Variable& variable) : m_terms{{variable, 1.0}} {}
    Expression(std::vector<Term> terms, double constant = 0.0)
        : m_terms(std::move(terms)), m_constant(constant) {}

    const std::vector<Term>& terms() const { return m_terms; }
    double constant() const { return m_constant; }

    // The same expression with each variable once (coefficients summed, first
    // appearance order kept) and zero coefficients dropped.
    Expression reduced() const;
    // The expression evaluated at the variables' current values.
    double value() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);
    Expression& operator/=(double divisor);

private:
    std::vector<Term> m_terms;
    double m_constant = 0.0;
};

Expression operator+(Expression lhs, const Expression& rhs);
Expression operator-(Expression lhs, const Expression& rhs);
Expression operator-(Expression operand);
Expression operator*(Expression lhs, double factor);
Expression operator*(double factor, Expression rhs);
Expression operator/(Expression lhs, double divisor);

} // namespace UIKit::Layout
