// Timings of the two costs the Memories widget pays, printed rather than
// asserted (machines differ):
//   fetch: the fifteen one-day queries over a library of 100,000 assets;
//   timeline: six 12-megapixel JPEGs requested at 800 by 800 (aspect fill,
//   exact) and encoded as JPEG at 0.8, against vipsthumbnail -s x800 on the
//   same files, with the peak memory of the process doing it.
// Usage: PhotosBench [fetch|timeline] (both by default). Build it optimised.

#include "ImageFixtures.h"
#include "TemporaryDirectory.h"

#include <Photos/PHAsset.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PhotoLibraryStore.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageVips.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Foundation::Date;
using Clock = std::chrono::steady_clock;

namespace {

// The steady clock never goes backwards, and the double keeps fractions that matter for queries
// well under a millisecond.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The status is stored with the library, so the shared library that benchFetch opens on the same
// directory reads it too.
std::shared_ptr<Photos::PhotoLibraryStore> makeLibrary(const std::filesystem::path& directory) {
    auto store = Photos::PhotoLibraryStore::open(
                     directory, Photos::PhotoLibraryStore::OpenMode::createIfMissing)
                     .value();
    store->setAuthorizationStatus(Photos::PHAccessLevel::readWrite,
                                  Photos::PHAuthorizationStatus::authorized);
    return store;
}

void benchFetch() {
    TestSupport::TemporaryDirectory dir;
    auto store = makeLibrary(dir / "Library");
    // Noon rather than midnight; the day windows below take the half day off again.
    const Date today = Date::withTimeIntervalSince1970(1686571200); // 2023-06-12T12:00:00Z
    std::vector<Photos::AssetRecord> rows;
    for (int i = 0; i < 100000; ++i) {
        Photos::AssetRecord row;
        row.localIdentifier = std::to_string(i) + "/L0/001";
        // Rows are 2.5 hours apart, so 100,000 of them reach back about 28.5 years, past the
        // oldest window of fifteen.
        row.creationDate = today.addingTimeInterval(-i * 9000.0);
        row.mediaType =
            i % 10 == 0 ? Photos::PHAssetMediaType::video : Photos::PHAssetMediaType::image;
        row.pixelWidth = 4032;
        row.pixelHeight = 3024;
        row.fileName = std::to_string(i) + ".jpg";
        rows.push_back(row);
    }
    store->insertAssets(rows);
    // The static fetch below goes to this library. It is declared after dir, so the override is
    // gone before the folder is removed.
    Foundation::ServiceOverride<Photos::PHPhotoLibrary> shared(
        Photos::PHPhotoLibrary::libraryWithDirectory(dir / "Library"));
    std::vector<double> times;
    std::size_t found = 0;
    for (int round = 0; round < 20; ++round) {
        for (int yearsAgo = 1; yearsAgo <= 15; ++yearsAgo) {
            // Taking off 43200 seconds goes from noon to midnight before the years are counted.
            // Four years are exactly 1461 days and land on 2019-06-12T00:00Z, while the years
            // between are off by quarter days.
            const Date start = today.addingTimeInterval(-43200 - yearsAgo * 365.25 * 86400);
            auto options = Photos::PHFetchOptions::make();
            options->predicate = Foundation::NSPredicate::predicateWithFormat(
                                     "creationDate > %@ AND creationDate < %@ AND mediaType == %d",
                                     {start, start.addingTimeInterval(86399), 1LL})
                                     .value();
            options->sortDescriptors = {Foundation::NSSortDescriptor("creationDate", false)};
            // Only the fetch is timed; building the options and counting the result fall outside.
            const auto begin = Clock::now();
            const auto result = Photos::PHAsset::fetchAssetsWithOptions(options);
            times.push_back(millisecondsSince(begin));
            found += result->count();
        }
    }
    // Sorted so that percentiles can be read by position: of 300 samples, the median is at index
    // 150, the 95th percentile at 285 and the maximum at the end.
    std::sort(times.begin(), times.end());
    std::printf("fetch: %zu day queries over 100000 assets, %zu found; median %.3f ms, p95 %.3f "
                "ms, max %.3f ms\n",
                times.size(), found, times[times.size() / 2], times[times.size() * 95 / 100],
                times.back());
}

// Something like a photo for the encoder and decoder: smooth light with
// texture, not a flat field that compresses to nothing.
void writePhoto(const std::filesystem::path& path, unsigned seed) {
    // The size is a power of two, so masking with 4095 below wraps an index into the table.
    std::vector<std::uint8_t> noise(4096);
    // Seeded by photo number, so each photo has its own texture and is the same on every run.
    std::mt19937 random(seed);
    for (auto& value : noise)
        value = static_cast<std::uint8_t>(random() % 48);
    PhotosTesting::writeJPEG(
        path, 4000, 3000,
        [&](int x, int y) {
            // The different steps for x and y slant the repeats of the table, so neighbouring rows
            // do not carry the same noise in the same columns.
            const auto n = noise[static_cast<std::size_t>((x * 7 + y * 13) & 4095)];
            // The sums stay within a byte. Noise is at most 47, so red reaches 199 + 47 = 246,
            // green 199 + 23 = 222 and blue 60 + 80 + 47 = 187; a larger amplitude would wrap and
            // leave hard speckles. Blue also carries a checkerboard of 40-pixel squares.
            return PhotosTesting::RGB{
                static_cast<std::uint8_t>(x * 200 / 4000 + n),
                static_cast<std::uint8_t>(y * 200 / 3000 + n / 2),
                static_cast<std::uint8_t>(((x / 40 + y / 40) % 2) * 60 + 80 + n)};
        },
        {}, 92);
}

void benchTimeline() {
    TestSupport::TemporaryDirectory dir;
    std::vector<std::filesystem::path> photos;
    for (unsigned i = 0; i < 6; ++i)
        photos.push_back(dir / ("photo" + std::to_string(i) + ".jpg"));
    // The photos are made in a child, so that what making them costs does
    // not count towards the peak memory measured here.
    if (const pid_t child = fork(); child == 0) {
        for (unsigned i = 0; i < photos.size(); ++i)
            writePhoto(photos[i], i);
        // _exit skips the exit handlers and the flushing of output buffers inherited from the
        // parent, which would otherwise run twice.
        _exit(0);
    } else {
        int status = 0;
        // The photos must be finished before the first timing. The child's memory stays out of the
        // later RUSAGE_SELF figures, which do not cover child processes.
        waitpid(child, &status, 0);
    }

    // Covers six separate runs of the command, each with its own start-up, decode and written
    // file.
    const auto vipsStart = Clock::now();
    for (const auto& photo : photos) {
        // x800 fixes the height alone: 4000x3000 becomes about 1067x800, the size that filling 800
        // by 800 also needs. vipsthumbnail puts the photo's name in place of %s, and the quotes
        // keep a path with spaces in one piece.
        const std::string command = "vipsthumbnail -s x800 '" + photo.string() + "' -o '" +
                                    (dir / "vips_%s.jpg").string() + "'";
        if (std::system(command.c_str()) != 0)
            std::printf("vipsthumbnail failed on %s\n", photo.c_str());
    }
    const double vipsMilliseconds = millisecondsSince(vipsStart);

    auto store = makeLibrary(dir / "Library");
    std::vector<std::shared_ptr<Photos::PHAsset>> assets;
    for (unsigned i = 0; i < photos.size(); ++i) {
        Photos::AssetRecord row;
        row.localIdentifier = std::to_string(i) + "/L0/001";
        row.mediaType = Photos::PHAssetMediaType::image;
        row.fileName = photos[i].filename().string();
        // The asset is made straight from a record and a file URL, so no index query is counted in
        // the image timing.
        assets.push_back(
            Photos::PHAsset::make(row, Foundation::URL::fileURLWithPath(photos[i].string())));
    }
    auto options = Photos::PHImageRequestOptions::make();
    // The handler below writes to local variables by reference and the loop reads jpeg right after
    // the call, so the result has to arrive before the request returns.
    options->synchronous = true;
    options->deliveryMode = Photos::PHImageRequestOptionsDeliveryMode::highQualityFormat;
    options->resizeMode = Photos::PHImageRequestOptionsResizeMode::exact;
    options->networkAccessAllowed = false;

    // libvips' start-up (its libraries and modules, about 10 MiB here) is
    // the process's, paid once whatever it decodes; it counts in the time,
    // as vipsthumbnail's own start-up does, while the difference between the
    // two memory figures printed is what the timeline itself takes.
    const auto start = Clock::now();
    UIKit::UIImageVipsBridge::startVips();
    rusage before{};
    // ru_maxrss is a high-water mark that never falls, so this reading holds everything up to
    // here, and only growth beyond it shows in the second one.
    getrusage(RUSAGE_SELF, &before);
    std::size_t bytes = 0;
    UIKit::CGSize size;
    std::shared_ptr<UIKit::UIImage> first;
    for (const auto& asset : assets) {
        // Fresh for each asset: if no image arrives it stays empty and adds nothing to the byte
        // total.
        std::optional<Foundation::Data> jpeg;
        Photos::PHImageManager::defaultManager()->requestImageForAsset(
            asset, UIKit::CGSize{800, 800}, Photos::PHImageContentMode::aspectFill, options,
            [&](std::shared_ptr<UIKit::UIImage> image, const Photos::PHImageResultInfo&) {
                if (image) {
                    size = image->size();
                    jpeg = UIKit::UIImageJPEGRepresentation(image, 0.8);
                    // Kept for the comparison with libvips at the end, so its pixels may stay in
                    // memory while the other photos are handled.
                    if (!first)
                        first = image;
                }
            });
        bytes += jpeg ? jpeg->length() : 0;
    }
    const double ours = millisecondsSince(start);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("timeline: 6 photos of 4000x3000 to %.0fx%.0f plus JPEG 0.8 (%zu bytes): %.1f ms "
                "(%.1f a photo)\n",
                size.width, size.height, bytes, ours, ours / 6);
    // A ratio below 1 means less time than the command took; 0.75 is printed as a goal and nothing
    // fails when it is missed.
    std::printf("vipsthumbnail -s x800: %.1f ms (%.1f a photo); ratio %.2f (target at most 0.75)\n",
                vipsMilliseconds, vipsMilliseconds / 6, ours / vipsMilliseconds);
    // Linux gives ru_maxrss in KiB, hence the division by 1024 for MiB.
    std::printf("peak memory of this process: %.1f MiB, %.1f MiB of it before the first request\n",
                usage.ru_maxrss / 1024.0, before.ru_maxrss / 1024.0);

    // How close the first photo comes to libvips' own reduction of it (kept
    // lossless for the comparison).
    const auto reference = dir / "reference.png";
    const std::string command =
        "vipsthumbnail -s x800 '" + photos[0].string() + "' -o '" + reference.string() + "'";
    if (std::system(command.c_str()) != 0 || !first)
        return;
    const auto theirs =
        UIKit::UIImage::imageWithData(Foundation::Data::dataWithContentsOfURL(
                                          Foundation::URL::fileURLWithPath(reference.string()))
                                          .value());
    const auto a = first->decodedRGBAPixels();
    const auto b = theirs ? theirs->decodedRGBAPixels() : std::nullopt;
    // The comparison runs byte by byte over both buffers, so it needs equal dimensions; one pixel
    // of rounding difference in the width would shift every later row.
    if (!a || !b || a->width != b->width || a->height != b->height) {
        std::printf("PSNR: sizes differ\n");
        return;
    }
    double squared = 0;
    std::size_t samples = 0;
    for (std::size_t i = 0; i < a->rgba.size(); ++i) {
        // Bytes 3, 7, 11 and so on are alpha. Counting them would add samples without error and
        // flatter the result.
        if (i % 4 == 3)
            continue;
        const double difference = double(a->rgba[i]) - double(b->rgba[i]);
        squared += difference * difference;
        ++samples;
    }
    // Ten times the logarithm of 255 squared over the mean squared error: an average squared error
    // of 1 gives about 48.1 dB, and identical pixels divide by zero and print as infinite.
    std::printf("PSNR against vipsthumbnail's reduction: %.1f dB\n",
                10 * std::log10(255.0 * 255.0 / (squared / static_cast<double>(samples))));
}

} // namespace

int main(int argc, char** argv) {
    // Without an argument both parts run; an unknown word matches neither, and the program ends
    // without printing.
    const std::string which = argc > 1 ? argv[1] : "all";
    // The timeline must stay first. Peak memory never goes down within a process, so the 100,000
    // rows of the fetch part would otherwise be counted in its figures.
    if (which == "timeline" || which == "all")
        benchTimeline();
    if (which == "fetch" || which == "all")
        benchFetch();
    return 0;
}
