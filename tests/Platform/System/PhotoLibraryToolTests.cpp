// The photolibrary command end to end, through the function behind main().

#include "ImageFixtures.h"
#include "PhotoLibraryTool.h"
#include "TemporaryDirectory.h"

#include <Foundation/Calendar.h>
#include <Foundation/GregorianCalendar.h>
#include <Foundation/ISO8601.h>
#include <Foundation/ServiceOverride.h>
#include <Photos/PHAsset.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PhotoLibraryStore.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>

using Photos::PHAccessLevel;
using Photos::PHAuthorizationStatus;
using Photos::PhotoLibraryStore;
using System::PhotoLibraryTool;
using TestSupport::TemporaryDirectory;

namespace {

// What one run leaves behind, with the two streams kept apart so that tests can tell output from
// complaints.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Every test gets a fresh directory with its library below it. Commands run in this process
// through run() or ok(), while records() and originals() look past the command at the index and
// the copied files, so a test does not depend on the command's own report.
class PhotoLibraryToolTest : public ::testing::Test {
protected:
    // Only the path: nothing is created here, and a test that wants a library must first run a
    // command that makes one.
    std::filesystem::path library() const { return dir / "Library"; }

    Outcome run(std::vector<std::string> arguments, bool withLibrary = true) const {
        // The option goes in front because global options precede the command: {"list"} becomes
        // {"--library", "<dir>/Library", "list"}.
        if (withLibrary)
            arguments.insert(arguments.begin(), {"--library", library().string()});
        std::ostringstream out, err;
        const int status = PhotoLibraryTool::run(arguments, environment, out, err);
        return {status, out.str(), err.str()};
    }

