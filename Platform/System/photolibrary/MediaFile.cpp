#include "MediaFile.h"

#include <Foundation/Calendar.h>
#include <Foundation/ISO8601.h>
#include <Graphics/VipsImageRef.h>
#include <Graphics/VipsStartup.h>
#include <Photos/ExifMetadata.h>
#include <Photos/PHPhotosError.h>
#include <UniformTypeIdentifiers/UTType.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <vips/vips.h>

namespace System {

using Foundation::Date;
using Foundation::NSError;
using Foundation::Result;
using Photos::PHAssetMediaType;
using UniformTypeIdentifiers::UTType;

namespace {

NSError importError(const std::filesystem::path& path, const std::string& problem) {
    return Photos::makePhotosError(Photos::PHPhotosErrorCode::invalidResource,
                                   path.string() + ": " + problem);
}

std::string firstLine(const char* text) {
    std::string line = text ? text : "";
    line = line.substr(0, line.find('\n'));
    return line.empty() ? "unknown error" : line;
}

struct ImageHeader {
    long width = 0;
    long height = 0;
    Photos::ExifMetadata exif;
};

Result<ImageHeader> readImageHeader(const std::filesystem::path& path) {
    if (!Graphics::startVips())
        return importError(path, "the image library cannot start");
    // Only the header is read here; pixels are decoded when someone asks.
    const Graphics::VipsImageRef image =
        Graphics::VipsImageRef::adopt(vips_image_new_from_file(path.c_str(), nullptr));
    if (!image) {
        auto failure =
            importError(path, "not a readable image (" + firstLine(vips_error_buffer()) + ")");
        vips_error_clear();
        return failure;
    }
    ImageHeader header;
    header.width = vips_image_get_width(image.get());
    header.height = vips_image_get_height(image.get());
    if (vips_image_get_typeof(image.get(), VIPS_META_EXIF_NAME)) {
        const void* blob = nullptr;
        size_t length = 0;
        if (vips_image_get_blob(image.get(), VIPS_META_EXIF_NAME, &blob, &length) == 0) {
            if (auto exif =
                    Photos::ExifMetadata::parse(static_cast<const std::uint8_t*>(blob), length))
                header.exif = *exif;
        }
    }
    int orientation = 1;
    if (vips_image_get_typeof(image.get(), VIPS_META_ORIENTATION) &&
        vips_image_get_int(image.get(), VIPS_META_ORIENTATION, &orientation) == 0 &&
        orientation >= 1 && orientation <= 8)
        header.exif.orientation = orientation;
    if (header.exif.swapsWidthAndHeight())
        std::swap(header.width, header.height);
    return header;
}

// The size an MP4 or QuickTime file gives its first visual track, from the
// track header (tkhd) inside moov/trak. Other containers say nothing here.
class MovieBoxes {
public:
    explicit MovieBoxes(const std::filesystem::path& path) : m_file(path, std::ios::binary) {}

    // What the boxes say: a size, nothing, or that they nest deeper than any
    // movie does (a file made to exhaust the reader).
    struct TrackSize {
        std::optional<std::pair<long, long>> size;
        bool tooDeep = false;
    };

    TrackSize trackSize() {
        std::uint64_t offset = 0;
        while (auto box = boxAt(offset)) {
            if (box->type == "moov") {
                // The movie box holds only headers; a cap keeps a broken size
                // from costing memory.
                if (box->contentSize > (64u << 20))
                    return {};
                std::vector<std::uint8_t> content(box->contentSize);
                m_file.seekg(static_cast<std::streamoff>(box->contentStart));
                m_file.read(reinterpret_cast<char*>(content.data()),
                            static_cast<std::streamsize>(content.size()));
                if (!m_file)
                    return {};
                return sizeInMovie(content.data(), content.size(), 0);
            }
            if (box->size == 0)
                break;
            offset += box->size;
        }
        return {};
    }

private:
    struct Box {
        std::string type;
        std::uint64_t size = 0; // 0: to the end of the file
        std::uint64_t contentStart = 0;
        std::uint64_t contentSize = 0;
    };

    static std::uint32_t be32(const std::uint8_t* p) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               p[3];
    }
    static std::uint64_t be64(const std::uint8_t* p) {
        return std::uint64_t(be32(p)) << 32 | be32(p + 4);
    }

    std::optional<Box> boxAt(std::uint64_t offset) {
        std::array<std::uint8_t, 16> head{};
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(offset));
        m_file.read(reinterpret_cast<char*>(head.data()), 8);
        if (m_file.gcount() != 8)
            return std::nullopt;
        Box box;
        box.type.assign(reinterpret_cast<const char*>(head.data() + 4), 4);
        box.size = be32(head.data());
        std::uint64_t header = 8;
        if (box.size == 1) {
            m_file.read(reinterpret_cast<char*>(head.data() + 8), 8);
            if (m_file.gcount() != 8)
                return std::nullopt;
            box.size = be64(head.data() + 8);
            header = 16;
        }
        if (box.size != 0 && box.size < header)
            return std::nullopt;
        box.contentStart = offset + header;
        if (box.size == 0) {
            m_file.seekg(0, std::ios::end);
            const auto fileEnd = static_cast<std::uint64_t>(m_file.tellg());
            box.contentSize = fileEnd > box.contentStart ? fileEnd - box.contentStart : 0;
        } else {
            box.contentSize = box.size - header;
        }
        return box;
    }

