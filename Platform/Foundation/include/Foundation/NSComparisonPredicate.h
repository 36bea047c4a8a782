/*
 * Pairs two expressions with an operator, all fixed at construction; the accessors and
 * predicateFormat only read them.
 */
#pragma once
// A predicate that compares two expressions with one operator. Immutable;
// made by its factory and shared.

#include <Foundation/NSExpression.h>
#include <Foundation/NSPredicate.h>
#include <memory>

namespace Foundation {

// The numbers equal the platform's own raw values, so keep them when adding or reordering cases.
enum class NSPredicateOperatorType : long {
    lessThan = 0,
    lessThanOrEqualTo = 1,
    greaterThan = 2,
    greaterThanOrEqualTo = 3,
    equalTo = 4,
    notEqualTo = 5,
};

class NSComparisonPredicate final : public NSPredicate {
    // Being private, this type keeps outside code from calling the public constructor, which
    // std::make_shared needs to reach; the explicit default constructor stops callers from passing
    // {} instead.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<NSComparisonPredicate>
    predicateWithLeftExpression(NSExpression left, NSExpression right,
                                NSPredicateOperatorType type);

    NSComparisonPredicate(Passkey, NSExpression left, NSExpression right,
                          NSPredicateOperatorType type)
        : m_left(std::move(left)), m_right(std::move(right)), m_type(type) {}

    const NSExpression& leftExpression() const { return m_left; }
    const NSExpression& rightExpression() const { return m_right; }
    NSPredicateOperatorType predicateOperatorType() const { return m_type; }

    std::string predicateFormat() const override;

private:
    NSExpression m_left;
    NSExpression m_right;
    NSPredicateOperatorType m_type;
};

} // namespace Foundation
