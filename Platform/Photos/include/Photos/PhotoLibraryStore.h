#pragma once
// A photo library on disk: a folder holding an SQLite index ("index.sqlite")
// and the originals ("originals/"). The store is the only code that speaks
// SQL to the index. One store keeps one connection; its methods may be
// called from any thread and run one at a time. Other processes (the photo
// app's command line) may change the index at the same time; every call sees
// the index as it is when it runs.
//
// Every change is one transaction: it happens whole or not at all. Failures
// come back as PHPhotosErrorDomain errors that name the file.

#include <Foundation/Result.h>
#include <Photos/AssetFetchQuery.h>
#include <Photos/AssetRecord.h>
#include <Photos/PHAccessLevel.h>
#include <Photos/PHAsset.h>
#include <Photos/PHAuthorizationStatus.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Photos {

class PhotoLibraryStore {
    struct Passkey {
        explicit Passkey() = default;
    };
    // The one connection, closed when its owner goes.
    struct CloseConnection {
        void operator()(sqlite3* database) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;

public:
    enum class OpenMode {
        existingOnly,    // a missing library is an error (libraryMissing)
        createIfMissing, // a missing or empty folder gets a new, empty library
    };

    // Opens the library in directory. A folder that holds files but no index
    // is not taken for an empty library (its originals would be orphaned):
    // that is libraryMissing whatever the mode. An index that SQLite cannot
    // read, or that is not a photo library index, is libraryDamaged.
    static Foundation::Result<std::shared_ptr<PhotoLibraryStore>>
    open(const std::filesystem::path& directory, OpenMode mode);

    // $XDG_DATA_HOME/morvi/PhotoLibrary; XDG_DATA_HOME that is unset, empty
    // or relative counts as $HOME/.local/share. None without either.
    static std::optional<std::filesystem::path> defaultDirectory(const char* xdgDataHome,
                                                                 const char* home);

    PhotoLibraryStore(Passkey, std::filesystem::path directory, Connection database);
    PhotoLibraryStore(const PhotoLibraryStore&) = delete;
    PhotoLibraryStore& operator=(const PhotoLibraryStore&) = delete;

    const std::filesystem::path& directory() const { return m_directory; }
    std::filesystem::path originalsDirectory() const { return m_directory / "originals"; }
    std::filesystem::path indexPath() const { return m_directory / "index.sqlite"; }

    // Add-only access is implied by read-write access (authorized or limited
    // read-write access lets one add) and restricted with it.
    Foundation::Result<PHAuthorizationStatus> authorizationStatus(PHAccessLevel level);
    // Limited is not a status of add-only access (invalidParameter).
    Foundation::Status setAuthorizationStatus(PHAccessLevel level, PHAuthorizationStatus status);

    // A row whose local identifier is not UTF-8 is damage (libraryDamaged).
    Foundation::Result<std::vector<AssetRecord>> fetchRecords(const AssetFetchQuery& query);
    Foundation::Result<std::vector<std::shared_ptr<PHAsset>>>
    fetchAssets(const AssetFetchQuery& query);
    // What SQLite will do for the query, one step of EXPLAIN QUERY PLAN a line.
    Foundation::Result<std::string> queryPlan(const AssetFetchQuery& query);

    // Adds the records in one transaction; a duplicate identifier or any
    // other failure adds none.
    Foundation::Status insertAssets(const std::vector<AssetRecord>& records);
    // Makes exactly these assets the selection of limited access, in one
    // transaction; an identifier that names no asset (identifierNotFound)
    // changes nothing.
    Foundation::Status setSelectedAssets(const std::vector<std::string>& localIdentifiers);

    Foundation::URL originalFileURL(const AssetRecord& record) const;

private:
    std::filesystem::path m_directory;
    std::mutex m_mutex;
    Connection m_database;
};

} // namespace Photos
