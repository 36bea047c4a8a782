#pragma once
// A logical condition on an object, built from a format string such as
// "creationDate >= %@ AND mediaType == %d" and the arguments that fill its
// %-specifiers. A predicate is immutable and shared through std::shared_ptr;
// any thread may read it.
//
// The grammar: comparisons (==, =, !=, <>, <, <=, =<, >, >=, =>) between key
// paths and constants, joined with AND (&&), OR (||) and NOT (!), grouped
// with parentheses; AND binds tighter than OR. Constants are integers,
// decimals, quoted strings ('…' or "…") and nil. Specifiers: %@ (any
// argument), %K (a string argument used as a key path), %d %i %ld %lld %u
// %lu (integers), %f %lf %g %e (floating point). A format that does not parse,
// or whose arguments do not match its specifiers in number or type, gives an
// NSError instead of a predicate: nothing is thrown.

#include <Foundation/NSExpression.h>
#include <Foundation/NSObject.h>
#include <Foundation/Result.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

// The error code of a format that cannot be parsed (NSCocoaErrorDomain).
inline constexpr long NSFormattingError = 2048;

class NSPredicate : public NSObject {
public:
    static Result<std::shared_ptr<NSPredicate>>
    predicateWithFormat(std::string_view format, std::vector<NSPredicateValue> arguments = {});

    // The predicate written back as a format with its constants in place.
    // Nested compounds are parenthesised, so the text parses to the same tree.
    virtual std::string predicateFormat() const = 0;

protected:
    NSPredicate() = default;
};

} // namespace Foundation
