/*
 * Makes image and movie bytes for tests, some through libjpeg and libpng and some assembled byte
 * by byte. The JPEG writers differ just in the layout and the pixel callback they hand to
 * writeJPEGRows, which runs the compressor and embeds the block from exifBlock. The hand-built
 * formats append to a byte vector through small big-endian or little-endian helpers. An offset
 * that is not known yet is written as zero and patched later with set32. Functions that return
 * bytes leave storing them to writeBytes or the caller, and no state is kept between calls.
 */
#include "ImageFixtures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <zlib.h>

namespace PhotosTesting {

namespace {

// Big-endian, as PNG, MP4 and the "MM" form of TIFF need. The casts keep eight bits each, so bits
// above the sixteenth are dropped: 0x0112 becomes 01 12.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}
// Overwrites four bytes that already exist and never grows the vector, so at + 3 must lie inside
// it. Nothing here checks that.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 24);
    out[at + 1] = static_cast<std::uint8_t>(value >> 16);
    out[at + 2] = static_cast<std::uint8_t>(value >> 8);
    out[at + 3] = static_cast<std::uint8_t>(value);
}

// One IFD field before it is serialised. Type 2 takes its value from text, the other types from
// number, and the member not used is ignored.
struct Entry {
    unsigned tag;
    unsigned type; // 2 ASCII, 3 SHORT, 4 LONG
    std::string text;
    std::uint32_t number = 0;
};

// Writes an IFD at the end of tiff, its strings right after it (even short
// ones, which EXIF would allow inline; readers must take both).
void writeIfd(std::vector<std::uint8_t>& tiff, const std::vector<Entry>& entries) {
    // The layout is a two-byte count, twelve bytes an entry, then a four-byte link to the next
    // IFD. TIFF wants entries in ascending tag order and nothing sorts them here, so callers must
    // pass them that way.
    put16(tiff, static_cast<unsigned>(entries.size()));
    // Pairs the position of a value field with its string. The pointers stay good because entries
    // is not changed while this runs.
    std::vector<std::pair<std::size_t, const std::string*>> later;
    for (const auto& entry : entries) {
        put16(tiff, entry.tag);
        put16(tiff, entry.type);
        if (entry.type == 2) {
            // The count of an ASCII value includes its closing NUL: "+03:00" counts as 7.
            put32(tiff, static_cast<std::uint32_t>(entry.text.size() + 1));
            later.emplace_back(tiff.size(), &entry.text);
            put32(tiff, 0);
        } else if (entry.type == 3) {
            put32(tiff, 1);
            // A SHORT sits at the front of the four-byte value field and padding follows, so
            // orientation 6 is stored as 00 06 00 00. Written as one 32-bit number it would read
            // back as 0.
            put16(tiff, entry.number);
            put16(tiff, 0);
        } else {
            put32(tiff, 1);
            put32(tiff, entry.number);
        }
    }
    put32(tiff, 0); // no next IFD
    for (const auto& [field, text] : later) {
        // TIFF offsets count from the start of the TIFF header. The vector begins with that
        // header, so its current size is the offset of the string appended next.
        set32(tiff, field, static_cast<std::uint32_t>(tiff.size()));
        tiff.insert(tiff.end(), text->begin(), text->end());
        tiff.push_back(0);
    }
}

} // namespace

