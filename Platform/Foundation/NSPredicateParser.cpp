/*
 * Turns a format string and its arguments into a tree of predicates. The whole format is first cut
 * into tokens, which are then read by recursive descent from OR through AND and NOT down to a
 * parenthesis, a constant predicate or a comparison, so OR binds loosest. The steps share the
 * token position, the next argument, the nesting depth and the first error reason, so a Parser
 * serves one parse only. A step that fails records its reason and returns false, null or an empty
 * optional, which its callers hand up until parse() makes an NSError of it.
 */
#include "NSPredicateParser.h"

#include <Foundation/NSComparisonPredicate.h>
#include <Foundation/NSCompoundPredicate.h>
#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>

namespace Foundation {

namespace {

// Only AND, OR and NOT get kinds of their own among the words. Others, such as nil, CAST and
// TRUEPREDICATE, stay key paths here and are recognised by the grammar where they have a meaning.
enum class TokenKind {
    end,
    keyPath,    // an identifier, possibly dotted; keywords are recognised from it
    integer,    // integer literal
    decimal,    // floating-point literal
    string,     // quoted literal, unescaped
    specifier,  // %@ %K %d ... ; text holds the conversion letter
    comparison, // one of the comparison operators
    andWord,    // AND or &&
    orWord,     // OR or ||
    notWord,    // NOT or !
    openParen,
    closeParen,
    comma, // only inside CAST(...)
};

struct Token {
    TokenKind kind = TokenKind::end;
    // The spelling in the format, quoted in error messages. For a string it is the unescaped
    // content, and for a specifier the whole of it, such as "%ld", with the letter alone in
    // conversion.
    std::string text;
    std::size_t offset = 0;
    long long integer = 0;
    double decimal = 0;
    NSPredicateOperatorType comparison = NSPredicateOperatorType::equalTo;
    char conversion = 0; // of a specifier: '@', 'K', 'd', 'f', ...
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, which a plain char may hold for bytes beyond
        // ASCII, hence the casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Reads a format into tokens and then into a predicate tree, taking the
// arguments in the order their specifiers appear. The first problem ends the
// parse with a message that names it and where it is.
class Parser {
public:
    Parser(std::string_view format, std::vector<NSPredicateValue> arguments)
        : m_format(format), m_arguments(std::move(arguments)) {}

    Result<std::shared_ptr<NSPredicate>> parse() {
        if (!tokenize())
            return failure();
        auto predicate = parseOr();
        if (!predicate)
            return failure();
        // parseOr stops at the first token it cannot use, so leftovers such as the last ")" in "a
        // == 1)" show up here.
        if (peek().kind != TokenKind::end) {
            fail("unexpected \"" + peek().text + "\"", peek().offset);
            return failure();
        }
        // Arguments left over are an error too. The count of used ones cannot exceed the size,
        // since argumentFor checks before it takes one.
        if (m_nextArgument < m_arguments.size()) {
            fail("the format uses " + std::to_string(m_nextArgument) + " of the " +
                 std::to_string(m_arguments.size()) + " arguments given");
            return failure();
        }
        return predicate;
    }

private:
    // --- tokens -----------------------------------------------------------

