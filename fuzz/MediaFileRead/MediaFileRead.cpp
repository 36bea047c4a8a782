// A file handed to the photo app's import: what MediaFile::read learns from
// it (its type by content, an image's header and EXIF, an MP4's boxes), the
// EXIF parser on the bytes themselves (as a JPEG's APP1 block or a PNG's eXIf
// chunk gives them), and the EXIF date reader on the input cut at its first
// NUL (the date, then the offset). Whatever is read must make sense: an image
// has a size, a video none below zero, an orientation is one of EXIF's eight.

#include "../FuzzInput.h"

#include <MediaFile.h>
#include <Photos/ExifMetadata.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = MorviFuzz::InputFile::shared().hold(data, size);
    if (const auto file = System::MediaFile::read(path); file.ok()) {
        const auto& read = file.value();
        if (read.mediaType == Photos::PHAssetMediaType::image)
            MORVI_FUZZ_CHECK(read.pixelWidth > 0 && read.pixelHeight > 0);
        else
            MORVI_FUZZ_CHECK(read.mediaType == Photos::PHAssetMediaType::video &&
                             read.pixelWidth >= 0 && read.pixelHeight >= 0);
    }

    if (const auto exif = Photos::ExifMetadata::parse(data, size))
        MORVI_FUZZ_CHECK(exif->orientation >= 1 && exif->orientation <= 8);

    const auto parts = MorviFuzz::splitAtNul(data, size);
    (void)System::MediaFile::dateFromExif(
        parts[0], parts.size() > 1 ? std::optional<std::string>(parts[1]) : std::nullopt);
    return 0;
}
