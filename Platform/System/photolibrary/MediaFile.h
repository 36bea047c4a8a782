#pragma once
// What the photo app learns from a file it is asked to import: whether it is
// an image or a video (from its content, not its name), its size as shown,
// the extension its copy gets, and for an image the moment EXIF says it was
// taken. Reading never changes the file. Called from the tool's one thread.

#include <Foundation/Date.h>
#include <Foundation/Result.h>
#include <Photos/PHAssetMediaType.h>
#include <filesystem>
#include <optional>
#include <string>

namespace System {

struct MediaFile {
    Photos::PHAssetMediaType mediaType = Photos::PHAssetMediaType::unknown;
    // Upright, with the EXIF orientation applied; 0 by 0 for a video whose
    // container does not say.
    long pixelWidth = 0;
    long pixelHeight = 0;
    // Without the dot; empty when the type has none.
    std::string fileExtension;
    // DateTimeOriginal in its OffsetTimeOriginal, or without an offset (or
    // with one that is not "+HH:MM") in the current calendar's zone.
    std::optional<Foundation::Date> exifCreationDate;
    // When the file was last written.
    Foundation::Date modificationDate;

    // Fails for a file that is missing, unreadable, neither an image nor a
    // video, an image whose header cannot be read, or a movie whose boxes nest
    // deeper than any movie's.
    static Foundation::Result<MediaFile> read(const std::filesystem::path& path);

    // The moment that EXIF's "YYYY:MM:DD HH:MM:SS" and "+HH:MM" name, read
    // in the current calendar's zone when the offset is missing or malformed;
    // none for a date and time of any other shape or a day that does not exist.
    static std::optional<Foundation::Date> dateFromExif(const std::string& dateTime,
                                                        const std::optional<std::string>& offset);
};

} // namespace System
