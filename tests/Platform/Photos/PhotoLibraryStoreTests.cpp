/*
 * Checks the photo store from its SQL plan up to the platform calls that read through it. Tests on
 * the fixture write rows and statuses into an already created library, then read them back through
 * the same store, a second connection or the shared library. The tests of failed and late opening
 * cannot use that fixture, because its constructor creates the library; they make their own folder
 * and install their own override. Failures are compared by error code and by a fragment of the
 * message, so both are part of what is fixed here.
 */
#include "PhotoLibraryFixture.h"

#include <Photos/PHAsset.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PHPhotosError.h>
#include <Photos/PhotoLibraryStore.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

using Foundation::Date;
using Foundation::NSPredicate;
using Foundation::NSSortDescriptor;
using Photos::AssetFetchQuery;
using Photos::PHAccessLevel;
using Photos::PHAsset;
using Photos::PHAuthorizationStatus;
using Photos::PHFetchOptions;
using Photos::PhotoLibraryStore;
using Photos::PHPhotoLibrary;
using Photos::PHPhotosErrorCode;
using PhotosTesting::PhotoLibraryTest;
using PhotosTesting::record;
using OpenMode = Photos::PhotoLibraryStore::OpenMode;

namespace {

const Date kJune12 = Date::withTimeIntervalSince1970(1686528000); // 2023-06-12T00:00:00Z

// The Memories fetch of one day yearsAgo years before kJune12's year (years
// counted as 365.25 days, which is all the index cares about).
std::shared_ptr<PHFetchOptions> dayWindow(int yearsAgo) {
    // Windows drift by a quarter day a year: one year back is 365.25 days, so it starts at 18:00
    // on 2022-06-11, and two years back starts at noon.
    const Date start = kJune12.addingTimeInterval(-yearsAgo * 365.25 * 86400);
    auto fetch = PHFetchOptions::make();
    // Both comparisons are strict, so an asset dated exactly at the start or 86399 seconds after
    // it is left out.
    fetch->predicate = NSPredicate::predicateWithFormat(
                           "creationDate > %@ AND creationDate < %@ AND mediaType == %d",
                           {start, start.addingTimeInterval(86399), 1LL})
                           .value();
    fetch->sortDescriptors = {NSSortDescriptor("creationDate", false)};
    return fetch;
}

// Runs the same day query with and without the limit to selected assets, since the extra condition
// of limited access must not cost the index.
TEST_F(PhotoLibraryTest, TheDayQueryIsARangeScanOnTheDateIndexWithoutASort) {
    for (const bool limited : {false, true}) {
        // The options live only until the end of this statement, so the compiled query has to
        // stand without them.
        const auto query = AssetFetchQuery::compile(dayWindow(1).get(), limited);
        ASSERT_TRUE(query.ok());
        const auto plan = store->queryPlan(query.value());
        ASSERT_TRUE(plan.ok()) << plan.error().localizedDescription;
        // This is SQLite's own plan wording: SEARCH with both bounds means it seeks to the start
        // of the range and stops at its end, where SCAN would walk everything. A change of index
        // name, of columns or of SQLite's phrasing fails here.
        EXPECT_NE(plan.value().find("SEARCH assets USING INDEX assets_by_creationDate "
                                    "(creationDate>? AND creationDate<?)"),
                  std::string::npos)
            << plan.value();
        // SQLite reports a separate sort as a temporary B-tree. Without one, the descending order
        // comes from walking the date index backwards.
        EXPECT_EQ(plan.value().find("TEMP B-TREE"), std::string::npos) << plan.value();
    }
}

TEST_F(PhotoLibraryTest,
       FifteenYearsOfDayQueriesOverAHundredThousandAssetsTakeUnderAMillisecondEach) {
    // One asset every 2.5 hours for about 28 years, a tenth of them videos.
    std::vector<Photos::AssetRecord> rows;
    constexpr int kCount = 100000;
    rows.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The last row lies 99999 * 9000 seconds back, about 28.5 years, so even the window of
        // fifteen years ago is full. Row 0 and every tenth row after it are videos.
        rows.push_back(record(
            std::to_string(i) + "/L0/001", kJune12.addingTimeInterval(-i * 9000.0),
            i % 10 == 0 ? Photos::PHAssetMediaType::video : Photos::PHAssetMediaType::image));
    }
    // One call inserts the whole set, before any timing starts.
    add(rows);
    authorize(PHAuthorizationStatus::authorized);

