#include "MemoriesProvider.h"

#include <Photos/PHAccessLevel.h>
#include <Photos/PHAuthorizationStatus.h>
#include <Photos/PHPhotoLibrary.h>
#include <WidgetKit/TimelineReloadPolicy.h>
#include <algorithm>
#include <utility>

using Foundation::Calendar;
using Foundation::Data;
using Foundation::Date;
using Photos::PHAccessLevel;
using Photos::PHAuthorizationStatus;
using Photos::PHPhotoLibrary;
using WidgetKit::Timeline;
using WidgetKit::TimelineReloadPolicy;

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr std::int64_t kHoursPerDay = 24;

MemoriesEntry needsAccessEntry(Date now) {
    return MemoriesEntry{now, std::nullopt, 0, true, std::nullopt};
}

MemoriesEntry emptyEntry(Date now) {
    return MemoriesEntry{now, std::nullopt, 0, false, std::nullopt};
}

} // namespace

void MemoriesProvider::makeTimeline(
    const std::function<void(Timeline<MemoriesEntry>)>& completion) const {
    const PHAuthorizationStatus status =
        PHPhotoLibrary::authorizationStatusForAccessLevel(PHAccessLevel::readWrite);
    const std::shared_ptr<Calendar> calendar = Calendar::current();
    const Date now = Date::now();

    // The next local midnight, when the day and with it the photos change.
    const Date reloadDate =
        calendar->dateByAdding(Calendar::Component::day, 1, calendar->startOfDay(now), false)
            .value_or(now.addingTimeInterval(kSecondsPerDay));
    const TimelineReloadPolicy policy = TimelineReloadPolicy::after(reloadDate);

    // Unlike the snapshot, the timeline decides on access before it fetches,
    // and a status not yet determined asks for access as well.
    if (status != PHAuthorizationStatus::authorized && status != PHAuthorizationStatus::limited) {
        completion(Timeline<MemoriesEntry>({needsAccessEntry(now)}, policy));
        return;
    }

    const std::vector<DatedAsset> assets = fetchThisDayAssets();
    if (assets.empty()) {
        completion(Timeline<MemoriesEntry>({emptyEntry(now)}, policy));
        return;
    }

    // The same seed as the snapshot's, so that the first entry shows the
    // snapshot's photo and the order holds for the whole day.
    const std::uint64_t seed = daySeed(*calendar, now);
    const std::vector<std::int64_t> order =
        shuffledIndices(static_cast<std::int64_t>(assets.size()), seed);

    const std::int64_t n = std::min(kEntries, static_cast<std::int64_t>(order.size()));
    // A provider made with no entries to give still answers (with the empty
    // entry below) rather than dividing by zero.
    const std::int64_t step = n > 0 ? std::max<std::int64_t>(kHoursPerDay / n, 1) : kHoursPerDay;

    Date baseDate = now;
    if (const std::optional<Date> minuteSet =
            calendar->dateBySetting(Calendar::Component::minute, 0, now))
        baseDate = zeroSeconds(*minuteSet, *calendar);

    std::vector<MemoriesEntry> entries;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::optional<Date> date =
            calendar->dateByAdding(Calendar::Component::hour, i * step, baseDate, false);
        // A position without a date is left out, and so is its photo: later
        // positions keep their own place in the order.
        if (!date)
            continue;
        const DatedAsset& item =
            assets[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        std::optional<Data> imageData = loadImageData(item.asset);
        entries.push_back(MemoriesEntry{*date, std::move(imageData), item.yearsAgo, false,
                                        item.asset->localIdentifier()});
    }
    if (entries.empty())
        entries.push_back(emptyEntry(now));

    completion(Timeline<MemoriesEntry>(std::move(entries), policy));
}

Date zeroSeconds(Date date, Calendar& calendar) {
    return calendar.dateBySetting(Calendar::Component::second, 0, date).value_or(date);
}
