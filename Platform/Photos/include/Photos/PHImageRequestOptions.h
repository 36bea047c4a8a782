#pragma once
// How an image request is to be served. Filled in by one thread before the
// request and only read by it afterwards; the request keeps its own copy of
// the values, so changing the object later changes nothing in flight.

#include <memory>

namespace Photos {

enum class PHImageRequestOptionsDeliveryMode : long {
    // One result here, of high quality: decoding is fast enough that a
    // degraded first result would buy nothing.
    opportunistic = 0,
    highQualityFormat = 1,
    // The decoder's own reduction only, which is at least the target size.
    fastFormat = 2,
};

enum class PHImageRequestOptionsResizeMode : long {
    none = 0,  // the original's full size
    fast = 1,  // at least the target size, as cheaply as the format allows
    exact = 2, // exactly the content mode's size for the target
};

class PHImageRequestOptions {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<PHImageRequestOptions> make() {
        return std::make_shared<PHImageRequestOptions>(Passkey{});
    }
    explicit PHImageRequestOptions(Passkey) {}

    // True: the result handler runs on the calling thread before the request
    // returns. False: the work runs on the global queue and the handler on
    // the main queue.
    bool synchronous = false;
    PHImageRequestOptionsDeliveryMode deliveryMode =
        PHImageRequestOptionsDeliveryMode::opportunistic;
    PHImageRequestOptionsResizeMode resizeMode = PHImageRequestOptionsResizeMode::fast;
    // False: an original held only in the cloud gives no image.
    bool networkAccessAllowed = false;
};

} // namespace Photos
