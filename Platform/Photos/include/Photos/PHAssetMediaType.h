#pragma once
// The kind of an asset, numbered as the platform numbers them; predicates
// compare mediaType against these numbers.

namespace Photos {

enum class PHAssetMediaType : long {
    unknown = 0,
    image = 1,
    video = 2,
    audio = 3,
};

} // namespace Photos
