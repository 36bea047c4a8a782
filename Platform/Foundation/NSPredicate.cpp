#include "NSPredicateParser.h"

#include <Foundation/NSPredicate.h>
#include <utility>

namespace Foundation {

// The format's grammar is the parser's business; a predicate only has to
// know how it is made and how to write itself back (in its subclasses).
Result<std::shared_ptr<NSPredicate>>
NSPredicate::predicateWithFormat(std::string_view format, std::vector<NSPredicateValue> arguments) {
    return parsePredicateFormat(format, std::move(arguments));
}

} // namespace Foundation
