/*
 * Keeps a log of image requests and lets a test step in before the answer. A request is first
 * logged under the lock, then the hook runs on the calling thread, and last either the handler
 * gets a null image or the base class takes the request over. The hook and the flag are read
 * without the lock, so they must not change while requests are running.
 */
#pragma once
// An image manager that records each request, runs an optional hook, and
// then answers as the platform's manager does, or with no image at all.
// Requests may come from several threads at once.

#include <Photos/PHAsset.h>
#include <Photos/PHImageManager.h>
#include <UIKit/CGGeometry.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class RecordingImageManager final : public Photos::PHImageManager {
public:
    struct Request {
        std::string localIdentifier;
        UIKit::CGSize targetSize;
        Photos::PHImageContentMode contentMode;
        std::shared_ptr<Photos::PHImageRequestOptions> options; // a copy
    };

    RecordingImageManager() = default;

    Photos::PHImageRequestID
    requestImageForAsset(const std::shared_ptr<Photos::PHAsset>& asset, UIKit::CGSize targetSize,
                         Photos::PHImageContentMode contentMode,
                         const std::shared_ptr<Photos::PHImageRequestOptions>& options,
                         Photos::PHImageResultHandler resultHandler) override {
        {
            // The lock ends with this block, so the hook and the handler may call requests()
            // without locking the mutex twice.
            std::lock_guard lock(m_mutex);
            // A null asset is logged with an empty identifier. Copying the options keeps the log
            // unchanged if the caller alters its object later.
            m_requests.push_back(
                {asset ? asset->localIdentifier() : std::string(), targetSize, contentMode,
                 options ? std::make_shared<Photos::PHImageRequestOptions>(*options) : nullptr});
        }
        if (duringRequest)
            duringRequest();
        // Here the handler has already run by the time the caller receives the request ID.
        if (deliverNoImage) {
            resultHandler(nullptr, Photos::PHImageResultInfo{});
            return Photos::PHInvalidImageRequestID;
        }
        return PHImageManager::requestImageForAsset(asset, targetSize, contentMode, options,
                                                    std::move(resultHandler));
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::string> requestedIdentifiers() const {
        std::vector<std::string> identifiers;
        for (const Request& request : requests())
            identifiers.push_back(request.localIdentifier);
        return identifiers;
    }

    // Set before the first request.
    bool deliverNoImage = false;
    std::function<void()> duringRequest;

private:
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

} // namespace TestSupport
