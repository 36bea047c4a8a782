/*
 * Makes constant and key path expressions and writes them in the notation the format parser reads.
 * A key path is written as it stands, while a constant is written according to the type it holds.
 */
#include <Foundation/NSExpression.h>
#include <charconv>
#include <string_view>
#include <system_error>

namespace Foundation {

namespace {

std::string shortest(double value) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // A whole number beyond a long long comes out as bare digits, which a
    // format reads as an integer and refuses as too large; the exponent form
    // reads back as the same double.
    long long asInteger = 0;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // For example, 9223372036854775808.0 first gives 19 bare digits, one above the largest long
    // long, and is then rewritten as 9.223372036854776e+18, which the parser takes as a decimal.
    if (text.find_first_not_of("-0123456789") == std::string_view::npos &&
        std::from_chars(buffer, end, asInteger).ec == std::errc::result_out_of_range)
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return std::string(buffer, end);
}

// Only the double quote and the backslash need escaping, because the text is always enclosed in
// double quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

NSExpression NSExpression::expressionForConstantValue(NSPredicateValue value) {
    return NSExpression(NSExpressionType::constantValue, {}, std::move(value));
}

NSExpression NSExpression::expressionForKeyPath(std::string keyPath) {
    return NSExpression(NSExpressionType::keyPath, std::move(keyPath), nullptr);
}

std::string NSExpression::description() const {
    if (m_type == NSExpressionType::keyPath)
        return m_keyPath;
    struct Describe {
        std::string operator()(std::nullptr_t) const { return "nil"; }
        std::string operator()(long long value) const { return std::to_string(value); }
        std::string operator()(double value) const { return shortest(value); }
        std::string operator()(const std::string& value) const { return quoted(value); }
        // The parser accepts whole or fractional seconds here, so either form that shortest gives
        // can be read back.
        std::string operator()(Date value) const {
            return "CAST(" + shortest(value.timeIntervalSinceReferenceDate()) + ", \"NSDate\")";
        }
    };
    return std::visit(Describe{}, m_constant);
}

} // namespace Foundation
