#pragma once
// One row of a photo library's index: what the library knows of an asset
// and where its original lies. A plain value; the index is the owner of
// truth, a record is a copy of one row.

#include <Foundation/Date.h>
#include <Photos/PHAssetMediaType.h>
#include <optional>
#include <string>

namespace Photos {

struct AssetRecord {
    std::string localIdentifier;
    std::optional<Foundation::Date> creationDate;
    PHAssetMediaType mediaType = PHAssetMediaType::unknown;
    // As displayed, that is after the EXIF orientation is applied.
    long pixelWidth = 0;
    long pixelHeight = 0;
    // The original's name inside the library's originals folder.
    std::string fileName;
    // The original is held only in the cloud: no image without network access.
    bool cloudOnly = false;
    // Chosen by the user for limited access.
    bool selected = false;

    bool operator==(const AssetRecord&) const = default;
};

} // namespace Photos
