/*
 * Checks what a fetch returns from a photo library on disk: predicates, sorting, limits, bound
 * arguments, access status and a damaged index. A test adds records through the fixture, builds
 * PHFetchOptions and compares the identifiers found, in order, with a list. Tests on FetchTest
 * start out authorized, while FetchAccess sets a status for each case after adding its records.
 * The last test damages the index through a second SQLite connection, and must do so before the
 * shared library reads it.
 */
#include "PhotoLibraryFixture.h"

#include <Photos/PHAsset.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PHPhotosError.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

using Foundation::Date;
using Foundation::NSPredicate;
using Foundation::NSSortDescriptor;
using Photos::PHAccessLevel;
using Photos::PHAsset;
using Photos::PHAssetMediaType;
using Photos::PHAuthorizationStatus;
using Photos::PHFetchOptions;
using Photos::PHPhotoLibrary;
using PhotosTesting::PhotoLibraryTest;
using PhotosTesting::record;

namespace {

// One day's window as the Memories widget asks for it: start at midnight,
// end at 23:59:59, both bounds strict.
const Date kStart = Date::withTimeIntervalSince1970(1686528000); // 2023-06-12T00:00:00Z
// 86399 is 24 * 3600 - 1, so this is the day's last whole second.
const Date kEnd = kStart.addingTimeInterval(86399);

// Takes the arguments in the order of the format's placeholders. A format that does not parse
// fails the test but still returns options, without a predicate, so the caller never gets null.
std::shared_ptr<PHFetchOptions> options(const char* format,
                                        std::vector<Foundation::NSPredicateValue> arguments,
                                        std::vector<NSSortDescriptor> sort = {}) {
    auto fetch = PHFetchOptions::make();
    auto predicate = NSPredicate::predicateWithFormat(format, std::move(arguments));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(predicate.ok()) << predicate.error().localizedDescription;
    if (predicate.ok())
        fetch->predicate = predicate.value();
    fetch->sortDescriptors = std::move(sort);
    return fetch;
}

class FetchTest : public PhotoLibraryTest {
protected:
    void SetUp() override { authorize(PHAuthorizationStatus::authorized); }
};

// Every format must take three arguments in the order start, end, media type number, since the
// test passes the same three to all cases.
struct WindowCase {
    const char* name;
    const char* format;
    std::vector<std::string> found; // newest first
};
// GoogleTest finds this by its parameter type and prints the case's name in place of its raw
// contents.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class FetchWindow : public FetchTest, public ::testing::WithParamInterface<WindowCase> {};

// All cases query the same eight records. Several lie exactly on a bound or one second to either
// side, so a strict bound taken as closed, or the reverse, changes the list.
TEST_P(FetchWindow, KeepsToItsBoundsAndMediaType) {
    add({
        record("AT-START/L0/001", kStart),
        record("JUST-AFTER-START/L0/001", kStart.addingTimeInterval(1)),
        record("NOON/L0/001", kStart.addingTimeInterval(43200)),
        record("NOON-VIDEO/L0/001", kStart.addingTimeInterval(43200), PHAssetMediaType::video),
        record("JUST-BEFORE-END/L0/001", kEnd.addingTimeInterval(-1)),
        record("AT-END/L0/001", kEnd),
        record("DAY-BEFORE/L0/001", kStart.addingTimeInterval(-1)),
        record("NO-DATE/L0/001", std::nullopt),
    });
    const auto& c = GetParam();
    // The 1 stands for the media type of records added without one, which are images. Sorting by
    // descending date fixes the order that the lists in kWindowCases rely on.
    const auto result = PHAsset::fetchAssetsWithOptions(
        options(c.format, {kStart, kEnd, 1LL}, {NSSortDescriptor("creationDate", false)}));
    EXPECT_EQ(identifiers(result), c.found);
}

// In the fourth case NOT applies to the comparison after it, so NOT mediaType != 1 means images
// only. In the last one the undated record comes after the dated one, as the descending sort puts
// it last.
const WindowCase kWindowCases[] = {
    {"StrictBoundsLeaveBothEndsOut",
     "creationDate > %@ AND creationDate < %@ AND mediaType == %d",
     {"JUST-BEFORE-END/L0/001", "NOON/L0/001", "JUST-AFTER-START/L0/001"}},
    {"ClosedBoundsTakeBothEnds",
     "creationDate >= %@ AND creationDate <= %@ AND mediaType == %d",
     {"AT-END/L0/001", "JUST-BEFORE-END/L0/001", "NOON/L0/001", "JUST-AFTER-START/L0/001",
      "AT-START/L0/001"}},
    {"OtherMediaTypeOnly",
     "creationDate > %@ AND creationDate < %@ AND mediaType != %d",
     {"NOON-VIDEO/L0/001"}},
    {"OrAndNotCombine",
     "(creationDate == %@ OR creationDate == %@) AND NOT mediaType != %d",
     {"AT-END/L0/001", "AT-START/L0/001"}},
    // An asset without a date is not before the start, so NOT keeps it; and
    // it differs from any date.
    {"NegationKeepsTheUndated",
     "NOT creationDate >= %@ AND creationDate != %@ AND mediaType == %d",
     {"DAY-BEFORE/L0/001", "NO-DATE/L0/001"}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Predicates, FetchWindow, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// B and C share a date, which makes them the tie to watch. With no sort at all, the order of
// adding is expected.
TEST_F(FetchTest, SortsByEveryDescriptorThenByOrderOfAdding) {
    add({
        record("B/L0/001", kStart.addingTimeInterval(20)),
        record("A/L0/001", kStart.addingTimeInterval(10)),
        record("V/L0/001", kStart.addingTimeInterval(15), PHAssetMediaType::video),
        record("C/L0/001", kStart.addingTimeInterval(20)),
    });
    struct Case {
        std::vector<NSSortDescriptor> sort;
        std::vector<std::string> expected;
    };
    // When creationDate ascends, the tie stays in order of adding: B, C. When it descends, the tie
    // turns round as well: C, B. With mediaType descending but creationDate ascending it is B, C
    // again, so the direction of the first descriptor does not decide it.
    const Case cases[] = {
        {{}, {"B/L0/001", "A/L0/001", "V/L0/001", "C/L0/001"}},
        {{NSSortDescriptor("creationDate", true)},
         {"A/L0/001", "V/L0/001", "B/L0/001", "C/L0/001"}},
        {{NSSortDescriptor("creationDate", false)},
         {"C/L0/001", "B/L0/001", "V/L0/001", "A/L0/001"}},
        {{NSSortDescriptor("mediaType", false), NSSortDescriptor("creationDate", true)},
         {"V/L0/001", "A/L0/001", "B/L0/001", "C/L0/001"}},
        {{NSSortDescriptor("localIdentifier", true)},
         {"A/L0/001", "B/L0/001", "C/L0/001", "V/L0/001"}},
    };
    for (const auto& c : cases) {
        auto fetch = PHFetchOptions::make();
        fetch->sortDescriptors = c.sort;
        // The failure message names the first sort key; the check for an empty sort keeps front()
        // from being called on an empty vector.
        EXPECT_EQ(identifiers(PHAsset::fetchAssetsWithOptions(fetch)), c.expected)
            << (c.sort.empty() ? "no sort" : c.sort.front().key());
    }
}

TEST_F(FetchTest, ResultEnumeratesInOrderAndStopsWhenAsked) {
    add({record("1/L0/001", kStart), record("2/L0/001", kStart.addingTimeInterval(1)),
         record("3/L0/001", kStart.addingTimeInterval(2))});
    // Null options mean no predicate, sort or limit, so all three records come back in order of
    // adding.
    const auto result = PHAsset::fetchAssetsWithOptions(nullptr);
    ASSERT_EQ(result->count(), 3u);
    EXPECT_EQ(result->firstObject()->localIdentifier(), "1/L0/001");
    EXPECT_EQ(result->objectAtIndex(2)->localIdentifier(), "3/L0/001");
    EXPECT_EQ(result->lastObject()->localIdentifier(), "3/L0/001");
    // An index one past the end gives null.
    EXPECT_EQ(result->objectAtIndex(3), nullptr);

    std::vector<std::size_t> visited;
    result->enumerateObjectsUsingBlock(
        [&](const std::shared_ptr<PHAsset>& asset, std::size_t index, bool& stop) {
            // Compares pointers, not contents: the result must hand out the same object for an
            // index each time it is asked.
            EXPECT_EQ(asset, result->objectAtIndex(index));
            visited.push_back(index);
            // Set after the visit is recorded, so index 1 is still visited and index 2 is not.
            stop = index == 1;
        });
    EXPECT_EQ(visited, (std::vector<std::size_t>{0, 1}));

    const auto first = result->firstObject();
    EXPECT_EQ(first->creationDate(), kStart);
    EXPECT_EQ(first->mediaType(), PHAssetMediaType::image);
    EXPECT_EQ(first->pixelWidth(), 4000);
    EXPECT_EQ(first->pixelHeight(), 3000);
    // The original of asset 1/L0/001 is expected under the library's originals directory, named
    // after the first part of the identifier.
    EXPECT_EQ(first->originalFileURL().path(), (dir.path() / "Library/originals/1.jpg").string());
}

// The limit has to apply after the sort. Cutting to the first two records added and then sorting
// would give 2, 1 and not 3, 2.
TEST_F(FetchTest, FetchLimitCapsTheResult) {
    add({record("1/L0/001", kStart), record("2/L0/001", kStart.addingTimeInterval(1)),
         record("3/L0/001", kStart.addingTimeInterval(2))});
    auto fetch = PHFetchOptions::make();
    fetch->sortDescriptors = {NSSortDescriptor("creationDate", false)};
    fetch->fetchLimit = 2;
    EXPECT_EQ(identifiers(PHAsset::fetchAssetsWithOptions(fetch)),
              (std::vector<std::string>{"3/L0/001", "2/L0/001"}));
}

TEST_F(FetchTest, AStringArgumentIsBoundNotPasted) {
    add({record("A/L0/001", kStart), record("B/L0/001", kStart)});
    // Each string would change the meaning of an SQL statement if it were pasted between quotes.
    // Bound as a value, it is just an identifier that no asset has.
    const char* attempts[] = {"x' OR '1'='1", "x\" OR \"1\"=\"1",
                              "A/L0/001'; DROP TABLE assets; --"};
    for (const char* attempt : attempts) {
        EXPECT_TRUE(identifiers(PHAsset::fetchAssetsWithOptions(
                                    options("localIdentifier == %@", {std::string(attempt)})))
                        .empty())
            << attempt;
    }
    // The table is still there and the identifier still matches itself.
    EXPECT_EQ(identifiers(PHAsset::fetchAssetsWithOptions(
                  options("localIdentifier == %@", {std::string("B/L0/001")}))),
              (std::vector<std::string>{"B/L0/001"}));
}

// A key can reach the query by two routes, the %K placeholder and a sort descriptor, and both must
// refuse an unknown one. The library call reports the error, while the PHAsset call has no way to
// and answers with an empty result.
TEST_F(FetchTest, UnknownKeysFailTheLibraryFetchAndFindNothingThroughTheAsset) {
    add({record("A/L0/001", kStart)});
    const auto library = PHPhotoLibrary::sharedPhotoLibrary();
    auto viaKey = options("%K > %@", {std::string("creationDate; DROP TABLE assets"), kStart});
    auto viaSort = PHFetchOptions::make();
    viaSort->sortDescriptors = {NSSortDescriptor("creationDate DESC; DROP TABLE assets", true)};
    for (const auto& fetch : {viaKey, viaSort}) {
        const auto failed = library->fetchAssets(fetch.get());
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().code,
                  static_cast<long>(Photos::PHPhotosErrorCode::invalidFetchOptions));
        // The closing quote in the search text shows that the message cites the whole key, up to
        // its end.
        EXPECT_NE(failed.error().localizedDescription.find("DROP TABLE assets\""),
                  std::string::npos);
        EXPECT_EQ(PHAsset::fetchAssetsWithOptions(fetch)->count(), 0u);
    }
    // The fetch without options still finds the asset, so neither key ran as SQL.
    EXPECT_EQ(PHAsset::fetchAssetsWithOptions(nullptr)->count(), 1u);
}

struct AccessCase {
    PHAuthorizationStatus status;
    std::vector<std::string> found;
};
void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << Photos::nameOfAuthorizationStatus(c.status);
}

// Derives from PhotoLibraryTest and not FetchTest, so the status comes from the case alone.
class FetchAccess : public PhotoLibraryTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(FetchAccess, ShowsWhatTheStatusAllows) {
    // The last argument is true for A and C but not for B, and those two are what the limited
    // status is expected to show.
    add({record("A/L0/001", kStart.addingTimeInterval(1), PHAssetMediaType::image, true),
         record("B/L0/001", kStart.addingTimeInterval(2)),
         record("C/L0/001", kStart.addingTimeInterval(3), PHAssetMediaType::image, true)});
    // The records go in first, whatever the status, so an empty result comes from the status and
    // not from an empty library.
    authorize(GetParam().status);
    EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              GetParam().status);
    const auto result = PHAsset::fetchAssetsWithOptions(
        options("creationDate > %@ AND creationDate < %@ AND mediaType == %d", {kStart, kEnd, 1LL},
                {NSSortDescriptor("creationDate", false)}));
    EXPECT_EQ(identifiers(result), GetParam().found);
}

