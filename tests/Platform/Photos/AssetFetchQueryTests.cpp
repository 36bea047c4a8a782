/*
 * Checks that fetch options compile into SQL whose values are bound, or fail with an error. A
 * predicate format and its arguments are parsed into fetch options, and compile() turns those into
 * SQL text with placeholders and a list of bindings in the same order. One table pairs accepted
 * options with the expected text and bindings. The other holds options whose predicates parse but
 * which compile() must refuse, with the reason it should give.
 */
#include <Photos/AssetFetchQuery.h>
#include <Photos/PHPhotosError.h>
#include <algorithm>
#include <gtest/gtest.h>

using Foundation::Date;
using Foundation::NSPredicate;
using Foundation::NSSortDescriptor;
using Photos::AssetFetchQuery;
using Photos::PHFetchOptions;

namespace {

// A format that does not parse marks the test as failed but does not stop it; the options then
// come back without a predicate.
std::shared_ptr<PHFetchOptions> options(const char* format,
                                        std::vector<Foundation::NSPredicateValue> arguments) {
    auto fetch = PHFetchOptions::make();
    auto predicate = NSPredicate::predicateWithFormat(format, std::move(arguments));
    EXPECT_TRUE(predicate.ok()) << predicate.error().localizedDescription;
    if (predicate.ok())
        fetch->predicate = predicate.value();
    return fetch;
}

std::string whereAndOrder(const AssetFetchQuery& query) {
    const auto from = query.sql().find(" FROM assets");
    // The searched text is 12 characters long, so the result starts with the space after the table
    // name. If it is missing, the whole SQL is returned and shows up in the failed comparison.
    return from == std::string::npos ? query.sql() : query.sql().substr(from + 12);
}

TEST(AssetFetchQuery, TheMemoriesFetchIsOneRangeWithEveryValueBound) {
    const Date start = Date::withTimeIntervalSinceReferenceDate(708307200);
    // One second short of a full day: 708307200 + 86399 = 708393599, the second value bound below.
    const Date end = start.addingTimeInterval(86399);
    auto fetch =
        options("creationDate > %@ AND creationDate < %@ AND mediaType == %d", {start, end, 1LL});
    fetch->sortDescriptors = {NSSortDescriptor("creationDate", false)};
    const auto query = AssetFetchQuery::compile(fetch.get(), false);
    ASSERT_TRUE(query.ok()) << query.error().localizedDescription;
    // The id follows the direction of the sort key and gives assets with equal dates a fixed
    // order.
    EXPECT_EQ(whereAndOrder(query.value()), " WHERE (creationDate > ? AND creationDate < ? AND "
                                            "mediaType = ?) ORDER BY creationDate DESC, id DESC");
    // Dates are bound as floating-point seconds since the reference date and the media type as an
    // integer, in the order of their placeholders.
    EXPECT_EQ(query.value().bindings(),
              (std::vector<AssetFetchQuery::Binding>{708307200.0, 708393599.0, 1LL}));
    // Both dates begin with these digits, so finding them would mean that a value was written into
    // the text.
    EXPECT_EQ(query.value().sql().find("708"), std::string::npos);
}

struct CompileCase {
    const char* name;
    // nullptr stands for options without a predicate.
    const char* format;
    std::vector<Foundation::NSPredicateValue> arguments;
    bool selectedOnly;
    // 0 means no limit, and then the SQL has no LIMIT clause.
    std::size_t fetchLimit;
    const char* tail; // the SQL after FROM assets
    std::vector<AssetFetchQuery::Binding> bindings;
};
// googletest finds this by argument type and prints the name; without it a failure would show the
// struct's raw bytes.
void PrintTo(const CompileCase& c, std::ostream* out) {
    *out << c.name;
}

// In SQL a comparison with NULL is itself NULL, so nil needs IS and IS NOT. For the same reason
// NOT wraps its operand in ifnull: with no creation date, creationDate < 5 is NULL, ifnull makes
// it 0, and NOT 0 is 1, so the asset is found. A bare NOT NULL would stay NULL and drop it.
const CompileCase kCompileCases[] = {
    {"NoPredicateKeepsAddingOrder", nullptr, {}, false, 0, " ORDER BY id ASC", {}},
    {"LimitedAccessAddsTheSelection",
     "mediaType == 2",
     {},
     true,
     0,
     " WHERE selected = 1 AND mediaType = ? ORDER BY id ASC",
     {2LL}},
    {"FetchLimitIsBoundToo", nullptr, {}, false, 12, " ORDER BY id ASC LIMIT ?", {12LL}},
    {"NilUsesIs",
     "creationDate == nil OR creationDate != nil",
     {},
     false,
     0,
     " WHERE (creationDate IS ? OR creationDate IS NOT ?) ORDER BY id ASC",
     {nullptr, nullptr}},
    {"NotCountsUnknownAsFalse",
     "NOT creationDate < %@",
     {Date::withTimeIntervalSinceReferenceDate(5)},
     false,
     0,
     " WHERE (NOT ifnull(creationDate < ?, 0)) ORDER BY id ASC",
     {5.0}},
    {"TruePredicateIsOne", "TRUEPREDICATE", {}, false, 0, " WHERE 1 ORDER BY id ASC", {}},
    {"KeysMayCompareWithKeys",
     "pixelWidth > pixelHeight",
     {},
     false,
     0,
     " WHERE pixelWidth > pixelHeight ORDER BY id ASC",
     {}},
    {"QuotesStayInTheBinding",
     "localIdentifier == %@",
     {std::string("x' OR '1'='1")},
     false,
     0,
     " WHERE localIdentifier = ? ORDER BY id ASC",
     {std::string("x' OR '1'='1")}},
};

class AssetFetchQueryCompile : public ::testing::TestWithParam<CompileCase> {};

TEST_P(AssetFetchQueryCompile, WritesOnlyColumnNamesAndPlaceholders) {
    const auto& c = GetParam();
    auto fetch = c.format ? options(c.format, c.arguments) : PHFetchOptions::make();
    fetch->fetchLimit = c.fetchLimit;
    const auto query = AssetFetchQuery::compile(fetch.get(), c.selectedOnly);
    ASSERT_TRUE(query.ok()) << query.error().localizedDescription;
    EXPECT_EQ(whereAndOrder(query.value()), c.tail);
    EXPECT_EQ(query.value().bindings(), c.bindings);
    // Each placeholder needs its own value, so the number of question marks must equal the number
    // of bindings.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count(query.value().sql().begin(), query.value().sql().end(), '?')),
              query.value().bindings().size());
    // Without a quote there can be no string literal in the SQL, so text values must be in the
    // bindings.
    EXPECT_EQ(query.value().sql().find('\''), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Options, AssetFetchQueryCompile, ::testing::ValuesIn(kCompileCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* format;
    std::vector<Foundation::NSPredicateValue> arguments;
    // nullptr leaves the options without sort descriptors, so the failure has to come from the
    // predicate.
    const char* sortKey;
    // Only a part of the expected message, looked up inside the full description.
    const char* reason;
};
void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << c.name;
}

// A key becomes a column name in the SQL text and cannot be bound like a value, so an unknown one
// has to be refused, also deep inside a predicate or in a sort descriptor. Both sides of a
// comparison must have matching types. Nil may be tested for equality, as in the table above, but
// has no order.
const RejectCase kRejectCases[] = {
    {"UnknownKey", "modificationDate > 1", {}, nullptr, "Assets have no key \"modificationDate\""},
    {"InjectedKey",
     "%K == 1",
     {std::string("creationDate; DROP TABLE assets")},
     nullptr,
     "Assets have no key \"creationDate; DROP TABLE assets\""},
    {"UnknownKeyDeepInside",
     "mediaType == 1 AND (pixelWidth > 1 OR NOT favorite == 1)",
     {},
     nullptr,
     "Assets have no key \"favorite\""},
    {"UnknownSortKey",
     nullptr,
     {},
     "creationDate DESC, (SELECT 1)",
     "Assets have no key \"creationDate DESC, (SELECT 1)\""},
    {"DateAgainstText",
     "creationDate > %@",
     {std::string("2023-01-01")},
     nullptr,
     "compares a date with a string"},
    {"MediaTypeAgainstDate",
     "mediaType == %@",
     {Date()},
     nullptr,
     "compares an integer with a date"},
    {"KeyAgainstKeyOfAnotherType",
     "creationDate == mediaType",
     {},
     nullptr,
     "compares a date with an integer"},
    {"OrderAgainstNil", "creationDate < nil", {}, nullptr, "orders against nil"},
};

class AssetFetchQueryReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(AssetFetchQueryReject, FailsWithAnInvalidOptionsError) {
    const auto& c = GetParam();
    auto fetch = c.format ? options(c.format, c.arguments) : PHFetchOptions::make();
    // The valid key comes first, so the failure shows that the descriptors after the first are
    // checked too.
    if (c.sortKey)
        fetch->sortDescriptors = {NSSortDescriptor("creationDate", true),
                                  NSSortDescriptor(c.sortKey, false)};
    const auto query = AssetFetchQuery::compile(fetch.get(), false);
    // Stops the test here, because the checks below read the error, which exists only when
    // compiling failed.
    ASSERT_FALSE(query.ok()) << query.value().sql();
    EXPECT_EQ(query.error().domain, Photos::PHPhotosErrorDomain);
    EXPECT_EQ(query.error().code,
              static_cast<long>(Photos::PHPhotosErrorCode::invalidFetchOptions));
    EXPECT_NE(query.error().localizedDescription.find(c.reason), std::string::npos)
        << query.error().localizedDescription;
}

INSTANTIATE_TEST_SUITE_P(Options, AssetFetchQueryReject, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
