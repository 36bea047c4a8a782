#pragma once
// A photo or video of the library, as a fetch found it: an immutable
// snapshot of its index row, safe to share between threads. The class method
// fetches from the shared library; without access it finds nothing.

#include <Foundation/Date.h>
#include <Foundation/URL.h>
#include <Photos/AssetRecord.h>
#include <Photos/PHAssetMediaType.h>
#include <Photos/PHFetchOptions.h>
#include <Photos/PHFetchResult.h>
#include <memory>
#include <optional>
#include <string>

namespace Photos {

class PHAsset {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // An asset for an index row whose original lies at originalFileURL.
    static std::shared_ptr<PHAsset> make(AssetRecord record, Foundation::URL originalFileURL);
    PHAsset(Passkey, AssetRecord record, Foundation::URL originalFileURL)
        : m_record(std::move(record)), m_originalFileURL(std::move(originalFileURL)) {}

    // The assets of the shared library (PHPhotoLibrary::sharedPhotoLibrary())
    // that options select, in its order. Empty without access, with limited
    // access only the selected ones, and empty when the options name a key
    // the assets do not have or the library cannot be read (the library
    // keeps that error: PHPhotoLibrary::firstReadError); the calling thread
    // waits for the query.
    static std::shared_ptr<PHFetchResult<PHAsset>>
    fetchAssetsWithOptions(const std::shared_ptr<PHFetchOptions>& options);

    const std::string& localIdentifier() const { return m_record.localIdentifier; }
    std::optional<Foundation::Date> creationDate() const { return m_record.creationDate; }
    PHAssetMediaType mediaType() const { return m_record.mediaType; }
    long pixelWidth() const { return m_record.pixelWidth; }
    long pixelHeight() const { return m_record.pixelHeight; }

    // The library's own bookkeeping, read by the image manager.
    const AssetRecord& record() const { return m_record; }
    const Foundation::URL& originalFileURL() const { return m_originalFileURL; }
    bool isCloudOnly() const { return m_record.cloudOnly; }

private:
    AssetRecord m_record;
    Foundation::URL m_originalFileURL;
};

} // namespace Photos
