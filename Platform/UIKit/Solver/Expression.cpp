/*
 * Arithmetic on linear expressions, each a list of variable and coefficient terms plus a constant.
 * Adding and subtracting only append terms, so a variable can occur several times until reduced()
 * merges it; value() comes to the same sum either way, apart from rounding. The binary operators
 * and the negation take an operand by value and run the compound operators on that copy.
 */
#include <UIKit/Layout/Expression.h>
#include <algorithm>

namespace UIKit::Layout {

// 2x + 3y - 2x + 5 becomes 3y + 5. The terms that remain stay in the order in which their
// variables first appeared.
Expression Expression::reduced() const {
    // Expressions in layout have a handful of terms, so a linear search
    // beats building a map.
    std::vector<Term> terms;
    terms.reserve(m_terms.size());
    for (const Term& term : m_terms) {
        auto same = std::find_if(terms.begin(), terms.end(), [&term](const Term& kept) {
            return kept.variable.isSameAs(term.variable);
        });
        if (same == terms.end())
            terms.push_back(term);
        else
            same->coefficient += term.coefficient;
    }
    // Done after all the merging, as a coefficient that reaches zero midway can be raised again by
    // a later term. The test is exact, so a tiny remainder left by rounding stays as a term.
    std::erase_if(terms, [](const Term& term) { return term.coefficient == 0.0; });
    return Expression(std::move(terms), m_constant);
}

double Expression::value() const {
    double sum = m_constant;
    for (const Term& term : m_terms)
        sum += term.coefficient * term.variable.value();
    return sum;
}

Expression& Expression::operator+=(const Expression& other) {
    m_terms.insert(m_terms.end(), other.m_terms.begin(), other.m_terms.end());
    m_constant += other.m_constant;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    for (const Term& term : other.m_terms)
        m_terms.push_back({term.variable, -term.coefficient});
    m_constant -= other.m_constant;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (Term& term : m_terms)
        term.coefficient *= factor;
    m_constant *= factor;
    return *this;
}

Expression& Expression::operator/=(double divisor) {
    for (Term& term : m_terms)
        term.coefficient /= divisor;
    m_constant /= divisor;
    return *this;
}

Expression operator+(Expression lhs, const Expression& rhs) {
    return lhs += rhs;
}
Expression operator-(Expression lhs, const Expression& rhs) {
    return lhs -= rhs;
}
Expression operator-(Expression operand) {
    return operand *= -1.0;
}
Expression operator*(Expression lhs, double factor) {
    return lhs *= factor;
}
Expression operator*(double factor, Expression rhs) {
    return rhs *= factor;
}
Expression operator/(Expression lhs, double divisor) {
    return lhs /= divisor;
}

} // namespace UIKit::Layout