// Builds the TIFF part first and puts the six-byte prefix in front at the end, so that vector
// positions equal TIFF offsets throughout. With no field set the result is still a block, with an
// empty IFD0.
std::vector<std::uint8_t> exifBlock(const Exif& exif) {
    // "MM" declares big-endian order, 42 is TIFF's fixed check number, and 8 is the offset of
    // IFD0, directly behind these eight bytes.
    std::vector<std::uint8_t> tiff = {'M', 'M', 0, 42, 0, 0, 0, 8};
    std::vector<Entry> ifd0;
    if (exif.orientation)
        ifd0.push_back({0x0112, 3, {}, static_cast<std::uint32_t>(*exif.orientation)});
    std::vector<Entry> exifIfd;
    if (exif.dateTimeOriginal)
        exifIfd.push_back({0x9003, 2, *exif.dateTimeOriginal});
    if (exif.offsetTimeOriginal)
        exifIfd.push_back({0x9011, 2, *exif.offsetTimeOriginal});
    // This entry must be pushed last: its tag is the highest in IFD0, and the patch below computes
    // its position from being last.
    if (!exifIfd.empty())
        ifd0.push_back({0x8769, 4, {}, 0}); // pointer filled in below
    writeIfd(tiff, ifd0);
    if (!exifIfd.empty()) {
        // The pointer is the last IFD0 entry's value.
        const std::size_t pointerField = 8 + 2 + (ifd0.size() - 1) * 12 + 8;
        // With an orientation, the field is at 8 + 2 + 12 + 8 = 30: header, count, one whole
        // entry, then this entry's tag, type and count. IFD0 ends at 38, which is the value stored
        // there.
        set32(tiff, pointerField, static_cast<std::uint32_t>(tiff.size()));
        writeIfd(tiff, exifIfd);
    }
    static constexpr std::uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    std::vector<std::uint8_t> block(sizeof kHeader + tiff.size());
    std::copy(std::begin(kHeader), std::end(kHeader), block.begin());
    std::copy(tiff.begin(), tiff.end(), block.begin() + sizeof kHeader);
    return block;
}

namespace {

// How a fixture JPEG is stored: `components` samples a pixel in `input`,
// kept as `stored`.
struct JPEGLayout {
    // Must equal the number of samples the fill callback writes for a pixel, since it also sets
    // the stride of the row buffer.
    int components = 3;
    J_COLOR_SPACE input = JCS_RGB;
    J_COLOR_SPACE stored = JCS_YCbCr;
    bool adobeMarker = false;
    int quality = 95;
    bool progressive = false;
};

// Writes a JPEG whose samples fill(x, row, samples) puts into each row.
void writeJPEGRows(const std::filesystem::path& path, int width, int height,
                   const JPEGLayout& layout, const Exif& exif,
                   const std::function<void(int x, int y, std::uint8_t* samples)>& fill) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = layout.components;
    info.in_color_space = layout.input;
    // Reads in_color_space, so that must be set by now. It also resets quality and colour space,
    // so the settings below have to come after it.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, layout.stored);
    // jpeg_set_colorspace picks a value for this flag itself, so setting it any earlier would be
    // undone.
    info.write_Adobe_marker = layout.adobeMarker ? TRUE : FALSE;
    // TRUE clamps the quantisation values to 1 to 255, the range baseline JPEG allows.
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.progressive)
        jpeg_simple_progression(&info);
    // TRUE writes all the tables, which makes the file complete in itself.
    jpeg_start_compress(&info, TRUE);
    if (exif.orientation || exif.dateTimeOriginal || exif.offsetTimeOriginal) {
        const auto block = exifBlock(exif);
        // An APP1 segment. libjpeg accepts extra markers only between jpeg_start_compress and the
        // first scanline.
        jpeg_write_marker(&info, JPEG_APP0 + 1, block.data(),
                          static_cast<unsigned int>(block.size()));
    }
    const auto components = static_cast<std::size_t>(layout.components);
    // One row buffer serves the whole picture; fill overwrites each pixel's samples before the row
    // is handed over.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            fill(x, y, &row[static_cast<std::size_t>(x) * components]);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    // Writes out what the compressor still holds, which for a progressive file includes the scans
    // themselves, so the file must stay open until this returns.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Adapts an RGB callback to the sample layout of writeJPEGRows. The other layout fields keep their
