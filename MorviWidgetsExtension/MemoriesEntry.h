#pragma once
// One moment of the Memories widget: when to show it and what. A plain value
// that the provider fills in once and WidgetKit copies as it likes; every
// rendering of the widget receives one. An entry without a photo carries no
// bytes, no identifier and yearsAgo 0; needsAccess asks the view to ask for
// photo-library access instead of showing a photo.

#include <Foundation/Data.h>
#include <Foundation/Date.h>
#include <Foundation/Mirror.h>
#include <cstdint>
#include <optional>
#include <string>

struct MemoriesEntry {
    Foundation::Date date;
    // JPEG bytes of the photo; absent when there is no photo or none came.
    std::optional<Foundation::Data> imageData;
    std::int64_t yearsAgo = 0;
    bool needsAccess = false;
    // The photo's local identifier, for the memory link.
    std::optional<std::string> localId;

    bool operator==(const MemoriesEntry&) const = default;

    // The entry's fields as the widget system's tools show them.
    Foundation::Mirror customMirror() const {
        using Foundation::Mirror;
        return Mirror{{
            {"date", date, "Date"},
            {"imageData", Mirror::valueOf(imageData), "Data?"},
            {"yearsAgo", yearsAgo, "Int64"},
            {"needsAccess", needsAccess, "Bool"},
            {"localId", Mirror::valueOf(localId), "String?"},
        }};
    }
};
