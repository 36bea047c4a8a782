// MorviWidgetsExtension against libraries that are not in good shape: an index
// that is damaged or held locked by another process, originals that are gone
// or cut short, and a photo whose EXIF date is nonsense. The host must answer
// every time, with its one-line error and status 2 when the index cannot be
// read at all, and never crash or hang.

#include "ImageFixtures.h"
#include "ProcessRunner.h"
#include "TemporaryDirectory.h"

#include <UIKit/UIImage.h>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

using nlohmann::json;
using TestSupport::ProcessOutput;
using TestSupport::runProcess;

namespace {

const std::string kWidgets = WIDGETS_EXTENSION_PATH;
const std::string kPhotoLibrary = PHOTOLIBRARY_PATH;
const std::string kNow = "2026-06-12T09:41:00+03:00";

class WidgetDamageTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory scratch;
    std::string library = (scratch / "library").string();
    std::string index = library + "/index.sqlite";
    std::map<std::string, std::string> environment{
        {"TZ", "Europe/Moscow"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};

    ProcessOutput request(const std::string& command) {
        return runProcess(
            kWidgets, {command, "--kind", "MemoriesWidget", "--library", library, "--now", kNow},
            {}, environment);
    }
    ProcessOutput timeline() { return request("timeline"); }
    ProcessOutput photos(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--library", library});
        return runProcess(kPhotoLibrary, arguments, {}, environment);
    }
    std::string photo(const std::string& name) {
        const int width = 1200, height = 900;
        const auto jpeg = UIKit::UIImageJPEGRepresentation(
            UIKit::UIImage::imageWithPixels(width, height,
                                            std::vector<std::uint8_t>(width * height * 4, 140)),
            0.9);
        return scratch.write(name, std::string(jpeg->view())).string();
    }
    // A library with one photo of this day two years ago, readable by the widget.
    void makeLibrary(int photosToImport = 1) {
        for (int i = 0; i < photosToImport; ++i)
            ASSERT_EQ(
                photos({"import", "--date", "2024-06-12T1" + std::to_string(i) + ":00:00+03:00",
                        photo("p" + std::to_string(i) + ".jpg")})
                    .status,
                0);
        ASSERT_EQ(photos({"authorize", "authorized"}).status, 0);
    }
    static void expectOneLineError(const ProcessOutput& run, const std::string& start) {
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(start)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.ends_with("\n"));
    }
    std::vector<std::string> originals() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(library + "/originals"))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Flips the low bit of the first byte of the page on which the object named
// name (a table or an index of the index file) has its root: a b-tree page
// type that SQLite does not know, as a bad sector or a stray write leaves it.
void flipRootPage(const std::string& path, const std::string& name) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    const std::string sql =
        "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
        "WHERE name = '" +
        name + "'";
    ASSERT_EQ(sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << name;
    const auto root = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
    const auto pageSize = static_cast<std::size_t>(sqlite3_column_int64(statement, 1));
    sqlite3_finalize(statement);
    sqlite3_close(database);
    ASSERT_GT(root, 1u) << "page 1 starts with the file header";
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const auto offset = static_cast<std::streamoff>((root - 1) * pageSize);
    file.seekg(offset);
    char type = 0;
    file.get(type);
    ASSERT_TRUE(type == 0x0d || type == 0x0a)
        << name << " fits on one leaf page, of a table or of an index";
    file.seekp(offset);
    file.put(static_cast<char>(type ^ 0x01));
}

// Flips one bit of the first letter of the schema text `create` stands at.
void flipSchemaText(const std::string& path, const std::string& create) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = bytes.find(create);
    ASSERT_NE(at, std::string::npos) << create;
    ASSERT_EQ(bytes.find(create, at + 1), std::string::npos) << create;
    overwrite(path, at, std::string(1, static_cast<char>(bytes[at] ^ 0x04))); // C becomes G
}

} // namespace