    // A track box sits right inside the movie box; a few levels more are
    // slack for writers that wrap it, and the bound keeps a file of nested
    // boxes from running the stack out.
    static constexpr int kMaxTrackDepth = 8;

    // Walks the boxes of one container held in memory, depth track boxes down.
    static TrackSize sizeInMovie(const std::uint8_t* data, std::size_t size, int depth) {
        if (depth > kMaxTrackDepth)
            return {std::nullopt, true};
        for (std::size_t at = 0; at + 8 <= size;) {
            std::uint64_t boxSize = be32(data + at);
            const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
            std::size_t header = 8;
            if (boxSize == 1 && at + 16 <= size) {
                boxSize = be64(data + at + 8);
                header = 16;
            } else if (boxSize == 0) {
                boxSize = size - at;
            }
            if (boxSize < header || boxSize > size - at)
                return {};
            const std::uint8_t* content = data + at + header;
            const std::size_t contentSize = static_cast<std::size_t>(boxSize) - header;
            if (type == "trak") {
                if (auto found = sizeInMovie(content, contentSize, depth + 1);
                    found.size || found.tooDeep)
                    return found;
            } else if (type == "tkhd" && contentSize >= 4) {
                // Version 0 keeps 32-bit times, version 1 64-bit ones; the
                // width and height (16.16 fixed point) close the box.
                const std::size_t sizeAt = content[0] == 1 ? 88 : 76;
                if (contentSize >= sizeAt + 8) {
                    const long width = static_cast<long>(be32(content + sizeAt) >> 16);
                    const long height = static_cast<long>(be32(content + sizeAt + 4) >> 16);
                    if (width > 0 && height > 0)
                        return {std::pair{width, height}, false};
                }
            }
            at += static_cast<std::size_t>(boxSize);
        }
        return {};
    }

    std::ifstream m_file;
};

bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::optional<Date> MediaFile::dateFromExif(const std::string& dateTime,
                                            const std::optional<std::string>& offset) {
    // "YYYY:MM:DD HH:MM:SS"
    if (dateTime.size() != 19 || dateTime[4] != ':' || dateTime[7] != ':' || dateTime[10] != ' ' ||
        dateTime[13] != ':' || dateTime[16] != ':' || !allDigits(dateTime, 0, 4) ||
        !allDigits(dateTime, 5, 2) || !allDigits(dateTime, 8, 2) || !allDigits(dateTime, 11, 2) ||
        !allDigits(dateTime, 14, 2) || !allDigits(dateTime, 17, 2))
        return std::nullopt;
    std::string iso = dateTime;
    iso[4] = '-';
    iso[7] = '-';
    iso[10] = 'T';
    if (offset) {
        // The offset's own shape is left to the ISO 8601 reader.
        if (auto date = Foundation::ISO8601::parse(iso + *offset))
            return date;
        // An offset that is not "+HH:MM" ("+5:00") names no zone for sure,
        // but the wall clock beside it is still the camera's: read that as
        // when there is no offset.
    }
    // Without an offset the wall clock is the one of the camera's owner; the
    // calendar's zone is the best guess for it. Reading the text with a zero
    // offset first checks that the day and time exist.
    if (!Foundation::ISO8601::parse(iso + "Z"))
        return std::nullopt;
    Foundation::DateComponents components;
    components.year = std::stol(dateTime.substr(0, 4));
    components.month = std::stol(dateTime.substr(5, 2));
    components.day = std::stol(dateTime.substr(8, 2));
    components.hour = std::stol(dateTime.substr(11, 2));
    components.minute = std::stol(dateTime.substr(14, 2));
    components.second = std::stol(dateTime.substr(17, 2));
    return Foundation::Calendar::current()->dateFromComponents(components);
}

Result<MediaFile> MediaFile::read(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return importError(path, Foundation::NSError::posix(errno).localizedDescription);
    if (!S_ISREG(info.st_mode))
        return importError(path, "not a regular file");
    if (::access(path.c_str(), R_OK) != 0)
        return importError(path, Foundation::NSError::posix(errno).localizedDescription);

    MediaFile file;
    file.modificationDate = Date::withTimeIntervalSince1970(
        static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
    const auto type = UniformTypeIdentifiers::typeOfFileContent(path.string());
    if (!type)
        return importError(path, "not an image or a video");
    if (type->conformsToType(UTType::image())) {
        file.mediaType = PHAssetMediaType::image;
        auto header = readImageHeader(path);
        if (!header.ok())
            return header.error();
        file.pixelWidth = header.value().width;
        file.pixelHeight = header.value().height;
        if (const auto& exif = header.value().exif; exif.dateTimeOriginal)
            file.exifCreationDate = dateFromExif(*exif.dateTimeOriginal, exif.offsetTimeOriginal);
    } else if (type->conformsToType(UTType::movie())) {
        file.mediaType = PHAssetMediaType::video;
        const auto track = MovieBoxes(path).trackSize();
        if (track.tooDeep)
            return importError(path, "not a readable movie (its boxes nest too deeply)");
        if (track.size) {
            file.pixelWidth = track.size->first;
            file.pixelHeight = track.size->second;
        }
    } else {
        return importError(path, "not an image or a video (" + type->identifier() + ")");
    }
    file.fileExtension = type->preferredFilenameExtension().value_or("");
    return file;
}

} // namespace System
