/*
 * Keeps a photo library's index in one SQLite file beside a folder of originals, and answers
 * fetches, access checks and changes from it. A store comes out of open, which creates the index
 * or checks an existing one before the connection is handed over. Calls that touch the connection
 * then hold m_mutex from preparing a statement until its last step, because the connection has no
 * lock of its own. Changes to several rows run in a transaction that rolls back on an early
 * return. SQLite failures go through sqliteError, which separates a damaged file from other
 * trouble.
 */
#include "SQLiteStatement.h"
#include "SQLiteTransaction.h"

#include <Foundation/CharacterSet.h>
#include <Foundation/XDGDirectories.h>
#include <Photos/PHPhotosError.h>
#include <Photos/PhotoLibraryStore.h>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace Photos {

using Foundation::NSError;
using Foundation::Result;
using Foundation::Status;

namespace {

// 'MRVP' in the header's application_id tells our index from any other
// SQLite file; user_version is the layout below.
constexpr int kApplicationID = 0x4D525650;
// Must change together with user_version in kSchema, which no assertion ties to it. With 2 here
// and 1 there, a library just created would be refused the next time it is opened. No step
// upgrades an older layout.
constexpr int kSchemaVersion = 1;

// Runs once, inside the creating transaction. The CHECK and the INSERT give library exactly one
// row, with id 1, which the authorization methods read and update but never add. The UNIQUE on
// localIdentifier is what lets insertAssets recognise a duplicate.
constexpr const char* kSchema = R"sql(
CREATE TABLE library(
    id INTEGER PRIMARY KEY CHECK (id = 1),
    readWriteStatus INTEGER NOT NULL DEFAULT 0,
    addOnlyStatus INTEGER NOT NULL DEFAULT 0
);
INSERT INTO library(id) VALUES (1);
CREATE TABLE assets(
    id INTEGER PRIMARY KEY,
    localIdentifier TEXT NOT NULL UNIQUE,
    creationDate REAL,
    mediaType INTEGER NOT NULL,
    pixelWidth INTEGER NOT NULL,
    pixelHeight INTEGER NOT NULL,
    fileName TEXT NOT NULL,
    cloudOnly INTEGER NOT NULL DEFAULT 0,
    selected INTEGER NOT NULL DEFAULT 0
);
-- The widget asks for one day of one year at a time: a range scan on this
-- index, already in date order.
CREATE INDEX assets_by_creationDate ON assets(creationDate);
PRAGMA application_id = 1297241680;
PRAGMA user_version = 1;
)sql";

static_assert(kApplicationID == 1297241680, "the schema text repeats the application id");

// Call it before anything else runs on the connection, since sqlite3_errmsg describes the latest
// call only. Without a connection the text comes from the code alone.
NSError sqliteError(sqlite3* database, int code, const std::filesystem::path& index,
                    const std::string& doing) {
    const std::string message = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    // Extended codes keep the primary code in their low byte. SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT, so each variety of corruption is reported as damage.
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return makePhotosError(PHPhotosErrorCode::libraryDamaged, "The photo library index at " +
                                                                      index.string() +
                                                                      " is damaged: " + message);
    return makePhotosError(PHPhotosErrorCode::internalError, "Cannot " + doing +
                                                                 " the photo library index at " +
                                                                 index.string() + ": " + message);
}

// sqlite3_exec runs each statement of the text in turn and stops at the first failure. kSchema
// needs that, as a SQLiteStatement prepares only the first statement of its text.
int execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// Returns the first column of the first row and sets code to SQLITE_OK. With no value, code keeps
// what step returned, including a failure to prepare, so the caller can report it.
std::optional<int> pragmaValue(sqlite3* database, const char* sql, int& code) {
    SQLiteStatement statement(database, sql);
    code = statement.step();
    if (code != SQLITE_ROW)
        return std::nullopt;
    code = SQLITE_OK;
    return sqlite3_column_int(statement.get(), 0);
}

