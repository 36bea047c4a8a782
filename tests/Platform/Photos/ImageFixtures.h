#pragma once
// Originals for tests, made here rather than checked in: JPEGs (libjpeg)
// with an EXIF block written by hand, so that what the library reads is
// checked against bytes it did not write itself, and a minimal MP4.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PhotosTesting {

struct Exif {
    std::optional<int> orientation;
    std::optional<std::string> dateTimeOriginal;   // "YYYY:MM:DD HH:MM:SS"
    std::optional<std::string> offsetTimeOriginal; // "+HH:MM"
};

struct RGB {
    std::uint8_t r, g, b;
};

// "Exif\0\0" and a big-endian TIFF structure with the given tags.
std::vector<std::uint8_t> exifBlock(const Exif& exif);

// A baseline JPEG of the given size whose pixel (x, y) is colour(x, y).
void writeJPEG(const std::filesystem::path& path, int width, int height,
               const std::function<RGB(int, int)>& colour, const Exif& exif = {}, int quality = 92);

// Four flat quadrants, stored top-left red, top-right green, bottom-left
// blue, bottom-right white.
RGB quadrants(int x, int y, int width, int height);

// An MP4 with one video track of that size and no media data to speak of.
void writeMP4(const std::filesystem::path& path, int width, int height);

} // namespace PhotosTesting