// defaults: three components, stored as YCbCr.
void encodeJPEG(const std::filesystem::path& path, int width, int height,
                const std::function<RGB(int, int)>& colour, const Exif& exif, int quality,
                bool progressive) {
    JPEGLayout layout;
    layout.quality = quality;
    layout.progressive = progressive;
    writeJPEGRows(path, width, height, layout, exif, [&](int x, int y, std::uint8_t* samples) {
        const RGB c = colour(x, y);
        samples[0] = c.r;
        samples[1] = c.g;
        samples[2] = c.b;
    });
}

// GIF stores its numbers low byte first, the opposite of put16.
void putLE16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Appends length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data. An empty IEND thus has length 0 and a CRC over its four type letters. type must have
// at least four characters.
void pngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

} // namespace

void writeJPEG(const std::filesystem::path& path, int width, int height,
               const std::function<RGB(int, int)>& colour, const Exif& exif, int quality) {
    encodeJPEG(path, width, height, colour, exif, quality, false);
}

void writeProgressiveJPEG(const std::filesystem::path& path, int width, int height,
                          const std::function<RGB(int, int)>& colour) {
    // The empty Exif keeps writeJPEGRows from adding an APP1 segment.
    encodeJPEG(path, width, height, colour, {}, 92, true);
}

// Patches four bytes in place and stores the file again. The file is rewritten only once a frame
// header has been found, so a throw from the search leaves it as it was.
void setJPEGFrameSize(const std::filesystem::path& path, int width, int height) {
    std::vector<std::uint8_t> bytes;
    {
        // The inner scope closes the reader before writeBytes truncates the same path. A file that
        // cannot be opened gives no bytes, so the search finds nothing and throws.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Markers from SOI on: FF xx and a big-endian length, until a frame header
    // (SOF0 to SOF15 but DHT, JPG and DAC), whose height and width follow the
    // precision byte.
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF)
            throw std::runtime_error("no frame header in " + path.string());
        const std::uint8_t marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            // Offset 4 holds the precision, 5 and 6 the height, 7 and 8 the width; the loop
            // condition keeps them in range. Only 16 bits fit, so 70000 would be stored as 4464.
            bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[at + 6] = static_cast<std::uint8_t>(height);
            bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[at + 8] = static_cast<std::uint8_t>(width);
            writeBytes(path, bytes);
            return;
        }
        // A segment's length counts its own two bytes but not the marker's two: a length of 16
        // moves on by 18.
        at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    throw std::runtime_error("no frame header in " + path.string());
}

// Lays out screen descriptor, colour table, one image descriptor and the LZW data. Both sizes are
// cut to 16 bits by putLE16.
std::vector<std::uint8_t> gif(int width, int height, bool withPixels) {
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    putLE16(out, static_cast<unsigned>(width));
    putLE16(out, static_cast<unsigned>(height));
    // A global colour table of four entries (size field 1), background 0.
    out.insert(out.end(), {0x81, 0, 0});
    out.insert(out.end(), {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255});
    out.push_back(',');
    putLE16(out, 0);
    putLE16(out, 0);
    putLE16(out, static_cast<unsigned>(width));
    putLE16(out, static_cast<unsigned>(height));
    // No flags: the frame has no colour table of its own and is not interlaced.
    out.push_back(0);
    // LZW with two-bit pixels: codes of three bits, 4 clears the table and 5
    // ends the data. A clear before every pixel keeps the table (and so the
    // code width) from growing.
    out.push_back(2);
    std::vector<std::uint8_t> data;
    unsigned bits = 0, pending = 0;
    // Packs three-bit codes, lowest bits first. Codes 4, 0, 4 give pending 4, then 4, then 4 | 4
    // << 6 = 260 with nine bits, so byte 0x04 goes out and 1 stays with one bit waiting.
    const auto code = [&](unsigned value) {
        pending |= value << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(static_cast<std::uint8_t>(pending));
            pending >>= 8;
            bits -= 8;
        }
    };
    if (withPixels) {
        for (long i = 0; i < long(width) * height; ++i) {
            code(4);
            code(0);
        }
        code(5);
    } else {
        code(4);
        code(0);
    }
    // Flushes the last partial byte, its unused high bits zero. Without pixels the six bits of 4
    // and 0 make the single byte 0x04.
    if (bits)
        data.push_back(static_cast<std::uint8_t>(pending));
    // GIF splits data into sub-blocks of at most 255 bytes, each behind its length: 600 bytes
    // become 255, 255 and 90.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    // A sub-block of length zero ends the image data; the semicolon then ends the file.
    out.push_back(0);
    out.push_back(';');
    return out;
}