    // Runs a command that must succeed; its output lines.
    std::vector<std::string> ok(std::vector<std::string> arguments) const {
        const auto result = run(std::move(arguments));
        // These are EXPECTs because ASSERT cannot be used in a function that returns a value. The
        // caller goes on after a failure, so check the size of the result before indexing where a
        // run may print nothing.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        std::vector<std::string> lines;
        std::istringstream in(result.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Writes a JPEG into the test's directory and returns its path, ready to be an argument. The
    // same name written twice would be the same file, so names within a test differ.
    std::string photo(const std::string& name, PhotosTesting::Exif exif = {}, int width = 64,
                      int height = 48) const {
        const auto path = dir / name;
        PhotosTesting::writeJPEG(
            path, width, height,
            [&](int x, int y) { return PhotosTesting::quadrants(x, y, width, height); }, exif);
        return path.string();
    }

    std::vector<Photos::AssetRecord> records() const {
        const auto store =
            PhotoLibraryStore::open(library(), PhotoLibraryStore::OpenMode::existingOnly);
        EXPECT_TRUE(store.ok());
        // Asking a failed result for its value is avoided by returning no rows, which then fails
        // the caller's check on the count.
        if (!store.ok())
            return {};
        return store.value()
            ->fetchRecords(Photos::AssetFetchQuery::compile(nullptr, false).value())
            .value();
    }

    std::string originals() const {
        std::error_code error;
        std::string names;
        // With the error_code overload a missing folder gives an empty range instead of an
        // exception, so a library that never copied anything yields "".
        for (const auto& entry :
             std::filesystem::directory_iterator(library() / "originals", error))
            names += entry.path().filename().string() + " ";
        return names;
    }

    TemporaryDirectory dir;
    // No XDG data home and a home that does not exist, so that a run without --library cannot land
    // in the real library of whoever runs the tests.
    PhotoLibraryTool::Environment environment{std::nullopt, std::string("/nonexistent-home")};
};

TEST_F(PhotoLibraryToolTest, ImportCopiesTheFilesAndPrintsFreshIdentifiers) {
    const auto a = photo("a.jpg");
    const auto b = dir / "clip.jpg"; // the name says JPEG, the content a movie
    PhotosTesting::writeMP4(b, 1920, 1080);
    const auto imported = ok({"import", a, b.string()});
    ASSERT_EQ(imported.size(), 2u);
    // A random (version 4) UUID in upper case: the third group starts with 4 and the fourth with
    // 8, 9, A or B. The suffix after it is fixed.
    const std::regex identifier(
        "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}/L0/001");
    for (const auto& id : imported)
        EXPECT_TRUE(std::regex_match(id, identifier)) << id;
    EXPECT_NE(imported[0], imported[1]);

    const auto rows = records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].localIdentifier, imported[0]);
    EXPECT_EQ(rows[0].mediaType, Photos::PHAssetMediaType::image);
    EXPECT_EQ(rows[0].pixelWidth, 64);
    EXPECT_EQ(rows[0].pixelHeight, 48);
    EXPECT_EQ(rows[1].mediaType, Photos::PHAssetMediaType::video);
    EXPECT_EQ(rows[1].pixelWidth, 1920);
    EXPECT_EQ(rows[1].pixelHeight, 1080);
    for (const auto& row : rows) {
        EXPECT_FALSE(row.cloudOnly);
        // 36 is the length of a UUID, 32 digits and four hyphens, so the original is named after
        // its asset and not after the imported file.
        EXPECT_EQ(row.fileName.substr(0, 36), row.localIdentifier.substr(0, 36));
        const auto copy = library() / "originals" / row.fileName;
        // The original must be the source byte for byte, not a re-encoded picture.
        EXPECT_EQ(TemporaryDirectory::read(copy),
                  TemporaryDirectory::read(row.mediaType == Photos::PHAssetMediaType::image
                                               ? std::filesystem::path(a)
                                               : b));
    }
}

TEST_F(PhotoLibraryToolTest, CreationDateComesFromTheFlagThenExifThenTheFileTime) {
    // Wall-clock EXIF times without an offset are read in the calendar's zone.
    Foundation::ServiceOverride<Foundation::Calendar> tokyo(
        Foundation::GregorianCalendar::make(*Foundation::TimeZone::withIdentifier("Asia/Tokyo")));
    const auto plain = photo("plain.jpg");
    // The first entry is the access time and the second the modification time. 1500000000 seconds
    // and 250000000 nanoseconds are 2017-07-14T02:40:00.250Z, the date expected for the plain
    // photo below.
    timespec times[2] = {{1500000000, 250000000}, {1500000000, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, plain.c_str(), times, 0), 0);
    struct Case {
        std::vector<std::string> arguments;
        // Null where the date is the moment the file was written and so cannot be spelled out in
        // advance.
        const char* listed;
    };
    // The braces after a file name give orientation, date and offset. 18:30:05 at +03:00 is
    // 15:30:05Z; without an offset it is Tokyo time, nine hours ahead, hence 09:30:05Z. The
    // flagged photo has an EXIF date too, but the flag wins: 04:05:06 at -01:00 is 05:05:06Z. All
    // the photos are written while this table is built, before the first import.
    const Case cases[] = {
        {{"import", photo("offset.jpg", {{}, "2019:06:12 18:30:05", "+03:00"})},
         "2019-06-12T15:30:05Z"},
        {{"import", photo("local.jpg", {{}, "2019:06:12 18:30:05", {}})}, "2019-06-12T09:30:05Z"},
        // An offset that is not "+HH:MM" leaves the wall clock, read as local.
        {{"import", photo("odd-offset.jpg", {{}, "2025:06:15 23:30:00", "+5:00"})},
         "2025-06-15T14:30:00Z"},
        {{"import", photo("word-offset.jpg", {{}, "2025:06:15 23:30:00", "local"})},
         "2025-06-15T14:30:00Z"},
        {{"import", "--date", "2001-02-03T04:05:06-01:00",
          photo("flagged.jpg", {{}, "2019:06:12 18:30:05", "+03:00"})},
         "2001-02-03T05:05:06Z"},
        {{"import", plain}, "2017-07-14T02:40:00.250Z"},
        {{"import", photo("bad-exif.jpg", {{}, "2019:13:45 99:00:00", {}})},
         nullptr}, // falls back on the file time
    };
    for (const auto& c : cases) {
        const auto imported = ok(c.arguments);
        ASSERT_EQ(imported.size(), 1u);
        const auto listing = ok({"list"});
        // The library grows with each case, so the line is found by its identifier and not by
        // position; rfind from 0 matches only at the start.
        const auto line = std::find_if(listing.begin(), listing.end(), [&](const std::string& l) {
            return l.rfind(imported[0], 0) == 0;
        });
        ASSERT_NE(line, listing.end());
        if (c.listed) {
            EXPECT_EQ(*line, imported[0] + "\t" + c.listed + "\timage");
        } else {
            // The date starts one tab after the identifier. 24 characters are the length of a date
            // with milliseconds, as in 2017-07-14T02:40:00.250Z.
            const auto date = Foundation::ISO8601::parse(line->substr(imported[0].size() + 1, 24));
            ASSERT_TRUE(date) << *line;
            // The file was written moments ago; ten minutes leave room for a slow machine.
            EXPECT_LT(std::abs(date->timeIntervalSinceDate(Foundation::Date::now())), 600);
        }
    }
}

TEST_F(PhotoLibraryToolTest, ListShowsEveryAssetInDateOrder) {
    const auto later = ok({"import", "--date", "2022-01-01T00:00:00Z", photo("a.jpg")});
    const auto earlier =
        ok({"import", "--date", "2021-01-01T00:00:00.5Z", "--cloud-only", photo("b.jpg")});
    // The photo imported second comes first because its date is earlier. Half a second prints as
    // .500, while a whole second prints no fraction.
    EXPECT_EQ(ok({"list"}),
              (std::vector<std::string>{earlier[0] + "\t2021-01-01T00:00:00.500Z\timage",
                                        later[0] + "\t2022-01-01T00:00:00Z\timage"}));
    // Unlike the listing, records() returns these rows in the order of import, so the cloud-only
    // photo is at index 1.
    EXPECT_TRUE(records()[1].cloudOnly);
    EXPECT_FALSE(records()[0].cloudOnly);
}

TEST_F(PhotoLibraryToolTest, TurnedPhotosAreSizedUpright) {
    // EXIF orientation 6 means a quarter turn, so pixels stored as 64 by 48 are seen as 48 by 64.
    ok({"import", photo("turned.jpg", {6, {}, {}}, 64, 48)});
    const auto rows = records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pixelWidth, 48);
    EXPECT_EQ(rows[0].pixelHeight, 64);
}

