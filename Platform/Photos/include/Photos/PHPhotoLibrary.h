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
    // its index cannot be read.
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

private:
    std::filesystem::path m_directory;
    std::mutex m_mutex;
    std::shared_ptr<PhotoLibraryStore> m_store;
};

} // namespace Photos