    std::vector<double> microseconds;
    std::size_t found = 0;
    for (int round = 0; round < 5; ++round) {
        for (int yearsAgo = 1; yearsAgo <= 15; ++yearsAgo) {
            // Built before the clock starts, so parsing the predicate is not part of the
            // measurement.
            const auto fetch = dayWindow(yearsAgo);
            const auto begin = std::chrono::steady_clock::now();
            const auto result = PHAsset::fetchAssetsWithOptions(fetch);
            const auto elapsed = std::chrono::steady_clock::now() - begin;
            microseconds.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
            found += result->count();
        }
    }
    // Nine or ten assets a day, the video among them left out.
    EXPECT_GE(found, 5u * 15 * 8);
    // A window of 86399 seconds holds 9 or 10 rows spaced 9000 seconds apart, of which at most one
    // is a video. That leaves at least 8 images a day, so 75 queries find between 600 and 750.
    EXPECT_LE(found, 5u * 15 * 10);
    // Only the middle of the 75 samples, index 37, has to be in its sorted place. The median keeps
    // a slow first query or a scheduling pause from failing the test.
    std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2,
                     microseconds.end());
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer slows every memory access several times over; there the
    // bound only catches a query that lost its index and reads all hundred
    // thousand rows.
    constexpr double kBoundMicroseconds = 5000.0;
#else
    constexpr double kBoundMicroseconds = 1000.0;
#endif
    EXPECT_LT(microseconds[microseconds.size() / 2], kBoundMicroseconds);
}

// Covers how the two access levels combine as well as that they persist. The cases reuse one
// store, so each overwrites the statuses of the one before.
TEST_F(PhotoLibraryTest, StatusesAreStoredWithTheLibrary) {
    struct Case {
        PHAuthorizationStatus readWrite;
        // What is written for add-only access, which may differ from what is reported, because the
        // read-write status can override it. In the cases below, limited or authorized read-write
        // access makes add-only authorized even over a stored denial, and restricted wins over a
        // stored authorization, while denied leaves the stored value visible.
        PHAuthorizationStatus addOnlyStored;
        PHAuthorizationStatus addOnlySeen;
    };
    const Case cases[] = {
        {PHAuthorizationStatus::notDetermined, PHAuthorizationStatus::notDetermined,
         PHAuthorizationStatus::notDetermined},
        {PHAuthorizationStatus::denied, PHAuthorizationStatus::authorized,
         PHAuthorizationStatus::authorized},
        {PHAuthorizationStatus::limited, PHAuthorizationStatus::denied,
         PHAuthorizationStatus::authorized},
        {PHAuthorizationStatus::authorized, PHAuthorizationStatus::notDetermined,
         PHAuthorizationStatus::authorized},
        {PHAuthorizationStatus::restricted, PHAuthorizationStatus::authorized,
         PHAuthorizationStatus::restricted},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store->setAuthorizationStatus(PHAccessLevel::readWrite, c.readWrite).ok());
        ASSERT_TRUE(store->setAuthorizationStatus(PHAccessLevel::addOnly, c.addOnlyStored).ok());
        // A second connection, as another process would have, reads the same.
        const auto other = PhotoLibraryStore::open(store->directory(), OpenMode::existingOnly);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(other.value()->authorizationStatus(PHAccessLevel::readWrite).value(),
                  c.readWrite);
        EXPECT_EQ(other.value()->authorizationStatus(PHAccessLevel::addOnly).value(),
                  c.addOnlySeen);
        // The static call reaches the library through the fixture's override, a further route to
        // the same stored statuses.
        EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::addOnly),
                  c.addOnlySeen);
    }
    // Limited means a selection of readable assets, which has no sense for add-only access, so the
    // store refuses it.
    const auto limitedAddOnly =
        store->setAuthorizationStatus(PHAccessLevel::addOnly, PHAuthorizationStatus::limited);
    ASSERT_FALSE(limitedAddOnly.ok());
    EXPECT_EQ(limitedAddOnly.error().code, static_cast<long>(PHPhotosErrorCode::invalidParameter));
    // A value outside the enumeration, forced in by a cast, has to be refused and not written as a
    // bare number.
    EXPECT_FALSE(store
                     ->setAuthorizationStatus(PHAccessLevel::readWrite,
                                              static_cast<PHAuthorizationStatus>(7))
                     .ok());
}