TEST_F(PhotoLibraryToolTest, AuthorizeSetsAndPrintsTheStatusOfEachLevel) {
    struct Case {
        std::vector<std::string> set;
        const char* readWrite;
        const char* addOnly;
    };
    // The cases build on each other in one library, so their order matters. Without --access-level
    // a status goes to readWrite. The second case sets addOnly alone and leaves readWrite denied.
    // Restricting readWrite makes addOnly report restricted as well, yet its own value survives:
    // after the last case it reads authorized again.
    const Case cases[] = {
        {{"authorize", "denied"}, "denied", "notDetermined"},
        {{"authorize", "--access-level", "addOnly", "authorized"}, "denied", "authorized"},
        {{"authorize", "limited"}, "limited", "authorized"},
        {{"authorize", "--access-level=readWrite", "restricted"}, "restricted", "restricted"},
        {{"authorize", "notDetermined"}, "notDetermined", "authorized"},
    };
    for (const auto& c : cases) {
        // Setting a status prints nothing; the same command without a status prints the current
        // one.
        EXPECT_TRUE(ok(c.set).empty());
        EXPECT_EQ(ok({"authorize"}), std::vector<std::string>{c.readWrite});
        EXPECT_EQ(ok({"authorize", "--access-level", "addOnly"}),
                  std::vector<std::string>{c.addOnly});
    }
}

TEST_F(PhotoLibraryToolTest, LimitedAccessShowsTheSelectionToTheWidgetsLibrary) {
    // One --date serves all the files of the command, so the three assets share their date.
    const auto ids = ok({"import", "--date", "2023-06-12T12:00:00Z", photo("a.jpg"), photo("b.jpg"),
                         photo("c.jpg")});
    ASSERT_EQ(ids.size(), 3u);
    ok({"authorize", "limited"});
    // Selected in reverse on purpose: the fetch below must return ids[0] before ids[2], in the
    // library's order and not in that of the selection.
    ok({"select", ids[2], ids[0]});

    // From here on the static PHPhotoLibrary and PHAsset calls read the directory the commands
    // write to.
    Foundation::ServiceOverride<Photos::PHPhotoLibrary> shared(
        Photos::PHPhotoLibrary::libraryWithDirectory(library()));
    EXPECT_EQ(Photos::PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite),
              PHAuthorizationStatus::limited);
    std::vector<std::string> seen;
    Photos::PHAsset::fetchAssetsWithOptions(nullptr)->enumerateObjectsUsingBlock(
        [&](const std::shared_ptr<Photos::PHAsset>& asset, std::size_t, bool&) {
            seen.push_back(asset->localIdentifier());
        });
    EXPECT_EQ(seen, (std::vector<std::string>{ids[0], ids[2]}));

    // And the image manager finds the copied original.
    std::shared_ptr<UIKit::UIImage> image;
    auto options = Photos::PHImageRequestOptions::make();
    // A synchronous request runs its handler before it returns, so the image captured by reference
    // can be checked right after the call.
    options->synchronous = true;
    Photos::PHImageManager::defaultManager()->requestImageForAsset(
        Photos::PHAsset::fetchAssetsWithOptions(nullptr)->firstObject(), UIKit::CGSize{800, 800},
        Photos::PHImageContentMode::aspectFill, options,
        [&](std::shared_ptr<UIKit::UIImage> result, const Photos::PHImageResultInfo&) {
            image = result;
        });
    ASSERT_TRUE(image);
    // 800 by 800 was asked for, but the small original comes back at its own size and is not blown
    // up.
    EXPECT_EQ(image->size(), (UIKit::CGSize{64, 48}));

    // Without identifiers the command empties the selection. Access is still limited, so nothing
    // remains visible, and the override sees the change without being set up again.
    ok({"select"});
    EXPECT_EQ(Photos::PHAsset::fetchAssetsWithOptions(nullptr)->count(), 0u);
}

