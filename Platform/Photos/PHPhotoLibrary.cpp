/*
 * Opens a photo library's store on first need and answers authorization and fetch queries from it.
 * Both queries go through store(), which keeps the opened store for later calls, and read failures
 * pass through noteReadError, which remembers the first one. Callers that get only a status or an
 * empty result can look at firstReadError to learn that reading failed. m_mutex guards the kept
 * store and the remembered error, not the queries themselves.
 */
#include <Foundation/XDGDirectories.h>
#include <Photos/PHPhotoLibrary.h>
#include <cstdlib>

namespace Photos {

namespace {

std::filesystem::path defaultLibraryDirectory() {
    const auto home = Foundation::homeDirectory();
    // Without a home the library lies nowhere: every fetch finds nothing.
    return PhotoLibraryStore::defaultDirectory(std::getenv("XDG_DATA_HOME"),
                                               home ? home->c_str() : nullptr)
        .value_or(std::filesystem::path());
}

} // namespace

Foundation::ServiceSlot<PHPhotoLibrary>& PHPhotoLibrary::serviceSlot() {
    static Foundation::ServiceSlot<PHPhotoLibrary> slot(
        [] { return libraryWithDirectory(defaultLibraryDirectory()); });
    return slot;
}

std::shared_ptr<PHPhotoLibrary> PHPhotoLibrary::sharedPhotoLibrary() {
    return serviceSlot().current();
}

PHAuthorizationStatus PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel accessLevel) {
    return sharedPhotoLibrary()->authorizationStatus(accessLevel);
}

std::shared_ptr<PHPhotoLibrary>
PHPhotoLibrary::libraryWithDirectory(std::filesystem::path directory) {
    return std::make_shared<PHPhotoLibrary>(Passkey{}, std::move(directory));
}

// Only a successful open is kept. After a failure m_store stays empty, so the next call tries
// again and a library created in the meantime is found.
Foundation::Result<std::shared_ptr<PhotoLibraryStore>> PHPhotoLibrary::store() {
    std::unique_lock lock(m_mutex);
    if (m_store)
        return m_store;
    auto opened = PhotoLibraryStore::open(m_directory, PhotoLibraryStore::OpenMode::existingOnly);
    if (opened.ok())
        m_store = opened.value();
    // noteReadError locks m_mutex itself, so calling it with the lock still held would deadlock.
    lock.unlock();
    if (!opened.ok())
        return noteReadError(opened.error());
    return opened;
}

std::optional<Foundation::NSError> PHPhotoLibrary::firstReadError() const {
    std::lock_guard lock(m_mutex);
    return m_firstReadError;
}

Foundation::NSError PHPhotoLibrary::noteReadError(Foundation::NSError error) {
    std::lock_guard lock(m_mutex);
    // Later errors do not replace the first, but the caller still gets back the error it passed
    // in.
    if (!m_firstReadError)
        m_firstReadError = error;
    return error;
}

// A failed read looks the same as a user who was never asked: both give notDetermined.
PHAuthorizationStatus PHPhotoLibrary::authorizationStatus(PHAccessLevel accessLevel) {
    auto opened = store();
    if (!opened.ok())
        return PHAuthorizationStatus::notDetermined;
    auto status = opened.value()->authorizationStatus(accessLevel);
    if (!status.ok()) {
        (void)noteReadError(status.error());
        return PHAuthorizationStatus::notDetermined;
    }
    return status.value();
}

Foundation::Result<std::vector<std::shared_ptr<PHAsset>>>
PHPhotoLibrary::fetchAssets(const PHFetchOptions* options) {
    auto opened = store();
    if (!opened.ok())
        return opened.error();
    const auto& library = opened.value();
    const auto status = library->authorizationStatus(PHAccessLevel::readWrite);
    if (!status.ok())
        return noteReadError(status.error());
    const bool limited = status.value() == PHAuthorizationStatus::limited;
    // Options are checked whatever the access, so that a wrong key shows up
    // before the user has granted anything.
    auto query = AssetFetchQuery::compile(options, limited);
    // Returned without noteReadError, since a bad option says nothing about the library's
    // readability.
    if (!query.ok())
        return query.error();
    // Without access the result is an empty list, not an error.
    if (status.value() != PHAuthorizationStatus::authorized && !limited)
        return std::vector<std::shared_ptr<PHAsset>>{};
    auto assets = library->fetchAssets(query.value());
    if (!assets.ok())
        return noteReadError(assets.error());
    return assets;
}

} // namespace Photos