// Each failing call below mixes a valid entry with an invalid one, valid first, so a change
// applied row by row would leave a trace that the later reads catch.
TEST_F(PhotoLibraryTest, ChangesAreWholeOrNotAtAll) {
    add({record("A/L0/001", kJune12), record("B/L0/001", kJune12)});
    ASSERT_TRUE(store->setSelectedAssets({"A/L0/001"}).ok());

    // C is new and A already exists. The count of 2 further down shows that C was taken back along
    // with the refused A.
    const auto duplicate =
        store->insertAssets({record("C/L0/001", kJune12), record("A/L0/001", kJune12)});
    ASSERT_FALSE(duplicate.ok());
    EXPECT_NE(duplicate.error().localizedDescription.find("A/L0/001"), std::string::npos);

    // The selection must still be A afterwards: neither cleared before the unknown identifier was
    // noticed nor moved to B.
    const auto unknown = store->setSelectedAssets({"B/L0/001", "NOPE/L0/001"});
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().code, static_cast<long>(PHPhotosErrorCode::identifierNotFound));
    EXPECT_NE(unknown.error().localizedDescription.find("NOPE/L0/001"), std::string::npos);

    // Null options mean no predicate, and false means not limited to the selection, so unselected
    // rows come back too. Both rows have the same date, and the checks by position expect A before
    // B.
    const auto all = store->fetchRecords(AssetFetchQuery::compile(nullptr, false).value());
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all.value().size(), 2u);
    EXPECT_TRUE(all.value()[0].selected);
    EXPECT_FALSE(all.value()[1].selected);

    // Setting a selection replaces the former one: A was selected until now, and the limited query
    // finds B alone.
    ASSERT_TRUE(store->setSelectedAssets({"B/L0/001"}).ok());
    const auto selected = store->fetchRecords(AssetFetchQuery::compile(nullptr, true).value());
    ASSERT_TRUE(selected.ok());
    ASSERT_EQ(selected.value().size(), 1u);
    EXPECT_EQ(selected.value()[0].localIdentifier, "B/L0/001");
}

// Sets the fields away from what record() gives, so a column that is dropped, swapped or defaulted
// shows up in the whole-record comparison. One row has no date at all, which must come back as
// absent and not as some zero date.
TEST_F(PhotoLibraryTest, ARecordComesBackAsItWentIn) {
    auto row = record("R/L0/001", std::nullopt, Photos::PHAssetMediaType::video, true);
    row.pixelWidth = 1080;
    row.pixelHeight = 1920;
    row.fileName = "R.mov";
    row.cloudOnly = true;
    // An eighth of a second is exact in binary, so equality can be demanded, while a store that
    // kept whole seconds would fail.
    auto dated = record("D/L0/001", kJune12.addingTimeInterval(0.125));
    add({row, dated});
    const auto all = store->fetchRecords(AssetFetchQuery::compile(nullptr, false).value());
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value(), (std::vector<Photos::AssetRecord>{row, dated}));
}

// One way for opening to fail. prepare is a plain function pointer, so its lambdas cannot capture
// and get the library path as an argument; says is a fragment that the message must contain.
struct OpenFailure {
    const char* name;
    void (*prepare)(const std::filesystem::path& library);
    OpenMode mode;
    PHPhotosErrorCode code;
    const char* says;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const OpenFailure& c, std::ostream* out) {
    *out << c.name;
}

// The folders come first because ofstream does not create them. The stream is a temporary, so the
// file is flushed and closed when the statement ends.
void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

