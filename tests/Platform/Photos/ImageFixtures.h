#pragma once
// Originals for tests, made here rather than checked in: JPEGs (libjpeg)
// with an EXIF block written by hand, so that what the library reads is
// checked against bytes it did not write itself, a minimal MP4, and hostile
// files: headers that claim far more pixels than they hold, and boxes nested
// past any sense.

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

// Ink of each colourant: 0 is none, 255 is full.
struct CMYK {
    std::uint8_t c, m, y, k;
};

// How a four-component JPEG holds its ink, as Adobe's writers store it: with
// their marker and every value inverted (255 is no ink); YCCK also puts C, M
// and Y through the YCC transform.
enum class InkStorage { adobeCMYK, adobeYCCK };

// A one-component (greyscale) JPEG whose pixel (x, y) is grey(x, y).
void writeGreyJPEG(const std::filesystem::path& path, int width, int height,
                   const std::function<std::uint8_t(int, int)>& grey, const Exif& exif = {});

// A four-component JPEG whose pixel (x, y) is ink(x, y).
void writeCMYKJPEG(const std::filesystem::path& path, int width, int height,
                   const std::function<CMYK(int, int)>& ink, InkStorage storage,
                   const Exif& exif = {});

// R, G, B and alpha of one pixel, each 0 to 65535 (written as 16-bit) or
// 0 to 255 (8-bit).
struct Sample {
    unsigned r, g, b, a;
};

// A PNG (libpng) of colour type RGBA, 8 or 16 bits a sample.
void writePNG(const std::filesystem::path& path, int width, int height, int bitDepth,
              const std::function<Sample(int, int)>& sample);

// The ink of the four quadrants as stored by quadrants() below: red
// (magenta and yellow), green (cyan and yellow), blue (cyan and magenta) and
// white (none).
CMYK inkQuadrants(int x, int y, int width, int height);

// Like writeJPEG, but written progressively (every scan covers the whole picture, so a
// decoder keeps all of its coefficients until the last one).
void writeProgressiveJPEG(const std::filesystem::path& path, int width, int height,
                          const std::function<RGB(int, int)>& colour);

// Rewrites the size in a JPEG's frame header, leaving the data as it was.
void setJPEGFrameSize(const std::filesystem::path& path, int width, int height);

// A GIF whose screen and one frame are width by height, four grey levels.
// With pixels, every pixel is coded (black), which suits small sizes only;
// without, the frame's data ends right after its first code, as in a bomb
// that claims a huge frame in a few bytes.
std::vector<std::uint8_t> gif(int width, int height, bool withPixels);

// A 1-bit greyscale PNG of that size, every pixel black: a few kilobytes even
// for a hundred million pixels, since the rows compress to almost nothing.
std::vector<std::uint8_t> blackPNG(int width, int height);

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Four flat quadrants, stored top-left red, top-right green, bottom-left
// blue, bottom-right white.
RGB quadrants(int x, int y, int width, int height);

// An MP4 with one video track of that size and no media data to speak of.
void writeMP4(const std::filesystem::path& path, int width, int height);

// An MP4 whose movie box holds depth track boxes, each inside the one before.
void writeNestedMP4(const std::filesystem::path& path, int depth);

} // namespace PhotosTesting