// Reads columns by position, so the query must select localIdentifier, creationDate, mediaType,
// pixelWidth, pixelHeight, fileName, cloudOnly and selected in that order. The statement must be
// standing on a row.
AssetRecord recordFromRow(sqlite3_stmt* row) {
    AssetRecord record;
    const auto text = [row](int column) {
        const auto* bytes = sqlite3_column_text(row, column);
        // The explicit length keeps any zero byte inside the text. A NULL column yields a null
        // pointer and length 0, hence an empty string.
        return std::string(bytes ? reinterpret_cast<const char*>(bytes) : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    };
    record.localIdentifier = text(0);
    // sqlite3_column_double turns NULL into 0.0, which would pass for the reference date itself;
    // the type check keeps an undated asset undated.
    if (sqlite3_column_type(row, 1) != SQLITE_NULL)
        record.creationDate =
            Foundation::Date::withTimeIntervalSinceReferenceDate(sqlite3_column_double(row, 1));
    record.mediaType = static_cast<PHAssetMediaType>(sqlite3_column_int64(row, 2));
    record.pixelWidth = static_cast<long>(sqlite3_column_int64(row, 3));
    record.pixelHeight = static_cast<long>(sqlite3_column_int64(row, 4));
    record.fileName = text(5);
    record.cloudOnly = sqlite3_column_int(row, 6) != 0;
    record.selected = sqlite3_column_int(row, 7) != 0;
    return record;
}

// An enum can hold a number outside its named values through a cast. This range keeps such a
// number, 5 or -1 for instance, from being stored.
bool isKnownStatus(PHAuthorizationStatus status) {
    const auto value = static_cast<long>(status);
    return value >= 0 && value <= 4;
}

} // namespace

std::optional<std::filesystem::path> PhotoLibraryStore::defaultDirectory(const char* xdgDataHome,
                                                                         const char* home) {
    const auto dataHome = Foundation::dataHomeDirectory(xdgDataHome, home);
    if (!dataHome)
        return std::nullopt;
    return std::filesystem::path(*dataHome) / "morvi" / "PhotoLibrary";
}

// An existing index is opened and checked whatever the mode. Without one, a folder that holds
// anything is refused in either case, so a library is never started among foreign files; an absent
// or empty folder becomes a new library unless the mode is existingOnly.
Result<std::shared_ptr<PhotoLibraryStore>>
PhotoLibraryStore::open(const std::filesystem::path& directory, OpenMode mode) {
    const auto index = directory / "index.sqlite";
    std::error_code error;
    const bool folderExists = std::filesystem::is_directory(directory, error);
    const bool indexExists = std::filesystem::exists(index, error);
    bool create = false;
    if (!indexExists) {
        const bool folderEmpty = !folderExists || std::filesystem::is_empty(directory, error);
        if (folderExists && !folderEmpty)
            return makePhotosError(PHPhotosErrorCode::libraryMissing,
                                   "The folder " + directory.string() +
                                       " holds files but no photo library index");
        if (mode == OpenMode::existingOnly)
            return makePhotosError(PHPhotosErrorCode::libraryMissing,
                                   "There is no photo library at " + directory.string());
        // Creates the library folder along with originals, and must come before the open: SQLite
        // creates a missing file but not its parent folders.
        std::filesystem::create_directories(directory / "originals", error);
        if (error)
            return makePhotosError(PHPhotosErrorCode::internalError,
                                   "Cannot create the photo library folder " + directory.string() +
                                       ": " + error.message());
        create = true;
    }

    // Without SQLITE_OPEN_CREATE, an index that disappears after the check above makes the open
    // fail instead of leaving a new empty database. NOMUTEX turns off SQLite's own locking of the
    // connection, so m_mutex has to keep threads apart.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* opened = nullptr;
    // SQLite hands out a connection even when opening fails (for its message).
    int code = sqlite3_open_v2(index.c_str(), &opened, flags, nullptr);
    // Takes ownership before the code is checked, so a connection from a failed open is closed as
    // well, after its message has been read.
    Connection connection(opened);
    if (code != SQLITE_OK)
        return sqliteError(connection.get(), code, index, "open");
    // insertAssets depends on this: a duplicate identifier then gives SQLITE_CONSTRAINT_UNIQUE
    // (2067) instead of the plain SQLITE_CONSTRAINT (19).
    sqlite3_extended_result_codes(connection.get(), 1);
    // The photo app's command line may be writing while the widget reads.
    sqlite3_busy_timeout(connection.get(), 5000);

    // The journal mode is set before BEGIN because SQLite cannot switch to WAL inside a
    // transaction. The file remembers the mode, so the branch for an existing index does not set
    // it.
    if (create) {
        // WAL lets readers go on while the photo app imports.
        code = execute(connection.get(), "PRAGMA journal_mode=WAL");
        std::optional<NSError> failure;
        if (code != SQLITE_OK) {
            failure = sqliteError(connection.get(), code, index, "create");
        } else {
            SQLiteTransaction transaction(connection.get());
            code = transaction.status();
            if (code == SQLITE_OK)
                code = execute(connection.get(), kSchema);
            // A failed BEGIN or schema leads to rollback, and only a complete schema is committed.
            // If ending the transaction fails, the code becomes SQLITE_ERROR, so a schema that ran
            // but could not be committed still counts as a failure.
            const int ended = code == SQLITE_OK ? transaction.commit() : transaction.rollback();
            code = ended == SQLITE_OK ? code : SQLITE_ERROR;
            // SQLite's message is read while the transaction is still in
            // scope: the rollback of a failed commit would replace it.
            if (code != SQLITE_OK)
                failure = sqliteError(connection.get(), code, index, "create");
        }
        // The error already holds its message as text, so the connection can be closed here,
        // before its file is deleted.
        if (failure) {
            connection.reset();
            // A half-made index would read as a damaged one from now on.
            std::filesystem::remove(index, error);
            return *failure;
        }
    } else {
        // SQLite opens lazily, so this is the first real read of the file: one that is no database
        // fails here with SQLITE_NOTADB, not at the open. An empty file does read, with
        // application id 0, and is turned away by the comparison below.
        const auto applicationID = pragmaValue(connection.get(), "PRAGMA application_id", code);
        if (!applicationID)
            return sqliteError(connection.get(), code, index, "read");
        const auto version = pragmaValue(connection.get(), "PRAGMA user_version", code);
        if (!version)
            return sqliteError(connection.get(), code, index, "read");
        if (*applicationID != kApplicationID)
            return makePhotosError(PHPhotosErrorCode::libraryDamaged,
                                   "The photo library index at " + index.string() +
                                       " is damaged: it is not a photo library index");
        // Compared only after the application id has matched, since another program's user_version
        // says nothing about this layout.
        if (*version != kSchemaVersion)
            return makePhotosError(PHPhotosErrorCode::libraryDamaged,
                                   "The photo library index at " + index.string() +
                                       " has layout version " + std::to_string(*version) +
                                       ", not " + std::to_string(kSchemaVersion));
    }
    return std::make_shared<PhotoLibraryStore>(Passkey{}, directory, std::move(connection));
}