TEST_F(PhotoLibraryToolTest, TheDefaultLibraryFollowsXdgDataHome) {
    // These runs leave out --library, so the path comes from the environment alone: first from the
    // XDG data home, then, with that unset, from .local/share below the home.
    environment.xdgDataHome = (dir / "data").string();
    const auto a = photo("a.jpg");
    std::ostringstream out, err;
    ASSERT_EQ(PhotoLibraryTool::run({"import", a}, environment, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "data/morvi/PhotoLibrary/index.sqlite"));
    environment = {std::nullopt, (dir / "home").string()};
    // Setting a status is enough to create a library, with no import before it. Merely printing
    // the status is not, as a later test shows.
    ASSERT_EQ(PhotoLibraryTool::run({"authorize", "denied"}, environment, out, err), 0)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/morvi/PhotoLibrary/index.sqlite"));
}

// One command line that must be refused, and a part of the message it must give.
struct BadInput {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> arguments; // "{good}" and "{dir}" are filled in
    const char* says;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output;
// otherwise it would dump the struct's bytes.
void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.name;
}

// Where "{good}" stands before a bad file, the good one must not be imported either. The two cases
// ending in "--date" differ by position: before any file it is an option lacking its value, after
// a file it is taken as a file name itself.
const BadInput kBadInputs[] = {
    {"MissingFile",
     {"import", "{good}", "{dir}/missing.jpg"},
     "missing.jpg: No such file or directory"},
    {"TextFile", {"import", "{good}", "{dir}/notes.txt"}, "notes.txt: not an image or a video"},
    {"DamagedImage", {"import", "{dir}/broken.jpg"}, "broken.jpg: not a readable image"},
    {"Folder", {"import", "{dir}"}, "not a regular file"},
    {"MovieOfNestedBoxes",
     {"import", "{good}", "{dir}/nested.mp4"},
     "nested.mp4: not a readable movie"},
    {"NoFiles", {"import"}, "import needs at least one file"},
    {"BadDate",
     {"import", "--date", "12 June 2023", "{good}"},
     "--date 12 June 2023 is not an ISO 8601 date"},
    {"DateWithoutItsValue", {"import", "--date"}, "--date needs a value"},
    {"OptionsComeBeforeTheFiles",
     {"import", "{good}", "--date"},
     "--date: No such file or directory"},
    {"UnknownImportFlag", {"import", "--favourite", "{good}"}, "unknown option --favourite"},
    {"UnknownStatus", {"authorize", "granted"}, "unknown status granted"},
    {"LimitedAddOnly",
     {"authorize", "--access-level", "addOnly", "limited"},
     "add-only access cannot be limited"},
    {"UnknownLevel", {"authorize", "--access-level", "all", "denied"}, "unknown access level all"},
    {"UnknownIdentifier",
     {"select", "0D2A4B0E-0000-4000-8000-000000000000/L0/001"},
     "holds no asset"},
    {"ListArguments", {"list", "extra"}, "list takes no arguments"},
    {"UnknownCommand", {"export"}, "unknown command export"},
    {"UnknownGlobalFlag", {"--verbose", "list"}, "unknown option --verbose"},
};

class PhotoLibraryToolBadInput : public PhotoLibraryToolTest,
                                 public ::testing::WithParamInterface<BadInput> {};

