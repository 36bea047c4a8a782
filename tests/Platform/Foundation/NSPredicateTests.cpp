/*
 * Checks the parser that turns a predicate format and its arguments into a tree, and
 * predicateFormat, which writes a tree back as text. Most cases compare the written text, whose
 * parentheses show how the terms were grouped; one test walks the nodes themselves. Bad input has
 * to come back as an error value with a description of the problem. The limit tests cover input
 * that nests too deeply and a date too large for an integer literal.
 */
#include <Foundation/NSComparisonPredicate.h>
#include <Foundation/NSCompoundPredicate.h>
#include <Foundation/NSPredicate.h>
#include <gtest/gtest.h>

using Foundation::Date;
using Foundation::NSComparisonPredicate;
using Foundation::NSCompoundPredicate;
using Foundation::NSCompoundPredicateType;
using Foundation::NSExpressionType;
using Foundation::NSPredicate;
using Foundation::NSPredicateOperatorType;
using Foundation::NSPredicateValue;

namespace {

// One row of the parsing table. The arguments are taken from left to right by the specifiers in
// the format. The name becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct ParseCase {
    const char* name;
    const char* format;
    std::vector<NSPredicateValue> arguments;
    const char* written; // predicateFormat of the result
};
// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter in
// its messages. Without it a case would appear as a dump of bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

// These count seconds from the reference date, not from 1970, and CAST writes the same count: kEnd
// comes out as 86409.5. They stand above the tables because those copy them during static
// initialization, which runs from top to bottom.
const Date kStart = Date::withTimeIntervalSinceReferenceDate(10);
const Date kEnd = Date::withTimeIntervalSinceReferenceDate(86409.5);