// With sqlite3_close_v2, a connection that still has unfinalised statements stays alive until the
// last of them is finalised, where sqlite3_close would refuse with SQLITE_BUSY.
void PhotoLibraryStore::CloseConnection::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

PhotoLibraryStore::PhotoLibraryStore(Passkey, std::filesystem::path directory, Connection database)
    : m_directory(std::move(directory)), m_database(std::move(database)) {}

// Only joins names: it does not look whether the file exists, and it needs no lock because the
// connection is not touched.
Foundation::URL PhotoLibraryStore::originalFileURL(const AssetRecord& record) const {
    return Foundation::URL::fileURLWithPath((originalsDirectory() / record.fileName).string());
}

// Add-only access is partly derived from read-write access. With readWriteStatus limited and
// addOnlyStatus 0, asking for addOnly gives authorized; the stored 0 is neither returned nor
// changed.
Result<PHAuthorizationStatus> PhotoLibraryStore::authorizationStatus(PHAccessLevel level) {
    std::lock_guard lock(m_mutex);
    SQLiteStatement statement(m_database.get(),
                              "SELECT readWriteStatus, addOnlyStatus FROM library WHERE id = 1");
    const int code = statement.step();
    if (code != SQLITE_ROW) {
        if (code == SQLITE_DONE)
            return makePhotosError(PHPhotosErrorCode::libraryDamaged,
                                   "The photo library index at " + indexPath().string() +
                                       " is damaged: it holds no authorization status");
        return sqliteError(m_database.get(), code, indexPath(), "read");
    }
    const auto readWrite =
        static_cast<PHAuthorizationStatus>(sqlite3_column_int64(statement.get(), 0));
    if (level == PHAccessLevel::readWrite)
        return readWrite;
    // Whoever may read and write may add; a device restriction holds for both.
    if (readWrite == PHAuthorizationStatus::authorized ||
        readWrite == PHAuthorizationStatus::limited)
        return PHAuthorizationStatus::authorized;
    if (readWrite == PHAuthorizationStatus::restricted)
        return PHAuthorizationStatus::restricted;
    // Reached only when the read-write status settles nothing for adding, so the separately stored
    // answer counts.
    return static_cast<PHAuthorizationStatus>(sqlite3_column_int64(statement.get(), 1));
}

