/*
 * Turns fetch options into one SELECT over the assets table and the list of values bound to its
 * placeholders. compile runs a Compiler over the predicate, which it walks recursively into a
 * condition, and then over the sort descriptors. Column names reach the SQL only from fixed
 * strings here, while constants from the predicate travel as bindings. The Compiler collects those
 * bindings and the first error as it goes, and compile looks at the error before it builds the
 * statement.
 */
#include <Foundation/NSComparisonPredicate.h>
#include <Foundation/NSCompoundPredicate.h>
#include <Photos/AssetFetchQuery.h>
#include <Photos/PHPhotosError.h>
#include <optional>

namespace Photos {

using Foundation::NSComparisonPredicate;
using Foundation::NSCompoundPredicate;
using Foundation::NSCompoundPredicateType;
using Foundation::NSError;
using Foundation::NSExpression;
using Foundation::NSExpressionType;
using Foundation::NSPredicate;
using Foundation::NSPredicateOperatorType;
using Foundation::NSPredicateValue;

namespace {

// No attribute has the type nil or real; these come only from constants in a predicate.
enum class ValueType { date, integer, string, nil, real };

struct Attribute {
    const char* key; // also the column's name
    ValueType type;
};

// The one list of names that may appear in the SQL. Keys are matched
// exactly, as key-value coding matches them.
constexpr Attribute kAttributes[] = {
    {"localIdentifier", ValueType::string}, {"creationDate", ValueType::date},
    {"mediaType", ValueType::integer},      {"pixelWidth", ValueType::integer},
    {"pixelHeight", ValueType::integer},
};

// Returns a pointer into the constant table, which lasts the process, or nullptr for an unknown
// key.
const Attribute* attributeNamed(const std::string& key) {
    for (const auto& attribute : kAttributes) {
        if (key == attribute.key)
            return &attribute;
    }
    return nullptr;
}

const char* nameOf(ValueType type) {
    switch (type) {
    case ValueType::date:
        return "a date";
    case ValueType::integer:
        return "an integer";
    case ValueType::real:
        return "a number";
    case ValueType::string:
        return "a string";
    case ValueType::nil:
        return "nil";
    }
    return "a value";
}

// Integers and reals may be compared with each other, so pixelWidth > 1000.5 is accepted.
bool isNumber(ValueType type) {
    return type == ValueType::integer || type == ValueType::real;
}

NSError invalid(std::string description) {
    return makePhotosError(PHPhotosErrorCode::invalidFetchOptions, std::move(description));
}

std::string knownKeys() {
    std::string list;
    for (const auto& attribute : kAttributes)
        list += std::string(list.empty() ? "" : ", ") + attribute.key;
    return list;
}

// Builds SQL text for one fetch. A method that fails records the error and returns "0" or nothing,
// so the walk can simply carry on; the text is then worthless, and the caller must check error
// before using it.
class Compiler {
public:
    std::optional<NSError> error;
    // One value for each "?" in the SQL, in the order they stand in the text. Code that adds a
    // placeholder must add its value at the same point of the walk.
    std::vector<AssetFetchQuery::Binding> bindings;

    std::string predicate(const NSPredicate& predicate) {
        if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate))
            return this->compound(*compound);
        if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(&predicate))
            return this->comparison(*comparison);
        fail(invalid("A fetch takes comparison and compound predicates only"));
        return "0";
    }

    std::optional<std::string> column(const std::string& key) {
        if (const Attribute* attribute = attributeNamed(key))
            return attribute->key;
        fail(invalid("Assets have no key \"" + key + "\"; the keys are " + knownKeys()));
        return std::nullopt;
    }

    // The first failure wins; later ones met on the same walk are dropped.
    void fail(NSError failure) {
        if (!error)
            error = std::move(failure);
    }