    bool tokenize() {
        std::size_t i = 0;
        while (true) {
            while (i < m_format.size() && std::isspace(static_cast<unsigned char>(m_format[i])))
                ++i;
            Token token;
            token.offset = i;
            if (i == m_format.size()) {
                // The list always closes with this end token, so peek() has something to return
                // even for an empty format. Its text is worded to fit into messages.
                token.text = "end of format";
                m_tokens.push_back(token);
                return true;
            }
            const char c = m_format[i];
            const char next = i + 1 < m_format.size() ? m_format[i + 1] : '\0';
            const auto two = m_format.substr(i, 2);
            if (c == '(' || c == ')') {
                token.kind = c == '(' ? TokenKind::openParen : TokenKind::closeParen;
                token.text = std::string(1, c);
                ++i;
            } else if (c == ',') {
                token.kind = TokenKind::comma;
                token.text = ",";
                ++i;
            } else if (two == "&&" || two == "||") {
                // A single "&" or "|" does not get here and is refused as an unexpected character.
                token.kind = c == '&' ? TokenKind::andWord : TokenKind::orWord;
                token.text = std::string(two);
                i += 2;
            } else if (auto op = comparisonAt(i)) {
                // Tested before the lone "!" below, so that "a != b" gives one operator and not a
                // NOT followed by "=".
                token.kind = TokenKind::comparison;
                token.comparison = op->first;
                token.text = std::string(m_format.substr(i, op->second));
                i += op->second;
            } else if (c == '!') {
                token.kind = TokenKind::notWord;
                token.text = "!";
                ++i;
            } else if (c == '%') {
                if (!readSpecifier(i, token))
                    return false;
            } else if (c == '"' || c == '\'') {
                if (!readString(i, token))
                    return false;
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       ((c == '-' || c == '+' || c == '.') &&
                        std::isdigit(static_cast<unsigned char>(next)))) {
                // A sign or a point starts a number only when a digit follows at once: "-5" and
                // ".5" get here, while "-.5" is refused as an unexpected character.
                if (!readNumber(i, token))
                    return false;
            } else if (isIdentifierStart(c)) {
                readKeyPath(i, token);
            } else {
                fail("unexpected character '" + std::string(1, c) + "'", i);
                return false;
            }
            m_tokens.push_back(std::move(token));
        }
    }

    std::optional<std::pair<NSPredicateOperatorType, std::size_t>>
    comparisonAt(std::size_t i) const {
        using Op = NSPredicateOperatorType;
        // The first match wins, so the two-character operators must stand before the single
        // characters they begin with. With "<" first, "a <= 1" would be read as "<" followed by
        // "=".
        static constexpr std::pair<std::string_view, Op> kOperators[] = {
            {"==", Op::equalTo},
            {"!=", Op::notEqualTo},
            {"<>", Op::notEqualTo},
            {"<=", Op::lessThanOrEqualTo},
            {"=<", Op::lessThanOrEqualTo},
            {">=", Op::greaterThanOrEqualTo},
            {"=>", Op::greaterThanOrEqualTo},
            {"<", Op::lessThan},
            {">", Op::greaterThan},
            {"=", Op::equalTo},
        };
        for (const auto& [text, op] : kOperators) {
            if (m_format.substr(i, text.size()) == text)
                return std::pair{op, text.size()};
        }
        return std::nullopt;
    }

    // Expects i at the percent sign and leaves it after the conversion letter. No argument is
    // touched yet; argumentFor matches them later.
    bool readSpecifier(std::size_t& i, Token& token) {
        const std::size_t start = i++;
        // Length modifiers are accepted for the integer and floating
        // conversions only; they change nothing, since the argument carries
        // its own type.
        while (i < m_format.size() &&
               (m_format[i] == 'l' || m_format[i] == 'h' || m_format[i] == 'q'))
            ++i;
        if (i == m_format.size()) {
            fail("incomplete format specifier", start);
            return false;
        }
        const char conversion = m_format[i++];
        // A plain "%d" spans two characters and "%ld" three, so a longer span means a modifier was
        // read. This is what refuses "%l@" and "%lK".
        const bool modified = i - start > 2;
        const std::string_view integers = "diuxX";
        const std::string_view floats = "fgeFGE";
        const bool known = integers.find(conversion) != std::string_view::npos ||
                           floats.find(conversion) != std::string_view::npos ||
                           (!modified && (conversion == '@' || conversion == 'K'));
        token.text = std::string(m_format.substr(start, i - start));
        if (!known) {
            fail("unsupported format specifier \"" + token.text + "\"", start);
            return false;
        }
        token.kind = TokenKind::specifier;
        token.conversion = conversion;
        return true;
    }

