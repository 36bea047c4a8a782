/*
 * Builds a comparison of two expressions and writes it back as text: left side, operator, right
 * side, with single spaces between them.
 */
#include <Foundation/NSComparisonPredicate.h>

namespace Foundation {

namespace {
// Each spelling listed here is one the format parser reads back as the same operator.
const char* symbol(NSPredicateOperatorType type) {
    switch (type) {
    case NSPredicateOperatorType::lessThan:
        return "<";
    case NSPredicateOperatorType::lessThanOrEqualTo:
        return "<=";
    case NSPredicateOperatorType::greaterThan:
        return ">";
    case NSPredicateOperatorType::greaterThanOrEqualTo:
        return ">=";
    case NSPredicateOperatorType::equalTo:
        return "==";
    case NSPredicateOperatorType::notEqualTo:
        return "!=";
    }
    // Reached only by a value outside the six cases above.
    return "?";
}
} // namespace

std::shared_ptr<NSComparisonPredicate>
NSComparisonPredicate::predicateWithLeftExpression(NSExpression left, NSExpression right,
                                                   NSPredicateOperatorType type) {
    return std::make_shared<NSComparisonPredicate>(Passkey{}, std::move(left), std::move(right),
                                                   type);
}

std::string NSComparisonPredicate::predicateFormat() const {
    return m_left.description() + " " + symbol(m_type) + " " + m_right.description();
}

} // namespace Foundation