// Whatever part of the index cannot be read, and whether the request is a
// snapshot or a timeline, the host answers with the library's own error, not
// with an entry that asks for access or says there are no memories.
TEST_F(WidgetDamageTest, AnIndexThatCannotBeReadGetsOneLineAndStatusTwo) {
    struct Case {
        const char* name;
        std::function<void(const std::string& index)> damage;
        std::string detail; // what follows "is damaged: "
    } cases[] = {
        {"header zeroed",
         [](const std::string& path) { overwrite(path, 0, std::string(100, '\0')); },
         "file is not a database"},
        {"cut to nothing", [](const std::string& path) { std::filesystem::resize_file(path, 0); },
         "it is not a photo library index"},
        {"cut inside the first page",
         [](const std::string& path) { std::filesystem::resize_file(path, 50); },
         "it is not a photo library index"},
        {"text in place of it",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::ofstream(path) << std::string(8192, 'x');
         },
         "file is not a database"},
        // The header still reads well: the index opens, and the first query
        // meets the damage.
        {"a bit flipped in the schema text",
         [](const std::string& path) { flipSchemaText(path, "CREATE TABLE assets("); },
         "malformed database schema (assets)"},
        {"the page of the access status",
         [](const std::string& path) { flipRootPage(path, "library"); },
         "database disk image is malformed"},
        {"the page of the assets", [](const std::string& path) { flipRootPage(path, "assets"); },
         "database disk image is malformed"},
        {"the page of the date index",
         [](const std::string& path) { flipRootPage(path, "assets_by_creationDate"); },
         "database disk image is malformed"},
        // The first byte of the identifier written in place of a letter:
        // text that no string of the platform can hold.
        {"an identifier that is not UTF-8",
         [](const std::string& path) {
             sqlite3* database = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
             EXPECT_EQ(
                 sqlite3_exec(database,
                              "UPDATE assets SET localIdentifier = "
                              "CAST(X'FF' || substr(CAST(localIdentifier AS BLOB), 2) AS TEXT)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(database);
         },
         "a local identifier is not UTF-8"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"snapshot", "timeline"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            std::filesystem::remove_all(library);
            makeLibrary();
            // Fold the write-ahead log in, so that the damage is not undone by it.
            ASSERT_EQ(photos({"list"}).status, 0);
            std::filesystem::remove(index + "-wal");
            std::filesystem::remove(index + "-shm");
            c.damage(index);
            const ProcessOutput run = request(command);
            expectOneLineError(run, "MorviWidgetsExtension: cannot read the photo library at " +
                                        library + ": The photo library index at " + index +
                                        " is damaged: " + c.detail);
        }
    }
}

TEST_F(WidgetDamageTest, AnIndexLockedByAnotherProcessNeitherHangsNorCrashes) {
    makeLibrary();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(index.c_str(), &other), SQLITE_OK);
    // A writer's transaction: in the index's write-ahead mode, readers go on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE library SET addOnlyStatus = 0", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ProcessOutput run = timeline();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["entries"].size(), 1u);
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    // A process that takes the whole file for itself shuts readers out: the
    // widget gives up after its busy timeout with one line, not for ever.
    ASSERT_EQ(
        sqlite3_exec(
            other,
            "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE library SET addOnlyStatus = 0",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto started = std::chrono::steady_clock::now();
    run = timeline();
    const auto waited = std::chrono::steady_clock::now() - started;
    expectOneLineError(run, "MorviWidgetsExtension: cannot read the photo library at " + library);
    EXPECT_NE(run.err.find("locked"), std::string::npos) << run.err;
    EXPECT_LT(waited, std::chrono::seconds(10));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(WidgetDamageTest, AnOriginalThatIsGoneOrCutShortGivesAnEntryWithoutImage) {
    makeLibrary(3);
    const auto files = originals();
    ASSERT_EQ(files.size(), 3u);
    std::filesystem::remove(files[0]);
    std::filesystem::resize_file(files[1], std::filesystem::file_size(files[1]) / 3);
    const ProcessOutput run = timeline();
    ASSERT_EQ(run.status, 0) << run.err;
    const json entries = json::parse(run.out)["entries"];
    ASSERT_EQ(entries.size(), 3u) << "every photo keeps its entry";
    int withImage = 0;
    for (const auto& entry : entries) {
        EXPECT_TRUE(entry["localId"].is_string());
        withImage += entry["image"].is_null() ? 0 : 1;
    }
    EXPECT_EQ(withImage, 1) << "only the intact original gives an image";
}

TEST_F(WidgetDamageTest, APhotoWithANonsenseExifDateIsDatedByItsFileTime) {
    // Cameras without a clock write zeros; the importer then takes the file's
    // time, which here is this day two years ago.
    const std::string path = (scratch / "zeros.jpg").string();
    for (const char* bogus :
         {"0000:00:00 00:00:00", "2019:13:45 99:00:00", "    :  :     :  :  "}) {
        SCOPED_TRACE(bogus);
        std::filesystem::remove_all(library);
        PhotosTesting::writeJPEG(
            path, 64, 48, [](int x, int y) { return PhotosTesting::quadrants(x, y, 64, 48); },
            {{}, bogus, {}});
        ASSERT_EQ(std::system(("touch -d '2024-06-12T12:00:00+03:00' '" + path + "'").c_str()), 0);
        ASSERT_EQ(photos({"import", path}).status, 0);
        ASSERT_EQ(photos({"authorize", "authorized"}).status, 0);
        const ProcessOutput listed = photos({"list"});
        EXPECT_NE(listed.out.find("2024-06-12"), std::string::npos) << listed.out;
        const ProcessOutput run = timeline();
        ASSERT_EQ(run.status, 0) << run.err;
        const json entries = json::parse(run.out)["entries"];
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]["yearsAgo"], 2);
    }
}
