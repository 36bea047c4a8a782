#pragma once
// Images of assets at a requested size. PHImageManager::defaultManager() is
// the installed manager: by default one that decodes the asset's original
// from the library folder; a test or a host installs another (a subclass)
// with ServiceOverride<PHImageManager>.
//
// A request decodes the original to the size that the content mode gives
// for the target: aspect fill covers the target (the shorter side at the
// target, the other beyond it), aspect fit fits inside it; the aspect ratio is
// kept, the EXIF orientation applied, and an image is never made larger than
// its original. JPEG originals are reduced while they are decoded.
//
// The handler is called exactly once per request, with the image or nullptr
// and the info saying why none came (missing or damaged original, a video,
// an original only in the cloud without network access, a cancelled
// request). Synchronous requests call it on the calling thread before
// returning; others on the main queue. Any thread may make requests.

#include <Foundation/ServiceOverride.h>
#include <Photos/PHAsset.h>
#include <Photos/PHImageRequestOptions.h>
#include <Photos/PHImageResultInfo.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIImage.h>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace Photos {

enum class PHImageContentMode : long {
    aspectFit = 0,
    aspectFill = 1,
};

// As the target size: the original's full size.
inline constexpr UIKit::CGSize PHImageManagerMaximumSize{-1, -1};

using PHImageResultHandler =
    std::function<void(std::shared_ptr<UIKit::UIImage> result, const PHImageResultInfo& info)>;

class PHImageManager : public std::enable_shared_from_this<PHImageManager> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<PHImageManager> defaultManager();
    static Foundation::ServiceSlot<PHImageManager>& serviceSlot();

    static std::shared_ptr<PHImageManager> make() {
        return std::make_shared<PHImageManager>(Passkey{});
    }
    explicit PHImageManager(Passkey) {}
    virtual ~PHImageManager() = default;
    PHImageManager(const PHImageManager&) = delete;
    PHImageManager& operator=(const PHImageManager&) = delete;

    // options null: the defaults of PHImageRequestOptions.
    virtual PHImageRequestID
    requestImageForAsset(const std::shared_ptr<PHAsset>& asset, UIKit::CGSize targetSize,
                         PHImageContentMode contentMode,
                         const std::shared_ptr<PHImageRequestOptions>& options,
                         PHImageResultHandler resultHandler);
    // A request not yet answered gets nullptr with cancelled set instead of
    // its image. Requests already answered, and unknown ones, are left alone.
    virtual void cancelImageRequest(PHImageRequestID requestID);

protected:
    // For subclasses (fakes in tests).
    PHImageManager() = default;

private:
    bool isCancelled(PHImageRequestID requestID);
    // Ends an asynchronous request; true when it was cancelled.
    bool finish(PHImageRequestID requestID);

    std::atomic<PHImageRequestID> m_lastRequestID{PHInvalidImageRequestID};
    std::mutex m_mutex;
    std::set<PHImageRequestID> m_pending;   // asynchronous requests not yet answered
    std::set<PHImageRequestID> m_cancelled; // of those, the ones cancelled
};

} // namespace Photos