    // Expects i at the opening quote, and only the same quote closes the string, so the other kind
    // may stand inside unescaped. Backslash n and t become newline and tab; any other escaped
    // character stands for itself.
    bool readString(std::size_t& i, Token& token) {
        const char quote = m_format[i];
        const std::size_t start = i++;
        std::string text;
        while (i < m_format.size() && m_format[i] != quote) {
            char c = m_format[i++];
            if (c == '\\') {
                // A backslash that ends the format has nothing to escape; leaving i at the end
                // makes the check below report an unterminated string.
                if (i == m_format.size())
                    break;
                c = m_format[i++];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            text += c;
        }
        if (i == m_format.size()) {
            fail("unterminated string", start);
            return false;
        }
        ++i;
        token.kind = TokenKind::string;
        token.text = std::move(text);
        return true;
    }

    bool readNumber(std::size_t& i, Token& token) {
        const std::size_t start = i;
        if (m_format[i] == '-' || m_format[i] == '+')
            ++i;
        bool decimal = false;
        // Gathers loosely and leaves the judgement to from_chars. "1.2.3" is taken whole,
        // from_chars stops after "1.2", and the pointer check below refuses it.
        while (i < m_format.size()) {
            const char c = m_format[i];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '.' || c == 'e' || c == 'E') {
                decimal = true;
                ++i;
                if ((c == 'e' || c == 'E') && i < m_format.size() &&
                    (m_format[i] == '-' || m_format[i] == '+'))
                    ++i;
            } else {
                break;
            }
        }
        // Refuses "12abc" as one bad number instead of splitting it into 12 and a key path.
        if (i < m_format.size() && isIdentifierPart(m_format[i])) {
            fail("malformed number", start);
            return false;
        }
        std::string_view text = m_format.substr(start, i - start);
        token.text = std::string(text);
        // from_chars accepts a leading minus but not a plus. The token's text keeps the plus for
        // messages.
        if (text.front() == '+')
            text.remove_prefix(1);
        const char* first = text.data();
        const char* last = text.data() + text.size();
        std::from_chars_result parsed{};
        if (decimal) {
            token.kind = TokenKind::decimal;
            parsed = std::from_chars(first, last, token.decimal);
        } else {
            token.kind = TokenKind::integer;
            parsed = std::from_chars(first, last, token.integer);
        }
        // This also catches overflow: 9223372036854775808 is one too large for a long long and
        // gives an error code, not a wrapped value.
        if (parsed.ec != std::errc() || parsed.ptr != last) {
            fail("malformed number \"" + token.text + "\"", start);
            return false;
        }
        return true;
    }

    // A dot joins the path only if an identifier starts right after it, so "a.b" is one token and
    // the final dot of "a." is left to be refused.
    void readKeyPath(std::size_t& i, Token& token) {
        const std::size_t start = i;
        while (i < m_format.size()) {
            if (isIdentifierPart(m_format[i])) {
                ++i;
            } else if (m_format[i] == '.' && i + 1 < m_format.size() &&
                       isIdentifierStart(m_format[i + 1])) {
                ++i;
            } else {
                break;
            }
        }
        token.text = std::string(m_format.substr(start, i - start));
        token.kind = TokenKind::keyPath;
        // The whole token is compared, in any letter case, so "order" and "a.and" remain key
        // paths.
        if (equalsIgnoringCase(token.text, "AND"))
            token.kind = TokenKind::andWord;
        else if (equalsIgnoringCase(token.text, "OR"))
            token.kind = TokenKind::orWord;
        else if (equalsIgnoringCase(token.text, "NOT"))
            token.kind = TokenKind::notWord;
    }

    // --- grammar ----------------------------------------------------------

    const Token& peek() const { return m_tokens[m_position]; }
    // Never moves beyond the end token, so taking too many tokens just returns that one again. The
    // references given out stay valid because the list no longer changes once tokenize() is done.
    const Token& take() {
        return m_tokens[m_position < m_tokens.size() - 1 ? m_position++ : m_position];
    }

    // A run of ORs becomes one flat compound: "a == 1 OR b == 2 OR c == 3" gives a single OR with
    // three parts. A lone term is returned as it is, without a wrapper.
    std::shared_ptr<NSPredicate> parseOr() {
        auto first = parseAnd();
        if (!first)
            return nullptr;
        std::vector<std::shared_ptr<NSPredicate>> terms{first};
        while (peek().kind == TokenKind::orWord) {
            take();
            auto term = parseAnd();
            if (!term)
                return nullptr;
            terms.push_back(std::move(term));
        }
        if (terms.size() == 1)
            return first;
        return NSCompoundPredicate::orPredicateWithSubpredicates(std::move(terms));
    }

