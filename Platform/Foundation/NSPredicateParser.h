#pragma once
// The parser behind NSPredicate::predicateWithFormat, private to Foundation.
// It reads the grammar described in NSPredicate.h, takes the arguments in the
// order their specifiers appear, and builds comparison and compound
// predicates. The first problem it meets ends the parse: the result is then
// an NSFormattingError naming the problem and its offset in the format.
// Nothing is shared between calls, so any thread may parse.

#include <Foundation/NSPredicate.h>
#include <Foundation/Result.h>
#include <memory>
#include <string_view>
#include <vector>

namespace Foundation {

Result<std::shared_ptr<NSPredicate>> parsePredicateFormat(std::string_view format,
                                                          std::vector<NSPredicateValue> arguments);

} // namespace Foundation
