#pragma once
// The photo library a process sees. PHPhotoLibrary::sharedPhotoLibrary() is
// the installed one: by default the library in the default folder
// (PhotoLibraryStore::defaultDirectory of the environment); a host or a test
// installs another with ServiceOverride<PHPhotoLibrary>.
//
// The index is opened on first use and kept open; while it cannot be opened
// (no library yet, a damaged index) each call tries again, so a library that
// the photo app creates later is found. Every method may be called from any
// thread. The status is read afresh on every call: the photo app may change
// it from another process.
//
// The platform's status and fetch have no way to say that the index could
// not be read: the status then reads notDetermined and the fetch finds
// nothing, which a widget would show as a request for access or as no
// memories. So the library keeps the first such read error it met; a host
// that makes one library for each request asks for it afterwards and reports
// the request as failed instead of showing what those answers would draw.

#include <Foundation/Result.h>
#include <Foundation/ServiceOverride.h>
#include <Photos/PHAccessLevel.h>
#include <Photos/PHAsset.h>
#include <Photos/PHAuthorizationStatus.h>
#include <Photos/PHFetchOptions.h>
#include <Photos/PhotoLibraryStore.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Photos {

class PHPhotoLibrary {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<PHPhotoLibrary> sharedPhotoLibrary();
    static Foundation::ServiceSlot<PHPhotoLibrary>& serviceSlot();

    // The status of the shared library for that level; notDetermined while
    // its index cannot be read (the read error is kept: firstReadError).
    static PHAuthorizationStatus authorizationStatusForAccessLevel(PHAccessLevel accessLevel);

    // The library kept in directory; nothing is opened or created yet.
    static std::shared_ptr<PHPhotoLibrary> libraryWithDirectory(std::filesystem::path directory);
    explicit PHPhotoLibrary(Passkey, std::filesystem::path directory)
        : m_directory(std::move(directory)) {}

    const std::filesystem::path& directory() const { return m_directory; }

    PHAuthorizationStatus authorizationStatus(PHAccessLevel accessLevel);
    // The assets options select, as access allows: none without access (not
    // an error), the selected ones under limited access. Fails when the index
    // cannot be read or the options name what the assets do not have.
    Foundation::Result<std::vector<std::shared_ptr<PHAsset>>>
    fetchAssets(const PHFetchOptions* options);

    // The open index, opening it if needed (an existing library only).
    Foundation::Result<std::shared_ptr<PhotoLibraryStore>> store();

    // The first error met opening or reading the index, by store(), the
    // status or a fetch, since this library was made; later ones are not
    // kept. Options that a fetch cannot answer are the caller's mistake, not
    // a read error, and are not kept here.
    std::optional<Foundation::NSError> firstReadError() const;

private:
    // Keeps error unless one was kept before; passes it on.
    Foundation::NSError noteReadError(Foundation::NSError error);

    std::filesystem::path m_directory;
    mutable std::mutex m_mutex;
    std::shared_ptr<PhotoLibraryStore> m_store;
    std::optional<Foundation::NSError> m_firstReadError;
};

} // namespace Photos
