#pragma once
// The few EXIF facts the photo library reads from an original: how to turn
// the stored pixels upright, and when the picture was taken. A plain value,
// parsed from an EXIF block ("Exif\0\0" and its TIFF structure, as a JPEG's
// APP1 segment or libvips' "exif-data" holds it). Pure; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Photos {

struct ExifMetadata {
    // 1 (upright) to 8, as EXIF numbers them; 1 when the tag is absent or
    // out of range.
    int orientation = 1;
    // DateTimeOriginal, "YYYY:MM:DD HH:MM:SS", wall-clock time where taken.
    std::optional<std::string> dateTimeOriginal;
    // OffsetTimeOriginal, "+HH:MM" or "-HH:MM": that wall clock's offset.
    std::optional<std::string> offsetTimeOriginal;

    // None when the bytes hold no EXIF structure that can be read.
    static std::optional<ExifMetadata> parse(const std::uint8_t* data, std::size_t size);

    // Orientations 5 to 8 turn the picture a quarter: width and height swap.
    bool swapsWidthAndHeight() const { return orientation >= 5 && orientation <= 8; }
};

} // namespace Photos