    // Works like parseOr one level further down, which makes AND bind tighter: "a == 1 OR b == 2
    // AND c == 3" is an OR whose second part is the AND.
    std::shared_ptr<NSPredicate> parseAnd() {
        auto first = parseNot();
        if (!first)
            return nullptr;
        std::vector<std::shared_ptr<NSPredicate>> terms{first};
        while (peek().kind == TokenKind::andWord) {
            take();
            auto term = parseNot();
            if (!term)
                return nullptr;
            terms.push_back(std::move(term));
        }
        if (terms.size() == 1)
            return first;
        return NSCompoundPredicate::andPredicateWithSubpredicates(std::move(terms));
    }

    // Every NOT and every parenthesis is one more level of recursion; a format
    // nested deeper than any real filter is refused before it can run the
    // stack out.
    static constexpr std::size_t kMaxNesting = 100;

    // A parenthesis comes back here through parseOr and parseAnd, and NOT calls it directly, so
    // the depth counted here covers both. A comparison takes a level as well: inside 99
    // parentheses it is accepted, inside 100 it is refused.
    std::shared_ptr<NSPredicate> parseNot() {
        if (m_depth >= kMaxNesting) {
            fail("nested more than " + std::to_string(kMaxNesting) + " levels deep", peek().offset);
            return nullptr;
        }
        ++m_depth;
        auto predicate = parseNotOperand();
        // Undone on failure as on success, so terms side by side do not add up; only nesting
        // counts.
        --m_depth;
        return predicate;
    }

    std::shared_ptr<NSPredicate> parseNotOperand() {
        if (peek().kind == TokenKind::notWord) {
            take();
            // Going back to parseNot allows NOT NOT and takes one operand only: in "NOT a == 1 AND
            // b == 2" just the first comparison is negated.
            auto operand = parseNot();
            if (!operand)
                return nullptr;
            return NSCompoundPredicate::notPredicateWithSubpredicate(std::move(operand));
        }
        return parsePrimary();
    }

    std::shared_ptr<NSPredicate> parsePrimary() {
        const Token& token = peek();
        if (token.kind == TokenKind::openParen) {
            take();
            auto inner = parseOr();
            if (!inner)
                return nullptr;
            if (peek().kind != TokenKind::closeParen) {
                fail("expected \")\" before \"" + peek().text + "\"", peek().offset);
                return nullptr;
            }
            take();
            // Parentheses leave no node of their own; they only shape the tree.
            return inner;
        }
        // This word and FALSEPREDICATE are special only where a predicate may begin. To the right
        // of an operator they are read as ordinary key paths.
        if (token.kind == TokenKind::keyPath && equalsIgnoringCase(token.text, "TRUEPREDICATE")) {
            take();
            return NSCompoundPredicate::andPredicateWithSubpredicates({});
        }
        if (token.kind == TokenKind::keyPath && equalsIgnoringCase(token.text, "FALSEPREDICATE")) {
            take();
            return NSCompoundPredicate::orPredicateWithSubpredicates({});
        }
        auto left = parseExpression();
        if (!left)
            return nullptr;
        if (peek().kind != TokenKind::comparison) {
            fail("expected a comparison operator before \"" + peek().text + "\"", peek().offset);
            return nullptr;
        }
        const auto op = take().comparison;
        auto right = parseExpression();
        if (!right)
            return nullptr;
        // Exactly one operator is read. In "1 < a < 5" the second "<" is left over, and parse() or
        // an enclosing parenthesis refuses it.
        return NSComparisonPredicate::predicateWithLeftExpression(std::move(*left),
                                                                  std::move(*right), op);
    }

    std::optional<NSExpression> parseExpression() {
        const Token& token = take();
        switch (token.kind) {
        case TokenKind::keyPath:
            if (equalsIgnoringCase(token.text, "nil") || equalsIgnoringCase(token.text, "NULL"))
                return NSExpression::expressionForConstantValue(nullptr);
            // Unlike the other words, CAST must be in capitals, and without a parenthesis after it
            // it is an ordinary key path.
            if (token.text == "CAST" && peek().kind == TokenKind::openParen)
                return parseCast(token);
            return NSExpression::expressionForKeyPath(token.text);
        case TokenKind::integer:
            return NSExpression::expressionForConstantValue(token.integer);
        case TokenKind::decimal:
            return NSExpression::expressionForConstantValue(token.decimal);
        case TokenKind::string:
            return NSExpression::expressionForConstantValue(token.text);
        case TokenKind::specifier:
            return argumentFor(token);
        default:
            fail("expected a key path or a value before \"" + token.text + "\"", token.offset);
            return std::nullopt;
        }
    }

