#include "JPEGDecoder.h"

#include "AreaResampler.h"

#include <Photos/ExifMetadata.h>
#include <Photos/PHPhotosError.h>
#include <UIKit/UIImageVips.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h expects FILE and size_t to be declared already.
#include <jerror.h>
#include <jpeglib.h>

namespace Photos {

using Foundation::NSError;
using Foundation::Result;

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// We jump back to the guarded call that reached it; guarded() below keeps
// every C++ object outside the frames that the jump skips.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool endedEarly = false;
    char message[JMSG_LENGTH_MAX] = {};
};

extern "C" void onFatalError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

extern "C" void onMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return; // trace messages
    // A file cut short decodes to grey below the cut; that is a damaged
    // photo, not one to show. Other warnings (stray bytes between markers)
    // leave the picture whole.
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF)
        errors->endedEarly = true;
    info->err->num_warnings++;
}

// Runs body, which may only call libjpeg and must own nothing with a
// destructor; false when libjpeg gave up inside it.
template <class Body> bool guarded(ErrorManager& errors, const Body& body) {
    if (setjmp(errors.jump) != 0)
        return false;
    body();
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    bool created = false;
    ~Decompressor() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

NSError damaged(const std::filesystem::path& path, const std::string& why) {
    return makePhotosError(PHPhotosErrorCode::invalidResource,
                           "The original " + path.string() + " cannot be decoded: " + why);
}

} // namespace

bool JPEGDecoder::looksLikeJPEG(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    unsigned char head[3] = {};
    return file && std::fread(head, 1, 3, file.get()) == 3 && head[0] == 0xFF && head[1] == 0xD8 &&
           head[2] == 0xFF;
}

Result<std::optional<RGBAImage>> JPEGDecoder::decode(const std::filesystem::path& path,
                                                     const Request& request) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        const int error = errno;
        return makePhotosError(error == ENOENT ? PHPhotosErrorCode::missingResource
                                               : PHPhotosErrorCode::invalidResource,
                               "The original " + path.string() + " cannot be read: " +
                                   NSError::posix(error).localizedDescription);
    }

    Decompressor jpeg;
    jpeg.info.err = jpeg_std_error(&jpeg.errors.manager);
    jpeg.errors.manager.error_exit = onFatalError;
    jpeg.errors.manager.emit_message = onMessage;
    jpeg_decompress_struct* info = &jpeg.info;
    std::FILE* source = file.get();

    if (!guarded(jpeg.errors, [info, source] {
            jpeg_create_decompress(info);
            jpeg_stdio_src(info, source);
            jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(info, TRUE);
        })) {
        // Creating comes first, and destroying a half-made decompressor is safe.
        jpeg.created = true;
        return damaged(path, jpeg.errors.message);
    }
    jpeg.created = true;

    // A header of a few bytes may claim 65500 by 65500: a progressive file
    // then asks for gigabytes of coefficients, and even a baseline one for
    // minutes of decoding. The limits are the ones every image has.
    if (!UIKit::UIImageVipsBridge::isWithinPixelLimits(info->image_width, info->image_height))
        return makePhotosError(PHPhotosErrorCode::invalidResource,
                               "The original " + path.string() + " is larger than an image may be");
    if (info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK)
        return std::optional<RGBAImage>();

    int orientation = 1;
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
            if (const auto exif = ExifMetadata::parse(marker->data, marker->data_length)) {
                orientation = exif->orientation;
                break;
            }
        }
    }
    const bool swaps = orientation >= 5 && orientation <= 8;
    const PixelSize stored{static_cast<long>(info->image_width),
                           static_cast<long>(info->image_height)};
    const PixelSize upright = swaps ? stored.transposed() : stored;
    const PixelSize delivered = ImageGeometry::deliveredSize(
        upright, request.targetSize, request.contentMode, request.resizeMode);
    const PixelSize wantedStored = swaps ? delivered.transposed() : delivered;

    info->scale_num =
        static_cast<unsigned int>(ImageGeometry::jpegScaleNumerator(stored, wantedStored));
    info->scale_denom = 8;
    info->out_color_space = JCS_EXT_RGBA;
    info->dct_method = JDCT_ISLOW;
    if (!guarded(jpeg.errors, [info] {
            jpeg_calc_output_dimensions(info);
            jpeg_start_decompress(info);
        }))
        return damaged(path, jpeg.errors.message);

    const int decodedWidth = static_cast<int>(info->output_width);
    const int decodedHeight = static_cast<int>(info->output_height);
    const bool exact = request.resizeMode == PHImageRequestOptionsResizeMode::exact;
    const int width = exact ? static_cast<int>(wantedStored.width) : decodedWidth;
    const int height = exact ? static_cast<int>(wantedStored.height) : decodedHeight;
    AreaResampler resampler(decodedWidth, decodedHeight, width, height, orientation);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(decodedWidth) * 4);
    JSAMPROW rows[1] = {row.data()};
    JSAMPARRAY rowArray = rows;

    while (info->output_scanline < info->output_height) {
        JDIMENSION read = 0;
        if (!guarded(jpeg.errors,
                     [info, rowArray, &read] { read = jpeg_read_scanlines(info, rowArray, 1); }))
            return damaged(path, jpeg.errors.message);
        if (read != 1 || jpeg.errors.endedEarly)
            return damaged(path, "the file ends early");
        resampler.pushRow(row.data());
    }
    if (!guarded(jpeg.errors, [info] { jpeg_finish_decompress(info); }))
        return damaged(path, jpeg.errors.message);
    if (jpeg.errors.endedEarly)
        return damaged(path, "the file ends early");

    return std::optional<RGBAImage>(resampler.finish());
}

} // namespace Photos