TEST_P(PhotoLibraryToolBadInput, FailsWithOneLineAndLeavesTheLibraryAsItWas) {
    const auto good = photo("good.jpg");
    std::ofstream(dir / "notes.txt") << "shopping list";
    // The length is given because the bytes contain a zero, at which a string built from the bare
    // literal would end. Six escaped bytes and four letters make 10.
    std::ofstream(dir / "broken.jpg", std::ios::binary)
        << std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) + "junk";
    PhotosTesting::writeNestedMP4(dir / "nested.mp4", 100000);
    // Gives the library something to lose: one asset, a status and a selection, all compared again
    // after the refused command.
    const auto first = ok({"import", "--date", "2020-01-01T00:00:00Z", good});
    ok({"authorize", "authorized"});
    ok({"select", first[0]});
    const auto listingBefore = ok({"list"});
    const auto originalsBefore = originals();

    std::vector<std::string> arguments;
    // Taken by value because the placeholder is replaced in it. "{dir}" is five characters long,
    // so "{dir}/notes.txt" keeps "/notes.txt" behind the real path, and "{dir}" alone becomes the
    // folder itself.
    for (auto argument : GetParam().arguments) {
        if (argument == "{good}")
            argument = good;
        else if (argument.rfind("{dir}", 0) == 0)
            argument = dir.path().string() + argument.substr(5);
        arguments.push_back(argument);
    }
    const auto result = run(arguments);
    EXPECT_EQ(result.status, PhotoLibraryTool::kBadInput);
    EXPECT_EQ(result.out, "");
    // Exactly one newline and the prefix at the very start together mean a single line on the
    // error stream.
    EXPECT_EQ(result.err.rfind("photolibrary: ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;

    EXPECT_EQ(ok({"list"}), listingBefore);
    EXPECT_EQ(originals(), originalsBefore);
    EXPECT_EQ(ok({"authorize"}), std::vector<std::string>{"authorized"});
    EXPECT_TRUE(records()[0].selected);
}

INSTANTIATE_TEST_SUITE_P(Commands, PhotoLibraryToolBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that an import is all or nothing when the index fails after the arguments have been
// accepted.
TEST_F(PhotoLibraryToolTest, AFailedCommitTakesTheCopiesBack) {
    ok({"import", photo("first.jpg")});
    const auto before = originals();
    // The index refuses every new row, as a full disk would.
    sqlite3* database = nullptr;
    // A trigger that is not temporary is stored in the database file, so it also applies to the
    // connection the command opens later.
    ASSERT_EQ(sqlite3_open((library() / "index.sqlite").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database,
                           "CREATE TRIGGER refuse BEFORE INSERT ON assets BEGIN SELECT "
                           "RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    const auto result = run({"import", photo("a.jpg"), photo("b.jpg")});
    EXPECT_EQ(result.status, PhotoLibraryTool::kBadInput);
    EXPECT_NE(result.err.find("disk full"), std::string::npos) << result.err;
    // Neither of the two new photos may leave a file behind, while the copy of first.jpg stays.
    EXPECT_EQ(originals(), before);
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(PhotoLibraryToolTest, ReadingCommandsNeedALibraryAndSayWhenItIsDamaged) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    // None of these commands writes when called without a status or identifiers, so none has a
    // reason to create a library.
    const Case missing[] = {
        {{"list"}, "There is no photo library at "},
        {{"select"}, "There is no photo library at "},
        {{"authorize"}, "There is no photo library at "},
    };
    for (const auto& c : missing) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // A failed read must not leave an empty library behind, or the next command would find one.
    EXPECT_FALSE(std::filesystem::exists(library()));

    std::filesystem::create_directories(library());
    // The content has to be there: SQLite takes an empty file for a new database and would not
    // complain, whereas these bytes lack its header.
    std::ofstream(library() / "index.sqlite") << std::string(2048, '?');
    // Commands that write are in the list as well, since they must not replace a damaged index
    // with a new one.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"list"}, {"authorize", "denied"}, {"import", photo("a.jpg")}, {"select"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments[0];
        EXPECT_NE(result.err.find("is damaged: file is not a database"), std::string::npos)
            << result.err;
    }
    // The damaged file stays as it was, and the refused import has copied nothing.
    EXPECT_EQ(TemporaryDirectory::read(library() / "index.sqlite"), std::string(2048, '?'));
    EXPECT_EQ(originals(), "");
}

TEST_F(PhotoLibraryToolTest, HelpGoesToStandardOutput) {
    // False keeps --library out, so that --help is the whole command line.
    const auto result = run({"--help"}, false);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, PhotoLibraryTool::usage());
    EXPECT_EQ(result.err, "");
    // An empty command line is an error, so it gets a status of 2 and a hint on the error stream
    // instead of the usage text.
    const auto none = run({}, false);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "photolibrary: no command given (try --help)\n");
}

} // namespace
