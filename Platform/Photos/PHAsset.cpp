#include <Photos/PHAsset.h>
#include <Photos/PHPhotoLibrary.h>

namespace Photos {

std::shared_ptr<PHAsset> PHAsset::make(AssetRecord record, Foundation::URL originalFileURL) {
    return std::make_shared<PHAsset>(Passkey{}, std::move(record), std::move(originalFileURL));
}

std::shared_ptr<PHFetchResult<PHAsset>>
PHAsset::fetchAssetsWithOptions(const std::shared_ptr<PHFetchOptions>& options) {
    // The platform's fetch has no error to give: a library that cannot be
    // read, or options it cannot answer, find nothing.
    auto assets = PHPhotoLibrary::sharedPhotoLibrary()->fetchAssets(options.get());
    return PHFetchResult<PHAsset>::make(
        std::move(assets).optional().value_or(std::vector<std::shared_ptr<PHAsset>>{}));
}

} // namespace Photos
