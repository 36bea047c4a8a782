#include "MemoriesProvider.h"

#include <Foundation/DateComponents.h>
#include <Foundation/NSPredicate.h>
#include <Foundation/NSSortDescriptor.h>
#include <Photos/PHAccessLevel.h>
#include <Photos/PHAuthorizationStatus.h>
#include <Photos/PHFetchOptions.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHImageRequestOptions.h>
#include <Photos/PHPhotoLibrary.h>
#include <WidgetKit/TimelineProvider.h>
#include <functional>
#include <utility>

using Foundation::Calendar;
using Foundation::Data;
using Foundation::Date;
using Foundation::DateComponents;
using Foundation::NSPredicate;
using Foundation::NSSortDescriptor;
using Photos::PHAccessLevel;
using Photos::PHAsset;
using Photos::PHAssetMediaType;
using Photos::PHAuthorizationStatus;
using Photos::PHFetchOptions;
using Photos::PHImageContentMode;
using Photos::PHImageManager;
using Photos::PHImageRequestOptions;
using Photos::PHImageRequestOptionsDeliveryMode;
using Photos::PHImageRequestOptionsResizeMode;
using Photos::PHImageResultInfo;
using Photos::PHPhotoLibrary;
using UIKit::UIImage;
using UIKit::UIImageJPEGRepresentation;
using WidgetKit::Timeline;
using WidgetKit::TimelineProviderContext;

static_assert(WidgetKit::TimelineProvider<MemoriesProvider>);

namespace {

// Both bounds strict: a photo at the day's first second or at its last one
// (23:59:59) lies outside the window.
constexpr const char* kThisDayFormat =
    "creationDate > %@ AND creationDate < %@ AND mediaType == %d";
constexpr double kJPEGQuality = 0.8;

// SplitMix64's increment and its two mixing multipliers.
constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMixMultiplier1 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t kMixMultiplier2 = 0x94D049BB133111EBULL;

} // namespace

MemoriesEntry MemoriesProvider::placeholder(const TimelineProviderContext&) const {
    return MemoriesEntry{Date::now(), std::nullopt, 0, false, std::nullopt};
}

void MemoriesProvider::getSnapshot(const TimelineProviderContext&,
                                   std::function<void(MemoriesEntry)> completion) const {
    makeSnapshotEntry(completion);
}

void MemoriesProvider::getTimeline(const TimelineProviderContext&,
                                   std::function<void(Timeline<MemoriesEntry>)> completion) const {
    makeTimeline(completion);
}

void MemoriesProvider::makeSnapshotEntry(
    const std::function<void(MemoriesEntry)>& completion) const {
    const std::vector<DatedAsset> assets = fetchThisDayAssets();
    if (const std::optional<DatedAsset> picked = pickSnapshotAsset(assets)) {
        std::optional<Data> imageData = loadImageData(picked->asset);
        const Date now = Date::now();
        completion(MemoriesEntry{now, std::move(imageData), picked->yearsAgo, false,
                                 picked->asset->localIdentifier()});
        return;
    }
    // Only an empty day makes the status matter: a user who never answered
    // gets the no-memories message rather than a request for access.
    const PHAuthorizationStatus status =
        PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite);
    const bool needsAccess =
        status == PHAuthorizationStatus::denied || status == PHAuthorizationStatus::restricted;
    const Date now = Date::now();
    completion(MemoriesEntry{now, std::nullopt, 0, needsAccess, std::nullopt});
}