Status PhotoLibraryStore::setAuthorizationStatus(PHAccessLevel level,
                                                 PHAuthorizationStatus status) {
    if (!isKnownStatus(status))
        return makePhotosError(PHPhotosErrorCode::invalidParameter,
                               "Unknown authorization status " +
                                   std::to_string(static_cast<long>(status)));
    if (level == PHAccessLevel::addOnly && status == PHAuthorizationStatus::limited)
        return makePhotosError(PHPhotosErrorCode::invalidParameter,
                               "Add-only access cannot be limited");
    // Needed before the SQL is chosen: the conditional below would treat an unknown level as
    // addOnly and write to that column.
    if (level != PHAccessLevel::addOnly && level != PHAccessLevel::readWrite)
        return makePhotosError(PHPhotosErrorCode::invalidParameter,
                               "Unknown access level " + std::to_string(static_cast<long>(level)));
    std::lock_guard lock(m_mutex);
    // One UPDATE is atomic by itself in SQLite, so no explicit transaction is opened.
    SQLiteStatement statement(m_database.get(),
                              level == PHAccessLevel::readWrite
                                  ? "UPDATE library SET readWriteStatus = ? WHERE id = 1"
                                  : "UPDATE library SET addOnlyStatus = ? WHERE id = 1");
    statement.bind(1, static_cast<long long>(status));
    const int code = statement.step();
    if (code != SQLITE_DONE)
        return sqliteError(m_database.get(), code, indexPath(), "write");
    // SQLite counts matched rows even when the new value equals the old, so 0 means the row is
    // gone, not that the status was already set.
    if (sqlite3_changes(m_database.get()) != 1)
        return makePhotosError(PHPhotosErrorCode::libraryDamaged,
                               "The photo library index at " + indexPath().string() +
                                   " is damaged: it holds no authorization status");
    return Status::success();
}

// A query that matches nothing gives an empty vector, not an error. A failure part-way drops the
// records read so far.
Result<std::vector<AssetRecord>> PhotoLibraryStore::fetchRecords(const AssetFetchQuery& query) {
    std::lock_guard lock(m_mutex);
    SQLiteStatement statement(m_database.get(), query.sql());
    // Failures to prepare or bind need no check here: the statement remembers the first one and
    // step returns it, which ends the loop below and reaches the error return.
    statement.bindAll(query.bindings());
    std::vector<AssetRecord> records;
    int code = SQLITE_OK;
    while ((code = statement.step()) == SQLITE_ROW) {
        records.push_back(recordFromRow(statement.get()));
        // Identifiers are made here and are always UTF-8; other bytes are
        // damage, and no platform string could carry them.
        if (!Foundation::isValidUTF8(records.back().localIdentifier))
            return makePhotosError(PHPhotosErrorCode::libraryDamaged,
                                   "The photo library index at " + indexPath().string() +
                                       " is damaged: a local identifier is not UTF-8");
    }
    if (code != SQLITE_DONE)
        return sqliteError(m_database.get(), code, indexPath(), "read");
    return records;
}

// Takes no lock itself; fetchRecords has released it by the time the assets are built from the
// copied records.
Result<std::vector<std::shared_ptr<PHAsset>>>
PhotoLibraryStore::fetchAssets(const AssetFetchQuery& query) {
    auto records = fetchRecords(query);
    if (!records.ok())
        return records.error();
    std::vector<std::shared_ptr<PHAsset>> assets;
    assets.reserve(records.value().size());
    for (auto& record : std::move(records).value()) {
        // Made in a statement of its own because the next line moves record away, and the order in
        // which call arguments are evaluated is not fixed.
        auto url = originalFileURL(record);
        assets.push_back(PHAsset::make(std::move(record), std::move(url)));
    }
    return assets;
}

