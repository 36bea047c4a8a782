/*
 * Answers image requests by checking the asset, decoding its original and handing the image or an
 * error to the result handler. requestImageForAsset copies the settings into a Request, and answer
 * does the work, either on the calling thread or on the global queue with delivery on the main
 * queue. Queued requests are tracked by ID in m_pending and m_cancelled, both guarded by m_mutex.
 * An ID enters m_pending before its work is queued and leaves both sets in finish, just before the
 * handler runs.
 */
#include "JPEGDecoder.h"
#include "VipsDecoder.h"

#include <Dispatch/DispatchQueue.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHPhotosError.h>
#include <filesystem>

namespace Photos {

using Foundation::NSError;
using Foundation::Result;

namespace {

struct Request {
    std::shared_ptr<PHAsset> asset;
    JPEGDecoder::Request decode;
    bool networkAccessAllowed = false;
};

struct Answer {
    std::shared_ptr<UIKit::UIImage> image;
    PHImageResultInfo info;
};

// Picks the decoder by the file's first bytes, not its extension. A JPEG that fails to decode
// returns its error at once; libvips gets the file only when it is no JPEG or when JPEGDecoder
// returns an empty optional.
Result<std::shared_ptr<UIKit::UIImage>> decodeOriginal(const std::filesystem::path& path,
                                                       const JPEGDecoder::Request& request) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return makePhotosError(PHPhotosErrorCode::missingResource,
                               "The original " + path.string() + " is missing");
    if (JPEGDecoder::looksLikeJPEG(path)) {
        auto decoded = JPEGDecoder::decode(path, request);
        if (!decoded.ok())
            return decoded.error();
        if (auto pixels = std::move(decoded).value()) {
            auto image = UIKit::UIImage::imageWithPixels(pixels->width, pixels->height,
                                                         std::move(pixels->pixels));
            if (!image)
                return makePhotosError(PHPhotosErrorCode::invalidResource,
                                       "The original " + path.string() +
                                           " is larger than an image may be");
            return image;
        }
        // CMYK and YCCK JPEGs need the colour conversion libvips does.
    }
    return VipsDecoder::decode(path, request);
}

// Failures are reported in info.error with the image left null. The order of the checks matters:
// the null check must precede any use of the asset, and the cloud check must precede reading the
// file.
Answer answer(const Request& request, PHImageRequestID requestID) {
    Answer result;
    result.info.requestID = requestID;
    const auto& asset = request.asset;
    if (!asset) {
        result.info.error =
            makePhotosError(PHPhotosErrorCode::invalidParameter, "No asset to request an image of");
        return result;
    }
    if (asset->mediaType() != PHAssetMediaType::image) {
        result.info.error =
            makePhotosError(PHPhotosErrorCode::notSupportedForAsset,
                            "The asset " + asset->localIdentifier() + " is not an image");
        return result;
    }
    if (asset->isCloudOnly() && !request.networkAccessAllowed) {
        result.info.isInCloud = true;
        result.info.error =
            makePhotosError(PHPhotosErrorCode::networkAccessRequired,
                            "The original of " + asset->localIdentifier() +
                                " is in the cloud and network access is not allowed");
        return result;
    }
    // With network access an original held in the cloud is fetched first;
    // here the library keeps every original's bytes on disk, so that fetch
    // is reading the file.
    auto decoded = decodeOriginal(asset->originalFileURL().path(), request.decode);
    if (decoded.ok())
        result.image = decoded.value();
    else
        result.info.error = decoded.error();
    return result;
}

} // namespace

Foundation::ServiceSlot<PHImageManager>& PHImageManager::serviceSlot() {
    static Foundation::ServiceSlot<PHImageManager> slot([] { return PHImageManager::make(); });
    return slot;
}

std::shared_ptr<PHImageManager> PHImageManager::defaultManager() {
    return serviceSlot().current();
}

PHImageRequestID PHImageManager::requestImageForAsset(
    const std::shared_ptr<PHAsset>& asset, UIKit::CGSize targetSize, PHImageContentMode contentMode,
    const std::shared_ptr<PHImageRequestOptions>& options, PHImageResultHandler resultHandler) {
    const PHImageRequestID requestID = ++m_lastRequestID;
    // A copy, so changes the caller makes to the options afterwards do not reach a request already
    // queued.
    const PHImageRequestOptions settings = options ? *options : *PHImageRequestOptions::make();
    Request request;
    request.asset = asset;
    request.decode.targetSize = targetSize;
    request.decode.contentMode = contentMode;
    request.decode.resizeMode = settings.resizeMode;
    // The fastest format is what the decoder's own reduction gives.
    if (settings.deliveryMode == PHImageRequestOptionsDeliveryMode::fastFormat &&
        request.decode.resizeMode == PHImageRequestOptionsResizeMode::exact)
        request.decode.resizeMode = PHImageRequestOptionsResizeMode::fast;
    request.networkAccessAllowed = settings.networkAccessAllowed;

    // The work keeps the manager alive: a test or a host may swap the
    // default manager out while a request is on its way. A manager that no
    // shared_ptr owns cannot be kept, so it answers at once.
    auto self = weak_from_this().lock();
    // On this path the handler runs before the ID is returned, and the ID never enters m_pending,
    // so cancelling it has no effect.
    if (settings.synchronous || !self) {
        Answer result = answer(request, requestID);
        if (resultHandler)
            resultHandler(std::move(result.image), result.info);
        return requestID;
    }

    {
        // Must happen before the work is queued. Otherwise finish could run first and the ID would
        // stay in m_pending for good.
        std::lock_guard lock(m_mutex);
        m_pending.insert(requestID);
    }
    Dispatch::DispatchQueue::global()->async(
        [self, request, requestID, handler = std::move(resultHandler)]() mutable {
            // Shared between both closures. The inner one is not mutable, yet through the pointer
            // it can still replace the answer and move the image out.
            auto result = std::make_shared<Answer>();
            // A request cancelled before its turn skips the decoding. The empty answer, which
            // lacks even the ID, is replaced below, because the ID stays in m_cancelled until
            // finish.
            if (!self->isCancelled(requestID))
                *result = answer(request, requestID);
            Dispatch::DispatchQueue::main()->async(
                [self, result, requestID, handler = std::move(handler)] {
                    // The last moment a cancel counts: one that arrived during decoding discards
                    // the finished image here. The handler is still called, with cancelled set.
                    if (self->finish(requestID)) {
                        *result = Answer{};
                        result->info.requestID = requestID;
                        result->info.cancelled = true;
                    }
                    if (handler)
                        handler(std::move(result->image), result->info);
                });
        });
    return requestID;
}

bool PHImageManager::isCancelled(PHImageRequestID requestID) {
    std::lock_guard lock(m_mutex);
    return m_cancelled.count(requestID) != 0;
}

// Ends the tracking of a request and tells whether it was cancelled. Both erasures share one lock,
// so no cancel can slip in between and leave an ID behind in m_cancelled.
bool PHImageManager::finish(PHImageRequestID requestID) {
    std::lock_guard lock(m_mutex);
    m_pending.erase(requestID);
    return m_cancelled.erase(requestID) != 0;
}

void PHImageManager::cancelImageRequest(PHImageRequestID requestID) {
    std::lock_guard lock(m_mutex);
    // Unknown, finished and synchronous IDs are ignored; nothing would ever remove them from
    // m_cancelled.
    if (m_pending.count(requestID))
        m_cancelled.insert(requestID);
}

} // namespace Photos