std::vector<MemoriesProvider::DatedAsset> MemoriesProvider::fetchThisDayAssets() const {
    const std::shared_ptr<Calendar> calendar = Calendar::current();
    const Date now = Date::now();
    const DateComponents today = calendar->dateComponents(
        {Calendar::Component::year, Calendar::Component::month, Calendar::Component::day}, now);
    if (!today.year || !today.month || !today.day)
        return {};

    auto list = std::make_shared<std::vector<DatedAsset>>();
    const auto isFull = [&] { return static_cast<std::int64_t>(list->size()) >= kMaxPhotos; };
    for (std::int64_t yearsAgo = 1; yearsAgo <= kThisDayYears; ++yearsAgo) {
        // The components go to the calendar unchecked: it decides what
        // 29 February of a common year is, and a year it cannot name is
        // skipped.
        DateComponents startComponents;
        startComponents.year = *today.year - yearsAgo;
        startComponents.month = *today.month;
        startComponents.day = *today.day;
        startComponents.hour = 0;
        startComponents.minute = 0;
        startComponents.second = 0;
        const std::optional<Date> start = calendar->dateFromComponents(startComponents);
        if (!start)
            continue;

        // 23:59:59 on the clock of the start's day, not 23:59:59 of elapsed
        // time: a day of 23 or 25 hours is still one calendar day. Where the
        // clocks go back at midnight the day's last hour comes twice, and
        // its second run still belongs to the day.
        const std::optional<Date> end =
            calendar->dateBySettingHour(23, 59, 59, *start, Calendar::RepeatedTimePolicy::last);
        if (!end)
            continue;

        // The format is fixed, so this never fails; if it did, fetching
        // without the predicate would find every asset, so the year yields
        // nothing instead.
        auto predicate = NSPredicate::predicateWithFormat(
            kThisDayFormat, {*start, *end, static_cast<long long>(PHAssetMediaType::image)});
        if (predicate.ok()) {
            const std::shared_ptr<PHFetchOptions> options = PHFetchOptions::make();
            options->predicate = std::move(predicate).value();
            options->sortDescriptors = {NSSortDescriptor("creationDate", false)};
            PHAsset::fetchAssetsWithOptions(options)->enumerateObjectsUsingBlock(
                std::bind_front(&MemoriesProvider::collectAsset, list, yearsAgo, kMaxPhotos));
        }
        if (isFull())
            break;
    }
    return *list;
}

void MemoriesProvider::collectAsset(const std::shared_ptr<std::vector<DatedAsset>>& list,
                                    std::int64_t yearsAgo, std::int64_t maxPhotos,
                                    const std::shared_ptr<PHAsset>& asset, std::size_t,
                                    bool& stop) {
    list->push_back(DatedAsset{asset, yearsAgo});
    if (static_cast<std::int64_t>(list->size()) >= maxPhotos)
        stop = true;
}

std::optional<Data> MemoriesProvider::loadImageData(const std::shared_ptr<PHAsset>& asset) const {
    const std::shared_ptr<PHImageRequestOptions> options = PHImageRequestOptions::make();
    options->synchronous = true;
    options->deliveryMode = PHImageRequestOptionsDeliveryMode::highQualityFormat;
    options->resizeMode = PHImageRequestOptionsResizeMode::exact;
    // A widget has no time to wait for the cloud: such a photo shows without
    // its image.
    options->networkAccessAllowed = false;

    auto cell = std::make_shared<std::optional<Data>>();
    PHImageManager::defaultManager()->requestImageForAsset(
        asset, kTarget, PHImageContentMode::aspectFill, options,
        std::bind_front(&MemoriesProvider::storeJPEGData, cell));
    // Synchronous: the handler has run by now.
    return *cell;
}

void MemoriesProvider::storeJPEGData(const std::shared_ptr<std::optional<Data>>& cell,
                                     const std::shared_ptr<UIImage>& image,
                                     const PHImageResultInfo&) {
    if (!image)
        return;
    *cell = UIImageJPEGRepresentation(image, kJPEGQuality);
}

std::vector<std::int64_t> shuffledIndices(std::int64_t count, std::uint64_t seed) {
    if (count <= 0)
        return {};
    std::vector<std::int64_t> indices(static_cast<std::size_t>(count));
    for (std::size_t position = 0; position < indices.size(); ++position)
        indices[position] = static_cast<std::int64_t>(position);
    if (count == 1)
        return indices;

    std::uint64_t state = seed + kGoldenGamma;
    for (std::uint64_t i = static_cast<std::uint64_t>(count) - 1; i >= 1; --i) {
        state += kGoldenGamma;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * kMixMultiplier1;
        z = (z ^ (z >> 27)) * kMixMultiplier2;
        const std::uint64_t draw = z ^ (z >> 31);
        // The plain remainder: a slight bias is no matter for picking photos,
        // and the order must stay the same on every device.
        const std::uint64_t j = draw % (i + 1);
        if (j != i)
            std::swap(indices[i], indices[j]);
    }
    return indices;
}

std::uint64_t daySeed(Calendar& calendar, Date date) {
    const std::optional<long> ordinal =
        calendar.ordinality(Calendar::Component::day, Calendar::Component::year, date);
    return ordinal ? static_cast<std::uint64_t>(*ordinal) : 0;
}

std::optional<MemoriesProvider::DatedAsset>
pickSnapshotAsset(const std::vector<MemoriesProvider::DatedAsset>& list) {
    if (list.empty())
        return std::nullopt;
    const std::shared_ptr<Calendar> calendar = Calendar::current();
    const Date now = Date::now();
    const std::vector<std::int64_t> order =
        shuffledIndices(static_cast<std::int64_t>(list.size()), daySeed(*calendar, now));
    return list[static_cast<std::size_t>(order.front())];
}