// Asks SQLite how it would run the query, without running it; the answer shows whether
// assets_by_creationDate is used. Steps are joined by newlines, with none at the end.
Result<std::string> PhotoLibraryStore::queryPlan(const AssetFetchQuery& query) {
    std::lock_guard lock(m_mutex);
    SQLiteStatement statement(m_database.get(), "EXPLAIN QUERY PLAN " + query.sql());
    statement.bindAll(query.bindings());
    std::string plan;
    int code = SQLITE_OK;
    while ((code = statement.step()) == SQLITE_ROW) {
        // Column 3 of EXPLAIN QUERY PLAN is the readable description; the columns before it are
        // numbers.
        const auto* detail = sqlite3_column_text(statement.get(), 3);
        plan += std::string(plan.empty() ? "" : "\n") +
                (detail ? reinterpret_cast<const char*>(detail) : "");
    }
    if (code != SQLITE_DONE)
        return sqliteError(m_database.get(), code, indexPath(), "read");
    return plan;
}

// Adds all the records or none. Inserting A, B, A fails on the third row, and the rollback removes
// the first two. An empty list succeeds and changes nothing.
Status PhotoLibraryStore::insertAssets(const std::vector<AssetRecord>& records) {
    std::lock_guard lock(m_mutex);
    SQLiteTransaction transaction(m_database.get());
    if (transaction.status() != SQLITE_OK)
        return sqliteError(m_database.get(), transaction.status(), indexPath(), "write");
    {
        // Finalised before COMMIT; on a failure, before the rollback.
        SQLiteStatement insert(
            m_database.get(),
            "INSERT INTO assets(localIdentifier, creationDate, mediaType, pixelWidth, "
            "pixelHeight, fileName, cloudOnly, selected) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& record : records) {
            insert.bind(1, record.localIdentifier);
            if (record.creationDate)
                insert.bind(2, record.creationDate->timeIntervalSinceReferenceDate());
            else
                insert.bind(2, nullptr);
            // The casts select the integer alternative of Binding, for the enum and the flags as
            // well as the sizes.
            insert.bind(3, static_cast<long long>(record.mediaType));
            insert.bind(4, static_cast<long long>(record.pixelWidth));
            insert.bind(5, static_cast<long long>(record.pixelHeight));
            insert.bind(6, record.fileName);
            insert.bind(7, static_cast<long long>(record.cloudOnly));
            insert.bind(8, static_cast<long long>(record.selected));
            const int code = insert.step();
            if (code != SQLITE_DONE)
                return code == SQLITE_CONSTRAINT_UNIQUE
                           ? makePhotosError(PHPhotosErrorCode::invalidParameter,
                                             "The photo library already holds an asset " +
                                                 record.localIdentifier)
                           : sqliteError(m_database.get(), code, indexPath(), "write");
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // next record's first bind would fail without this.
            insert.reset();
        }
    }
    // After a failed COMMIT the transaction is still open; its destructor rolls back once the
    // error has been built.
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return sqliteError(m_database.get(), code, indexPath(), "write");
    return Status::success();
}

// Replaces the whole selection. With A and B selected, passing B and C leaves B and C. If C is
// unknown, the rollback also undoes the clearing, so A and B stay selected. An empty list
// deselects everything.
Status PhotoLibraryStore::setSelectedAssets(const std::vector<std::string>& localIdentifiers) {
    std::lock_guard lock(m_mutex);
    SQLiteTransaction transaction(m_database.get());
    if (transaction.status() != SQLITE_OK)
        return sqliteError(m_database.get(), transaction.status(), indexPath(), "write");
    {
        // Finalised before COMMIT; on a failure, before the rollback.
        SQLiteStatement clear(m_database.get(),
                              "UPDATE assets SET selected = 0 WHERE selected <> 0");
        SQLiteStatement select(m_database.get(),
                               "UPDATE assets SET selected = 1 WHERE localIdentifier = ?");
        if (const int code = clear.step(); code != SQLITE_DONE)
            return sqliteError(m_database.get(), code, indexPath(), "write");
        for (const auto& identifier : localIdentifiers) {
            select.bind(1, identifier);
            if (const int code = select.step(); code != SQLITE_DONE)
                return sqliteError(m_database.get(), code, indexPath(), "write");
            // The count covers matched rows, so an identifier listed twice still counts 1 the
            // second time and is accepted; 0 means no such asset.
            if (sqlite3_changes(m_database.get()) == 0)
                return makePhotosError(PHPhotosErrorCode::identifierNotFound,
                                       "The photo library holds no asset " + identifier);
            select.reset();
        }
    }
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return sqliteError(m_database.get(), code, indexPath(), "write");
    return Status::success();
}

} // namespace Photos
