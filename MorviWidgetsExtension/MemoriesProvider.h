#pragma once
// The Memories widget's timeline provider: photos taken on today's month and
// day in earlier years. A plain value that the widget configuration makes with
// its four constants; it keeps nothing between calls, so every operation
// fetches afresh from the shared photo library and reads the clock and the
// current calendar itself.
//
// Every operation runs wholly on the calling thread: the fetch and the image
// requests are synchronous, and each completion is called exactly once before
// the operation returns. Nothing is reported when a step fails (no library,
// no access, a date the calendar cannot form, no image): the result is only
// smaller.

#include "MemoriesEntry.h"

#include <Foundation/Calendar.h>
#include <Foundation/Data.h>
#include <Foundation/Date.h>
#include <Photos/PHAsset.h>
#include <Photos/PHImageResultInfo.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIImage.h>
#include <WidgetKit/Timeline.h>
#include <WidgetKit/TimelineProviderContext.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct MemoriesProvider {
    using Entry = MemoriesEntry;

    // A photo of the this-day fetch and how many years before this one lies
    // the day on which it was found (1 to kThisDayYears).
    struct DatedAsset {
        std::shared_ptr<Photos::PHAsset> asset;
        std::int64_t yearsAgo = 0;
    };

    // How many earlier years the fetch searches, from last year back; at
    // least 1.
    std::int64_t kThisDayYears;
    // Most photos one fetch collects over all years; at least 1.
    std::int64_t kMaxPhotos;
    // Most photo entries of one timeline; at least 1.
    std::int64_t kEntries;
    // Target size of every image request, in pixels as the request takes it.
    UIKit::CGSize kTarget;

    // (now, no bytes, 0, false, no identifier), whatever the library holds.
    Entry placeholder(const WidgetKit::TimelineProviderContext& context) const;
    // The context is not read: the gallery's preview gets the full fetch too.
    void getSnapshot(const WidgetKit::TimelineProviderContext& context,
                     std::function<void(Entry)> completion) const;
    // The context is not read: every family gets the same timeline.
    void getTimeline(const WidgetKit::TimelineProviderContext& context,
                     std::function<void(WidgetKit::Timeline<Entry>)> completion) const;

    // The snapshot: the day's pick with its image, or an entry without a
    // photo that asks for access when access was denied or restricted.
    void makeSnapshotEntry(const std::function<void(Entry)>& completion) const;
    // Images created on today's month and day in each of the last
    // kThisDayYears years, last year first and newest first within a year;
    // at most kMaxPhotos of them. Empty without access.
    std::vector<DatedAsset> fetchThisDayAssets() const;
    // The asset's image at kTarget (aspect fill, exact, high quality, never
    // from the network) as JPEG at quality 0.8; none when no image came or it
    // could not be encoded.
    std::optional<Foundation::Data>
    loadImageData(const std::shared_ptr<Photos::PHAsset>& asset) const;
    // The day's timeline (MemoriesProvider+Timeline.cpp): up to kEntries
    // photo entries spaced evenly over 24 hours, reloaded after the next
    // local midnight.
    void makeTimeline(const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const;

private:
    // The fetch's per-asset callback, bound to the list under construction,
    // the year's yearsAgo and the cap.
    static void collectAsset(const std::shared_ptr<std::vector<DatedAsset>>& list,
                             std::int64_t yearsAgo, std::int64_t maxPhotos,
                             const std::shared_ptr<Photos::PHAsset>& asset, std::size_t index,
                             bool& stop);
    // The image request's result handler, bound to the request's result cell.
    static void storeJPEGData(const std::shared_ptr<std::optional<Foundation::Data>>& cell,
                              const std::shared_ptr<UIKit::UIImage>& image,
                              const Photos::PHImageResultInfo& info);
};

// A permutation of 0 ... count - 1 fixed by count and seed: a Fisher-Yates
// shuffle from the back driven by SplitMix64. count is never negative.
std::vector<std::int64_t> shuffledIndices(std::int64_t count, std::uint64_t seed);

// The ordinal of the date's day within its year (1 on 1 January), or 0 when
// the calendar has none: the seed that keeps one order for a whole day.
std::uint64_t daySeed(Foundation::Calendar& calendar, Foundation::Date date);

// The this-day list's item that stands first in today's order; none for an
// empty list (the calendar is then not read).
std::optional<MemoriesProvider::DatedAsset>
pickSnapshotAsset(const std::vector<MemoriesProvider::DatedAsset>& list);

// The date with its second set to 0 by the calendar, or the date itself when
// the calendar gives none.
Foundation::Date zeroSeconds(Foundation::Date date, Foundation::Calendar& calendar);