// Only authorized and limited find anything. Limited drops B but keeps the newest-first order of
// the rest.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FetchAccess,
    ::testing::Values(AccessCase{PHAuthorizationStatus::notDetermined, {}},
                      AccessCase{PHAuthorizationStatus::restricted, {}},
                      AccessCase{PHAuthorizationStatus::denied, {}},
                      AccessCase{PHAuthorizationStatus::authorized,
                                 {"C/L0/001", "B/L0/001", "A/L0/001"}},
                      AccessCase{PHAuthorizationStatus::limited, {"C/L0/001", "A/L0/001"}}),
    [](const auto& info) {
        // Names each test after its status, so the names stay unique as long as a status appears
        // once in the list.
        return std::string(Photos::nameOfAuthorizationStatus(info.param.status));
    });

} // namespace

namespace {

// The platform's status and fetch cannot fail, so a library whose index
// cannot be read answers notDetermined and nothing; it keeps the first read
// error for the host to report.
TEST_F(FetchTest, AnIndexThatCannotBeReadIsKeptAsTheFirstReadError) {
    add({record("A/L0/001", kStart.addingTimeInterval(1))});
    authorize(PHAuthorizationStatus::authorized);
    // Options the assets cannot answer are the caller's mistake, not a read.
    const auto intact = PHPhotoLibrary::libraryWithDirectory(dir.path() / "Library");
    auto unknownKey = PHFetchOptions::make();
    unknownKey->sortDescriptors = {NSSortDescriptor("noSuchKey", true)};
    EXPECT_FALSE(intact->fetchAssets(unknownKey.get()).ok());
    // A refused key must leave no trace here, or a caller's mistake would pass for a damaged
    // library.
    EXPECT_FALSE(intact->firstReadError());

    // Another process damages the schema text before the library first reads.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "Library/index.sqlite").c_str(), &other), SQLITE_OK);
    // writable_schema lets ordinary SQL edit the stored schema. The changed text no longer parses
    // as a CREATE statement, so a connection that loads the schema after this fails with SQLite's
    // malformed schema error.
    ASSERT_EQ(sqlite3_exec(
                  other,
                  "PRAGMA writable_schema=ON; "
                  "UPDATE sqlite_schema SET sql = 'GREATE TABLE assets(x)' WHERE name = 'assets'",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the library reads, so that the damaged file is the only thing this connection
    // leaves behind.
    sqlite3_close(other);

    const auto library = PHPhotoLibrary::sharedPhotoLibrary();
    // This read is the one expected to hit the damage, so it has to come before firstReadError is
    // asked. The status falls back to notDetermined although authorized was stored.
    EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              PHAuthorizationStatus::notDetermined);
    const auto first = library->firstReadError();
    // Stops here if no error was kept, since the lines below dereference it.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, static_cast<long>(Photos::PHPhotosErrorCode::libraryDamaged));
    EXPECT_NE(first->localizedDescription.find("malformed database schema (assets)"),
              std::string::npos)
        << first->localizedDescription;
    EXPECT_EQ(PHAsset::fetchAssetsWithOptions(options("creationDate > %@", {kStart}))->count(), 0u);
    // The fetch above ran against the damaged index as well; the message kept must still be that
    // of the first error.
    EXPECT_EQ(library->firstReadError()->localizedDescription, first->localizedDescription);
}

} // namespace