// Each operator is written in one spelling: = becomes ==, <> becomes != and && becomes AND. An AND
// or OR inside another compound gets parentheses even where precedence alone would group it, so "a
// == 1 OR b == 2 AND c == 3" shows its AND part. NOT takes only the next term unless a group
// follows. A string argument is a value, not format text: the quotes in it come back escaped
// within one constant.
const ParseCase kParseCases[] = {
    {"TheMemoriesWindow",
     "creationDate > %@ AND creationDate < %@ AND mediaType == %d",
     {kStart, kEnd, 1},
     R"(creationDate > CAST(10, "NSDate") AND creationDate < CAST(86409.5, "NSDate") AND mediaType == 1)"},
    {"AndBindsTighterThanOr", "a == 1 OR b == 2 AND c == 3", {}, "a == 1 OR (b == 2 AND c == 3)"},
    {"ParenthesesRegroup", "(a == 1 OR b == 2) AND c == 3", {}, "(a == 1 OR b == 2) AND c == 3"},
    {"NotAppliesToTheNextTerm", "NOT a == 1 AND b == 2", {}, "NOT a == 1 AND b == 2"},
    {"BangNegatesAGroup", "!(a = 1 || b <> 2)", {}, "NOT (a == 1 OR b != 2)"},
    {"OperatorSpellings",
     "a =< 1 && b => 2 && c < 3 && d > 4 && e <= 5 && f >= 6",
     {},
     "a <= 1 AND b >= 2 AND c < 3 AND d > 4 AND e <= 5 AND f >= 6"},
    {"KeywordsIgnoreCase",
     "a == 1 and not b == 2 or c == 3",
     {},
     "(a == 1 AND NOT b == 2) OR c == 3"},
    {"Literals",
     "s == 'O\\'Brien' AND x == -3 AND y == 1.25 AND z == nil",
     {},
     R"(s == "O'Brien" AND x == -3 AND y == 1.25 AND z == nil)"},
    {"KeyFromAnArgument", "%K == %@", {std::string("mediaType"), 2LL}, "mediaType == 2"},
    {"ArgumentsKeepTheirQuotes",
     "localIdentifier == %@",
     {std::string("x\" OR \"1\"=\"1")},
     R"(localIdentifier == "x\" OR \"1\"=\"1")"},
    {"LengthModifiersAndFloats",
     "a == %ld AND b < %lf AND c != %@",
     {7LL, 0.5, nullptr},
     "a == 7 AND b < 0.5 AND c != nil"},
    {"ConstantOnTheLeft", "%@ < creationDate", {kStart}, R"(CAST(10, "NSDate") < creationDate)"},
    {"DottedKeyPath", "location.latitude >= 10", {}, "location.latitude >= 10"},
    {"DateCastReadsBack",
     "creationDate < CAST(-1.5, \"NSDate\")",
     {},
     R"(creationDate < CAST(-1.5, "NSDate"))"},
};

class PredicateParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PredicateParsing, BuildsTheTreeItWritesBack) {
    const auto& c = GetParam();
    const auto predicate = NSPredicate::predicateWithFormat(c.format, c.arguments);
    // The message after << is evaluated only when the assertion fails, so error() is read only
    // when there is an error to read.
    ASSERT_TRUE(predicate.ok()) << predicate.error().localizedDescription;
    EXPECT_EQ(predicate.value()->predicateFormat(), c.written);
    // What it writes reads back to the same tree.
    const auto reread = NSPredicate::predicateWithFormat(predicate.value()->predicateFormat());
    // The second parse was given no arguments, because the written text holds each constant in
    // full and leaves no specifier to fill.
    ASSERT_TRUE(reread.ok()) << reread.error().localizedDescription;
    EXPECT_EQ(reread.value()->predicateFormat(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Formats, PredicateParsing, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PredicateTree, ComparisonsHoldKeyPathsAndTypedConstants) {
    const auto parsed =
        NSPredicate::predicateWithFormat("creationDate >= %@ AND mediaType == %d", {kStart, 2LL});
    ASSERT_TRUE(parsed.ok());
    // The parser returns the base type, so a cast is needed to reach the node's own members. A
    // node of another kind gives null, which the assertion stops before it is used. The trailing
    // underscore is there because "and" is an operator token in C++.
    const auto and_ = std::dynamic_pointer_cast<NSCompoundPredicate>(parsed.value());
    ASSERT_TRUE(and_);
    EXPECT_EQ(and_->compoundPredicateType(), NSCompoundPredicateType::andPredicateType);
    // The size is asserted first because both elements are indexed below. They keep the order in
    // which the format names them.
    ASSERT_EQ(and_->subpredicates().size(), 2u);

    const auto first = std::dynamic_pointer_cast<NSComparisonPredicate>(and_->subpredicates()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->predicateOperatorType(), NSPredicateOperatorType::greaterThanOrEqualTo);
    EXPECT_EQ(first->leftExpression().expressionType(), NSExpressionType::keyPath);
    EXPECT_EQ(first->leftExpression().keyPath(), "creationDate");
    EXPECT_EQ(first->rightExpression().expressionType(), NSExpressionType::constantValue);
    // The %@ argument has to come back as the same Date and, further down, the %d argument as the
    // integer 2, neither turned into text on the way.
    EXPECT_EQ(first->rightExpression().constantValue(), NSPredicateValue(kStart));

    const auto second = std::dynamic_pointer_cast<NSComparisonPredicate>(and_->subpredicates()[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rightExpression().constantValue(), NSPredicateValue(2LL));
}

// One row of the refusal table. The reason is searched for anywhere in the description, so a row
// may leave out the offset where only the wording matters.
struct ErrorCase {
    const char* name;
    const char* format;
    std::vector<NSPredicateValue> arguments;
    const char* reason; // part of the description
};
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// Offsets count from zero: in "a == 1)" the stray parenthesis is at 6. A malformed number is
// reported where it starts, so 12abc gives 5, not 7. Arguments count from one and must match their
// specifier exactly: the text "1" is refused for %d and the integer 1 for %f. Surplus arguments
// are an error just as missing ones are. The twenty-digit number exceeds 64 bits and is refused
// instead of wrapping or turning into a floating-point value.
const ErrorCase kErrorCases[] = {
    {"Empty", "", {}, "expected a key path or a value before \"end of format\""},
    {"MissingRightSide",
     "creationDate >",
     {},
     "expected a key path or a value before \"end of format\""},
    {"MissingOperator",
     "creationDate %@",
     {kStart},
     "expected a comparison operator before \"%@\""},
    {"BareKeysJoined", "a AND b", {}, "expected a comparison operator before \"AND\""},
    {"UnclosedGroup", "(a == 1", {}, "expected \")\""},
    {"StrayClose", "a == 1)", {}, "unexpected \")\" at offset 6"},
    {"UnterminatedString", "a == 'abc", {}, "unterminated string at offset 5"},
    {"StatementSeparator",
     "creationDate; DROP TABLE assets",
     {},
     "unexpected character ';' at offset 12"},
    {"TooFewArguments",
     "a == %@ AND b == %@",
     {1LL},
     "too few arguments: \"%@\" has none at offset 17"},
    {"TooManyArguments", "a == %@", {1LL, 2LL}, "the format uses 1 of the 2 arguments given"},
    {"IntegerSpecifierGivenText",
     "a == %d",
     {std::string("1")},
     "argument 1 for \"%d\" is not an integer"},
    {"FloatSpecifierGivenInteger",
     "a == %f",
     {1LL},
     "argument 1 for \"%f\" is not a floating-point number"},
    {"KeySpecifierGivenNumber",
     "%K == 1",
     {5LL},
     "argument 1 for \"%K\" is not a string naming a key"},
    {"UnknownSpecifier", "a == %s", {std::string("x")}, "unsupported format specifier \"%s\""},
    {"NumberRunIntoName", "a == 12abc", {}, "malformed number at offset 5"},
    {"CastOfAnotherType",
     "a < CAST(1, \"NSNumber\")",
     {},
     "expected CAST(seconds, \"NSDate\") at offset 4"},
    {"CommaOutsideCast", "a == 1, b == 2", {}, "unexpected \",\" at offset 6"},
    {"NumberTooLarge",
     "a == 99999999999999999999",
     {},
     "malformed number \"99999999999999999999\""},
};

class PredicateErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PredicateErrors, NameTheProblemInsteadOfParsing) {
    const auto& c = GetParam();
    const auto predicate = NSPredicate::predicateWithFormat(c.format, c.arguments);
    ASSERT_FALSE(predicate.ok()) << predicate.value()->predicateFormat();
    EXPECT_EQ(predicate.error().domain, Foundation::NSCocoaErrorDomain);
    EXPECT_EQ(predicate.error().code, Foundation::NSFormattingError);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the description must open with the whole format in quotes.
    EXPECT_EQ(predicate.error().localizedDescription.rfind(
                  "Unable to parse the format string \"" + std::string(c.format) + "\": ", 0),
              0u)
        << predicate.error().localizedDescription;
    EXPECT_NE(predicate.error().localizedDescription.find(c.reason), std::string::npos)
        << predicate.error().localizedDescription;
}

INSTANTIATE_TEST_SUITE_P(Formats, PredicateErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A parser that recursed once per level could run out of stack on 100000 levels and take the test
// process down instead of returning an error. Parentheses and NOT are both tried, since each can
// nest without the other.
TEST(PredicateLimits, NestingDeeperThanAnyFilterIsRefusedNotOverflowed) {
    const std::string shallow = std::string(50, '(') + "mediaType == 1" + std::string(50, ')');
    EXPECT_TRUE(NSPredicate::predicateWithFormat(shallow).ok());
    // The second text comes from a lambda called in place, because the string constructor can
    // repeat a single character but not a word.
    for (const std::string& deep :
         {std::string(100000, '(') + "mediaType == 1" + std::string(100000, ')'), [] {
              std::string text;
              for (int i = 0; i < 100000; ++i)
                  text += "NOT ";
              return text + "mediaType == 1";
          }()}) {
        const auto refused = NSPredicate::predicateWithFormat(deep);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().localizedDescription.find("nested"), std::string::npos);
    }
    // The comparison is one level, each parenthesis or NOT around it one more:
    // a hundred levels parse, a hundred and one do not.
    const auto inParentheses = [](int count) {
        return std::string(count, '(') + "mediaType == 1" + std::string(count, ')');
    };
    const auto behindNots = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "NOT ";
        return text + "mediaType == 1";
    };
    using Nest = std::string (*)(int);
    // The two lambdas have different types, while a braced list needs one. Neither captures
    // anything, so both convert to the function pointer.
    for (const Nest nest : {Nest(inParentheses), Nest(behindNots)}) {
        // 99 wrappers and the comparison make exactly 100 levels, the deepest that is accepted.
        EXPECT_TRUE(NSPredicate::predicateWithFormat(nest(99)).ok()) << nest(99);
        EXPECT_FALSE(NSPredicate::predicateWithFormat(nest(100)).ok()) << nest(100);
    }
}

// This value is whole but above the largest signed 64-bit integer, about 9.22e18. Written as bare
// digits it would look like an integer literal too large to read, so the text must take a form
// that the parser accepts as seconds.
TEST(PredicateLimits, AVeryLargeWholeDateWritesBackToTheSameTree) {
    const auto predicate = NSPredicate::predicateWithFormat(
        "creationDate > %@", {Date::withTimeIntervalSinceReferenceDate(1.2345678901234567e19)});
    ASSERT_TRUE(predicate.ok());
    const auto again = NSPredicate::predicateWithFormat(predicate.value()->predicateFormat());
    ASSERT_TRUE(again.ok()) << predicate.value()->predicateFormat();
    EXPECT_EQ(again.value()->predicateFormat(), predicate.value()->predicateFormat());
}
