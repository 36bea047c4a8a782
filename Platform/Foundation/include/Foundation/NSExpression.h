#pragma once
// One side of a comparison in a predicate: either a key path into the object
// being tested or a constant. A value type; it holds no reference to anything.
// Interpreting a key path is the business of whoever evaluates the predicate
// (an object store checks it against the attributes it knows).

#include <Foundation/Date.h>
#include <cstddef>
#include <string>
#include <variant>

namespace Foundation {

// A constant in a predicate, or an argument that fills a format's %-specifier:
// nil, an integer, a floating-point number, a string or a date.
using NSPredicateValue = std::variant<std::nullptr_t, long long, double, std::string, Date>;

enum class NSExpressionType : long {
    constantValue = 0,
    keyPath = 3,
};

class NSExpression {
public:
    static NSExpression expressionForConstantValue(NSPredicateValue value);
    static NSExpression expressionForKeyPath(std::string keyPath);

    NSExpressionType expressionType() const { return m_type; }
    // Empty for a constant.
    const std::string& keyPath() const { return m_keyPath; }
    // nil for a key path.
    const NSPredicateValue& constantValue() const { return m_constant; }

    // The expression as a predicate format writes it: the key path itself, a
    // quoted string, a number, nil, or CAST(seconds, "NSDate") for a date.
    std::string description() const;

    bool operator==(const NSExpression&) const = default;

private:
    NSExpression(NSExpressionType type, std::string keyPath, NSPredicateValue constant)
        : m_type(type), m_keyPath(std::move(keyPath)), m_constant(std::move(constant)) {}

    NSExpressionType m_type;
    std::string m_keyPath;
    NSPredicateValue m_constant;
};

} // namespace Foundation