const OpenFailure kOpenFailures[] = {
    {"NoFolder", [](const std::filesystem::path&) {}, OpenMode::existingOnly,
     PHPhotosErrorCode::libraryMissing, "There is no photo library at "},
    {"FilesButNoIndex",
     [](const std::filesystem::path& library) { writeFile(library / "originals/x.jpg", "jpeg"); },
     OpenMode::createIfMissing, PHPhotosErrorCode::libraryMissing,
     "holds files but no photo library index"},
    {"IndexIsNotADatabase",
     [](const std::filesystem::path& library) {
         // SQLite recognises its files by a fixed header, which a run of x lacks; the expected
         // text ends with SQLite's own message for that.
         writeFile(library / "index.sqlite", std::string(4096, 'x'));
     },
     OpenMode::createIfMissing, PHPhotosErrorCode::libraryDamaged,
     "is damaged: file is not a database"},
    {"IndexOfAnotherProgram",
     [](const std::filesystem::path& library) {
         // sqlite3_open can create the file but not the folder around it.
         std::filesystem::create_directories(library);
         sqlite3* database = nullptr;
         sqlite3_open((library / "index.sqlite").c_str(), &database);
         // The statement makes this a real, readable database, so the open gets past SQLite's
         // checks and has to notice for itself that the tables are not its own.
         sqlite3_exec(database, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
         sqlite3_close(database);
     },
     OpenMode::existingOnly, PHPhotosErrorCode::libraryDamaged,
     "is damaged: it is not a photo library index"},
};

class LibraryOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(LibraryOpenFailure, GivesAClearErrorAndFindsNothing) {
    const auto& c = GetParam();
    TestSupport::TemporaryDirectory dir;
    const auto library = dir.path() / "Library";
    c.prepare(library);
    // Compared again after the open, so a refused library gains and loses no files, even in
    // createIfMissing mode.
    const auto before = dir.listing();
    const auto opened = PhotoLibraryStore::open(library, c.mode);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().domain, Photos::PHPhotosErrorDomain);
    EXPECT_EQ(opened.error().code, static_cast<long>(c.code));
    EXPECT_NE(opened.error().localizedDescription.find(c.says), std::string::npos)
        << opened.error().localizedDescription;
    EXPECT_NE(opened.error().localizedDescription.find(library.string()), std::string::npos);
    EXPECT_EQ(dir.listing(), before);

    // The platform's calls have no error to give: nothing found, no status.
    Foundation::ServiceOverride<PHPhotoLibrary> shared(
        PHPhotoLibrary::libraryWithDirectory(library));
    EXPECT_EQ(PHAsset::fetchAssetsWithOptions(nullptr)->count(), 0u);
    EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              PHAuthorizationStatus::notDetermined);
    // The instance method returns the error that the static calls above swallow, and it must be
    // the same one that opening gave.
    const auto fetched = PHPhotoLibrary::sharedPhotoLibrary()->fetchAssets(nullptr);
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error().code, static_cast<long>(c.code));
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Libraries, LibraryOpenFailure, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The same shared library object answers before and after the folder is created, so it must not
// remember that the first look found nothing.
TEST(PhotoLibrary, ALibraryCreatedAfterTheFirstLookIsFound) {
    TestSupport::TemporaryDirectory dir;
    Foundation::ServiceOverride<PHPhotoLibrary> shared(
        PHPhotoLibrary::libraryWithDirectory(dir / "Library"));
    EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              PHAuthorizationStatus::notDetermined);
    const auto created = PhotoLibraryStore::open(dir / "Library", OpenMode::createIfMissing);
    ASSERT_TRUE(created.ok());
    ASSERT_TRUE(
        created.value()
            ->setAuthorizationStatus(PHAccessLevel::readWrite, PHAuthorizationStatus::denied)
            .ok());
    // No new override is installed in between; the status written through the separate store has
    // to show up by itself.
    EXPECT_EQ(PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              PHAuthorizationStatus::denied);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Library/originals"));
}

// The two variables are passed in as arguments, so the process's environment does not affect the
// result. An unset, empty or relative xdg falls back to the folder under home, and with neither
// there is no directory.
TEST(PhotoLibrary, DefaultDirectoryFollowsXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/morvi/PhotoLibrary"},
        {nullptr, "/home/u", "/home/u/.local/share/morvi/PhotoLibrary"},
        {"", "/home/u", "/home/u/.local/share/morvi/PhotoLibrary"},
        {"relative/dir", "/home/u", "/home/u/.local/share/morvi/PhotoLibrary"},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto directory = PhotoLibraryStore::defaultDirectory(c.xdg, c.home);
        // The path becomes an optional string so that a missing directory compares with nullopt.
        EXPECT_EQ(directory ? std::optional<std::string>(directory->string()) : std::nullopt,
                  c.expected)
            << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