std::vector<std::uint8_t> blackPNG(int width, int height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {1, 0, 0, 0, 0}); // 1 bit, grey, deflate, filter 0, no interlace
    pngChunk(out, "IHDR", header);

    // Each row: filter type 0, then width bits of zero.
    const std::vector<std::uint8_t> row(1 + (static_cast<std::size_t>(width) + 7) / 8, 0);
    // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own.
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        throw std::runtime_error("deflateInit");
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> buffer(1 << 16);
    // Runs one turn past the last row. That turn feeds no input and asks deflate to finish the
    // stream. Every other turn feeds the same zero row, so memory does not grow with the
    // uncompressed picture.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A full output buffer may mean deflate has more to give, so it is called again until it
        // leaves room. By then it has also taken the whole row.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), buffer.data(),
                              buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    pngChunk(out, "IDAT", compressed);
    pngChunk(out, "IEND", {});
    return out;
}

// Replaces whatever the file held. A failed open is caught by the check after the write, because
// writing to a failed stream leaves it failed.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeGreyJPEG(const std::filesystem::path& path, int width, int height,
                   const std::function<std::uint8_t(int, int)>& grey, const Exif& exif) {
    JPEGLayout layout;
    layout.components = 1;
    layout.input = JCS_GRAYSCALE;
    layout.stored = JCS_GRAYSCALE;
    writeJPEGRows(path, width, height, layout, exif,
                  [&](int x, int y, std::uint8_t* samples) { samples[0] = grey(x, y); });
}

void writeCMYKJPEG(const std::filesystem::path& path, int width, int height,
                   const std::function<CMYK(int, int)>& ink, InkStorage storage, const Exif& exif) {
    // libjpeg's CMYK-to-YCCK step takes the inverted values as Adobe's do,
    // and writes the Adobe marker for both.
    JPEGLayout layout;
    layout.components = 4;
    layout.input = JCS_CMYK;
    layout.stored = storage == InkStorage::adobeYCCK ? JCS_YCCK : JCS_CMYK;
    // The marker also carries a transform code, which is how a decoder tells YCCK from plain CMYK.
    layout.adobeMarker = true;
    writeJPEGRows(path, width, height, layout, exif, [&](int x, int y, std::uint8_t* samples) {
        const CMYK value = ink(x, y);
        // Inverts the ink: full ink, 255, is stored as 0 and no ink as 255.
        const std::uint8_t plain[4] = {value.c, value.m, value.y, value.k};
        for (int i = 0; i < 4; ++i)
            samples[i] = static_cast<std::uint8_t>(255 - plain[i]);
    });
}

