// The photo-library fetch the Memories widget makes, timed side by side with
// the same rows read straight through SQLite: fifteen one-day queries (one
// per earlier year) over a library of 100,000 assets, twenty rounds.
// Prints one line: "fetch OURS_MS RAW_MS FOUND" (medians per query).
// Usage: LibraryFetchBench DIR   (DIR is made and left for the caller to remove)

#include <Foundation/NSPredicate.h>
#include <Foundation/NSSortDescriptor.h>
#include <Photos/PHAsset.h>
#include <Photos/PHFetchOptions.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PhotoLibraryStore.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

using Foundation::Date;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: LibraryFetchBench DIR\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    auto opened = Photos::PhotoLibraryStore::open(
        directory, Photos::PhotoLibraryStore::OpenMode::createIfMissing);
    if (!opened.ok()) {
        std::fprintf(stderr, "%s\n", opened.error().localizedDescription.c_str());
        return 1;
    }
    auto store = opened.value();
    // Not checked: a refused authorization shows below as fetches that find nothing.
    (void)store->setAuthorizationStatus(Photos::PHAccessLevel::readWrite,
                                        Photos::PHAuthorizationStatus::authorized);
    const Date today = Date::withTimeIntervalSince1970(1686571200); // 2023-06-12T12:00:00Z
    std::vector<Photos::AssetRecord> rows;
    for (int i = 0; i < 100000; ++i) {
        Photos::AssetRecord row;
        row.localIdentifier = std::to_string(i) + "/L0/001";
        row.creationDate = today.addingTimeInterval(-i * 9000.0);
        row.mediaType =
            i % 10 == 0 ? Photos::PHAssetMediaType::video : Photos::PHAssetMediaType::image;
        row.pixelWidth = 4032;
        row.pixelHeight = 3024;
        row.fileName = std::to_string(i) + ".jpg";
        rows.push_back(row);
    }
    (void)store->insertAssets(rows); // a DIR used before already holds these rows
    store.reset();

    const Foundation::ServiceOverride<Photos::PHPhotoLibrary> shared(
        Photos::PHPhotoLibrary::libraryWithDirectory(directory));
    sqlite3* raw = nullptr;
    sqlite3_open_v2((directory / "index.sqlite").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        raw,
        "SELECT localIdentifier, creationDate, mediaType, pixelWidth, pixelHeight, fileName, "
        "cloudOnly, selected FROM assets WHERE creationDate > ? AND creationDate < ? AND "
        "mediaType = 1 ORDER BY creationDate DESC, id DESC",
        -1, &statement, nullptr);

    std::vector<double> ours, direct;
    std::size_t found = 0, foundDirect = 0;
    for (int round = 0; round < 20; ++round) {
        for (int yearsAgo = 1; yearsAgo <= 15; ++yearsAgo) {
            const Date start = today.addingTimeInterval(-43200 - yearsAgo * 365.25 * 86400);
            auto options = Photos::PHFetchOptions::make();
            options->predicate = Foundation::NSPredicate::predicateWithFormat(
                                     "creationDate > %@ AND creationDate < %@ AND mediaType == %d",
                                     {start, start.addingTimeInterval(86399), 1LL})
                                     .value();
            options->sortDescriptors = {Foundation::NSSortDescriptor("creationDate", false)};
            auto begin = Clock::now();
            const auto result = Photos::PHAsset::fetchAssetsWithOptions(options);
            ours.push_back(millisecondsSince(begin));
            found += result->count();

            // The floor: the same rows, stepped and copied out with no objects made.
            begin = Clock::now();
            sqlite3_bind_double(statement, 1, start.timeIntervalSinceReferenceDate());
            sqlite3_bind_double(statement, 2,
                                start.addingTimeInterval(86399).timeIntervalSinceReferenceDate());
            std::vector<std::string> identifiers;
            while (sqlite3_step(statement) == SQLITE_ROW)
                identifiers.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_reset(statement);
            direct.push_back(millisecondsSince(begin));
            foundDirect += identifiers.size();
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    if (found != foundDirect) {
        std::fprintf(stderr, "the fetch found %zu assets, SQLite %zu\n", found, foundDirect);
        return 1;
    }
    std::printf("fetch %.4f %.4f %zu\n", median(ours), median(direct), found);
    return 0;
}