private:
    struct Operand {
        std::string sql;
        ValueType type;
        bool isKey;
    };

    // A NOT needs a subpredicate, as front() is read unchecked, and only the first one counts.
    std::string compound(const NSCompoundPredicate& compound) {
        const auto& parts = compound.subpredicates();
        switch (compound.compoundPredicateType()) {
        case NSCompoundPredicateType::notPredicateType:
            // SQL compares with three-valued logic: an asset without a
            // creation date makes "creationDate < ?" NULL, and NOT NULL is
            // NULL again. The predicate means two values, so the operand's
            // NULL counts as false before it is negated.
            return "(NOT ifnull(" + predicate(*parts.front()) + ", 0))";
        case NSCompoundPredicateType::andPredicateType:
        case NSCompoundPredicateType::orPredicateType: {
            const bool isAnd =
                compound.compoundPredicateType() == NSCompoundPredicateType::andPredicateType;
            // With no parts, an AND holds for every asset and an OR for none.
            if (parts.empty())
                return isAnd ? "1" : "0";
            // The parentheses keep an OR whole when it is joined to other conditions. In "selected
            // = 1 AND (mediaType = ? OR mediaType = ?)", AND would otherwise bind tighter and let
            // unselected assets of the second type through.
            std::string sql = "(";
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    sql += isAnd ? " AND " : " OR ";
                sql += predicate(*parts[i]);
            }
            return sql + ")";
        }
        }
        return "0";
    }

    // A key path becomes its column name and adds no binding. Any other expression is read as a
    // constant: it becomes "?" and its value is appended to bindings.
    std::optional<Operand> operand(const NSExpression& expression) {
        if (expression.expressionType() == NSExpressionType::keyPath) {
            const Attribute* attribute = attributeNamed(expression.keyPath());
            if (!attribute) {
                column(expression.keyPath()); // records the error
                return std::nullopt;
            }
            return Operand{attribute->key, attribute->type, true};
        }
        struct Bind {
            Compiler& compiler;
            ValueType operator()(std::nullptr_t) const {
                compiler.bindings.emplace_back(nullptr);
                return ValueType::nil;
            }
            ValueType operator()(long long value) const {
                compiler.bindings.emplace_back(value);
                return ValueType::integer;
            }
            ValueType operator()(double value) const {
                compiler.bindings.emplace_back(value);
                return ValueType::real;
            }
            ValueType operator()(const std::string& value) const {
                compiler.bindings.emplace_back(value);
                return ValueType::string;
            }
            ValueType operator()(Foundation::Date value) const {
                // The index keeps dates as the platform does, seconds since
                // the reference date, so bounds compare exactly.
                compiler.bindings.emplace_back(value.timeIntervalSinceReferenceDate());
                return ValueType::date;
            }
        };
        // The visit does two things, appending the value and reporting its type, so it must run
        // exactly once per placeholder.
        const ValueType type = std::visit(Bind{*this}, expression.constantValue());
        return Operand{"?", type, false};
    }

    std::string comparison(const NSComparisonPredicate& comparison) {
        // Left goes before right, in separate statements, because each may append a binding and
        // the SQL below puts the left operand first.
        const auto left = operand(comparison.leftExpression());
        const auto right = operand(comparison.rightExpression());
        if (!left || !right)
            return "0";
        const auto op = comparison.predicateOperatorType();
        const bool equality =
            op == NSPredicateOperatorType::equalTo || op == NSPredicateOperatorType::notEqualTo;
        const bool withNil = left->type == ValueType::nil || right->type == ValueType::nil;
        if (withNil && !equality) {
            fail(invalid("\"" + comparison.predicateFormat() + "\" orders against nil"));
            return "0";
        }
        const bool sameKind =
            left->type == right->type || (isNumber(left->type) && isNumber(right->type));
        if (!withNil && !sameKind) {
            // The key's type is named first whichever side it stands on: both creationDate > 5 and
            // 5 < creationDate report that "a date" is compared with "an integer".
            const Operand& key = left->isKey ? *left : *right;
            const Operand& other = left->isKey ? *right : *left;
            fail(invalid("\"" + comparison.predicateFormat() + "\" compares " + nameOf(key.type) +
                         " with " + nameOf(other.type)));
            return "0";
        }
        std::string sqlOperator;
        switch (op) {
        case NSPredicateOperatorType::lessThan:
            sqlOperator = "<";
            break;
        case NSPredicateOperatorType::lessThanOrEqualTo:
            sqlOperator = "<=";
            break;
        case NSPredicateOperatorType::greaterThan:
            sqlOperator = ">";
            break;
        case NSPredicateOperatorType::greaterThanOrEqualTo:
            sqlOperator = ">=";
            break;
        case NSPredicateOperatorType::equalTo:
            // With nil, "=" would be NULL for every row; IS asks the question
            // the predicate asks.
            sqlOperator = withNil ? "IS" : "=";
            break;
        case NSPredicateOperatorType::notEqualTo:
            // An asset without a date differs from any date: IS NOT says so
            // where <> would say NULL.
            sqlOperator = "IS NOT";
            break;
        }
        // The operands keep the predicate's order, so 1000 < pixelWidth becomes "? < pixelWidth"
        // and no operator has to be turned round.
        return left->sql + " " + sqlOperator + " " + right->sql;
    }
};

// The last three columns are read with each asset but are not in kAttributes, so a fetch can
// neither filter nor sort by them.
constexpr const char* kColumns = "localIdentifier, creationDate, mediaType, pixelWidth, "
                                 "pixelHeight, fileName, cloudOnly, selected";

} // namespace

// For selectedOnly, mediaType == 1, creationDate descending and a limit of 10, the statement ends
// "WHERE selected = 1 AND mediaType = ? ORDER BY creationDate DESC, id DESC LIMIT ?", with 1 and
// 10 bound. Null options give all assets by ascending id, or just the selected ones.
Foundation::Result<AssetFetchQuery> AssetFetchQuery::compile(const PHFetchOptions* options,
                                                             bool selectedOnly) {
    Compiler compiler;
    std::vector<std::string> conditions;
    if (selectedOnly)
        conditions.emplace_back("selected = 1");
    if (options && options->predicate)
        conditions.push_back(compiler.predicate(*options->predicate));

    // Each key is added with a trailing comma, which is right because an id term always follows
    // it.
    std::string order;
    bool lastAscending = true;
    if (options) {
        for (const auto& descriptor : options->sortDescriptors) {
            const auto column = compiler.column(descriptor.key());
            if (!column)
                break;
            order += *column + (descriptor.ascending() ? " ASC, " : " DESC, ");
            lastAscending = descriptor.ascending();
        }
    }
    // Catches failures from the predicate and from the sort keys alike, the predicate's first.
    if (compiler.error)
        return *compiler.error;

    std::string sql = std::string("SELECT ") + kColumns + " FROM assets";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    // Equal keys fall back on the order of adding, in the direction of the
    // last key, so that the index on creationDate (which holds the row id)
    // serves the whole ORDER BY without a sort.
    sql += " ORDER BY " + order + (lastAscending ? "id ASC" : "id DESC");
    auto bindings = std::move(compiler.bindings);
    // A limit of zero or less means no limit. Its placeholder is the last in the text, so its
    // value is appended after the predicate's.
    if (options && options->fetchLimit > 0) {
        sql += " LIMIT ?";
        bindings.emplace_back(static_cast<long long>(options->fetchLimit));
    }
    return AssetFetchQuery(std::move(sql), std::move(bindings));
}

} // namespace Photos