void writePNG(const std::filesystem::path& path, int width, int height, int bitDepth,
              const std::function<Sample(int, int)>& sample) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The order matters, as png_jmpbuf needs a valid png. setjmp gives 0 at first; an error libpng
    // raises in a later call comes back to this point with a nonzero result.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Any depth but 16 is laid out as one byte a sample, so bitDepth should be 8 or 16, the two
    // that PNG allows for RGBA.
    const std::size_t bytesPerSample = bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4 * bytesPerSample);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Sample value = sample(x, y);
            const unsigned samples[4] = {value.r, value.g, value.b, value.a};
            for (std::size_t i = 0; i < 4; ++i) {
                // For x = 2, green (i = 1) at 16 bits starts at byte (2 * 4 + 1) * 2 = 18.
                png_byte* at = &row[(static_cast<std::size_t>(x) * 4 + i) * bytesPerSample];
                if (bytesPerSample == 2) { // big-endian, as PNG stores it
                    at[0] = static_cast<png_byte>(samples[i] >> 8);
                    at[1] = static_cast<png_byte>(samples[i]);
                } else {
                    at[0] = static_cast<png_byte>(samples[i]);
                }
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Splits the picture exactly as quadrants does, so both give the same colour at the same pixel.
// The halves round down: with width 5, columns 0 and 1 are left and 2 to 4 are right.
CMYK inkQuadrants(int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? CMYK{255, 0, 255, 0} : CMYK{0, 255, 255, 0};
    return right ? CMYK{0, 0, 0, 0} : CMYK{255, 255, 0, 0};
}

RGB quadrants(int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? RGB{0, 255, 0} : RGB{255, 0, 0};
    return right ? RGB{255, 255, 255} : RGB{0, 0, 255};
}

void writeMP4(const std::filesystem::path& path, int width, int height) {
    std::vector<std::uint8_t> out;
    // Appends to whatever out holds at the time of the call. The size includes the eight bytes of
    // size and type, so ftyp with 20 bytes of content says 28.
    const auto box = [&out](const char* type, const std::vector<std::uint8_t>& content) {
        put32(out, static_cast<std::uint32_t>(8 + content.size()));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), content.begin(), content.end());
    };
    box("ftyp", {'i', 's', 'o', 'm', 0,   0,   2,   0,   'i', 's',
                 'o', 'm', 'i', 's', 'o', '2', 'm', 'p', '4', '1'});
    std::vector<std::uint8_t> tkhd(84,
                                   0); // version 0: flags, times, id, duration, layer..., matrix
    // Width and height are 16.16 fixed point in the last eight bytes of the box: 1920 is stored as
    // 0x07800000.
    set32(tkhd, 76, static_cast<std::uint32_t>(width) << 16);
    set32(tkhd, 80, static_cast<std::uint32_t>(height) << 16);
    std::vector<std::uint8_t> trak;
    // box can write only to out, so the swap parks the finished bytes in trak and gives it an
    // empty buffer. The second swap restores them and leaves the new box in trak. The same is done
    // for moov.
    std::swap(out, trak);
    box("tkhd", tkhd);
    std::swap(out, trak);
    std::vector<std::uint8_t> moov;
    std::swap(out, moov);
    box("trak", trak);
    std::swap(out, moov);
    box("moov", moov);
    box("mdat", std::vector<std::uint8_t>(64, 0));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

void writeNestedMP4(const std::filesystem::path& path, int depth) {
    std::vector<std::uint8_t> out;
    // 20 is the eight-byte header plus twelve bytes of brand data.
    put32(out, 20);
    out.insert(out.end(), {'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 2, 0, 'm', 'p', '4', '1'});
    // Each box's size counts the headers of all the boxes inside it.
    put32(out, static_cast<std::uint32_t>(8 + 8 * static_cast<std::size_t>(depth)));
    out.insert(out.end(), {'m', 'o', 'o', 'v'});
    for (int level = 0; level < depth; ++level) {
        // With depth 3 the movie box says 32 and the tracks 24, 16 and 8; the innermost is a bare
        // header. All of them end at the same byte, so no closing data is needed.
        put32(out, static_cast<std::uint32_t>(8 * static_cast<std::size_t>(depth - level)));
        out.insert(out.end(), {'t', 'r', 'a', 'k'});
    }
    put32(out, 16);
    out.insert(out.end(), {'m', 'd', 'a', 't', 0, 0, 0, 0, 0, 0, 0, 0});
    writeBytes(path, out);
}

} // namespace PhotosTesting