    // CAST(seconds, "NSDate"): a date as predicateFormat writes one, seconds
    // counted from the reference date.
    std::optional<NSExpression> parseCast(const Token& cast) {
        // All the parts are taken before any is judged. If the format ends early, take() keeps
        // returning the end token, which fails the checks below, as with "CAST(1".
        take(); // (
        const Token seconds = take();
        const bool number =
            seconds.kind == TokenKind::integer || seconds.kind == TokenKind::decimal;
        const bool comma = take().kind == TokenKind::comma;
        const Token type = take();
        const bool close = take().kind == TokenKind::closeParen;
        if (!number || !comma || type.kind != TokenKind::string || type.text != "NSDate" ||
            !close) {
            fail("expected CAST(seconds, \"NSDate\")", cast.offset);
            return std::nullopt;
        }
        const double value = seconds.kind == TokenKind::integer
                                 ? static_cast<double>(seconds.integer)
                                 : seconds.decimal;
        return NSExpression::expressionForConstantValue(
            Date::withTimeIntervalSinceReferenceDate(value));
    }

    // Tokens are parsed from left to right, so each specifier gets the argument at its own place
    // in the order, with %K and %@ drawing from the same list.
    std::optional<NSExpression> argumentFor(const Token& token) {
        if (m_nextArgument == m_arguments.size()) {
            fail("too few arguments: \"" + token.text + "\" has none", token.offset);
            return std::nullopt;
        }
        const std::size_t index = m_nextArgument++;
        NSPredicateValue& value = m_arguments[index];
        // The message counts arguments from one, while index counts from zero.
        const auto mismatch = [&](const char* expected) {
            fail("argument " + std::to_string(index + 1) + " for \"" + token.text + "\" is not " +
                     expected,
                 token.offset);
            return std::nullopt;
        };
        switch (token.conversion) {
        case '@':
            // Accepts a value of any type. It can be moved out because no argument is used twice.
            return NSExpression::expressionForConstantValue(std::move(value));
        case 'K':
            if (!std::holds_alternative<std::string>(value))
                return mismatch("a string naming a key");
            return NSExpression::expressionForKeyPath(std::get<std::string>(value));
        case 'f':
        case 'g':
        case 'e':
        case 'F':
        case 'G':
        case 'E':
            if (!std::holds_alternative<double>(value))
                return mismatch("a floating-point number");
            return NSExpression::expressionForConstantValue(value);
        // Only the integer letters remain, since readSpecifier refused unknown ones. Types must
        // match exactly: a double given for %d is an error, as is an integer given for %f.
        default:
            if (!std::holds_alternative<long long>(value))
                return mismatch("an integer");
            return NSExpression::expressionForConstantValue(value);
        }
    }

    void fail(std::string reason, std::optional<std::size_t> offset = std::nullopt) {
        // Only the first reason is kept, so a later failure on the way up cannot hide the cause.
        // Without an offset the message concerns the format as a whole.
        if (m_reason.empty())
            m_reason =
                offset ? reason + " at offset " + std::to_string(*offset) : std::move(reason);
    }

    NSError failure() const {
        return NSError{NSCocoaErrorDomain, NSFormattingError,
                       "Unable to parse the format string \"" + std::string(m_format) +
                           "\": " + m_reason};
    }

    // A view of the caller's text, which must outlive the Parser. Tokens hold copies of their own.
    std::string_view m_format;
    std::vector<NSPredicateValue> m_arguments;
    std::size_t m_nextArgument = 0;
    std::vector<Token> m_tokens;
    std::size_t m_position = 0;
    std::size_t m_depth = 0;
    std::string m_reason;
};

} // namespace

Result<std::shared_ptr<NSPredicate>> parsePredicateFormat(std::string_view format,
                                                          std::vector<NSPredicateValue> arguments) {
    // A new Parser for each call starts with fresh counters and an empty reason, and lives only
    // until parse() has returned.
    return Parser(format, std::move(arguments)).parse();
}

} // namespace Foundation
