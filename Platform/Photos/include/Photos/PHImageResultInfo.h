#pragma once
// What an image request's handler learns beside the image: the C++ form of
// the platform's info dictionary and its keys. A plain value.

#include <Foundation/NSError.h>
#include <cstdint>
#include <optional>

namespace Photos {

using PHImageRequestID = std::int32_t;
inline constexpr PHImageRequestID PHInvalidImageRequestID = 0;

struct PHImageResultInfo {
    PHImageRequestID requestID = PHInvalidImageRequestID; // PHImageResultRequestIDKey
    bool isDegraded = false;                              // PHImageResultIsDegradedKey
    // The original is only in the cloud and network access was not allowed,
    // so no image came (PHImageResultIsInCloudKey).
    bool isInCloud = false;
    bool cancelled = false;                   // PHImageCancelledKey
    std::optional<Foundation::NSError> error; // PHImageErrorKey: why no image came
};

} // namespace Photos
