#include <Photos/ExifMetadata.h>
#include <libexif/exif-data.h>
#include <memory>

namespace Photos {

namespace {

struct ExifDataDeleter {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

std::optional<std::string> asciiEntry(ExifData* data, ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size == 0)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(entry->data), entry->size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    // Cameras that do not know the time write blanks or zeros; that is no date.
    if (text.empty() || text.find_first_not_of(" :0") == std::string::npos)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<ExifMetadata> ExifMetadata::parse(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 14)
        return std::nullopt;
    std::unique_ptr<ExifData, ExifDataDeleter> data(exif_data_new());
    if (!data)
        return std::nullopt;
    // Read what is there, as it is: no tags made up to follow the standard,
    // and maker notes (which can be large and odd) left alone.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_set_option(data.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(data.get(), bytes, static_cast<unsigned int>(size));
    bool anyTag = false;
    for (int ifd = 0; ifd < EXIF_IFD_COUNT; ++ifd)
        anyTag = anyTag || (data->ifd[ifd] && data->ifd[ifd]->count > 0);
    if (!anyTag)
        return std::nullopt;

    ExifMetadata metadata;
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->size >= 2) {
        const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
        if (value >= 1 && value <= 8)
            metadata.orientation = value;
    }
    metadata.dateTimeOriginal = asciiEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    metadata.offsetTimeOriginal =
        asciiEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL);
    return metadata;
}

} // namespace Photos
