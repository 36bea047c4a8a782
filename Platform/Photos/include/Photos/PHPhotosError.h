#pragma once
// The errors of the photo library, in PHPhotosErrorDomain. The codes are this
// library's own; every failing call says in its description what it was
// doing and on which file or key.

#include <Foundation/NSError.h>
#include <string>

namespace Photos {

inline constexpr const char* PHPhotosErrorDomain = "PHPhotosErrorDomain";

enum class PHPhotosErrorCode : long {
    internalError = -1,
    libraryMissing = 3101, // no library, or no index, where one was expected
    libraryDamaged = 3102, // the index cannot be read as a photo library index
    invalidFetchOptions =
        3201,                  // a predicate or sort key the assets do not have, or a type mismatch
    identifierNotFound = 3202, // a local identifier that names no asset
    invalidParameter = 3203,   // a value the call does not take
    missingResource = 3301,    // the original's file is gone
    invalidResource = 3302,    // the original cannot be decoded
    networkAccessRequired = 3303, // the original is only in the cloud
    notSupportedForAsset = 3304,  // e.g. an image request for a video
};

inline Foundation::NSError makePhotosError(PHPhotosErrorCode code, std::string description) {
    return Foundation::NSError{PHPhotosErrorDomain, static_cast<long>(code),
                               std::move(description)};
}

} // namespace Photos
