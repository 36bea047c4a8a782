#pragma once
// What the Memories provider's tests share: a photo library in a fresh
// temporary folder installed as the shared one (with real JPEG originals),
// a fixed clock, a fixed time zone, a recording calendar over the real
// Gregorian one, and an image manager that records every request before the
// platform's own manager serves it.

#include "MemoriesProvider.h"
#include "RecordingImageManager.h"
#include "ScriptedCalendar.h"
#include "TemporaryDirectory.h"

#include <Foundation/Calendar.h>
#include <Foundation/Date.h>
#include <Foundation/GregorianCalendar.h>
#include <Foundation/ServiceOverride.h>
#include <Foundation/TimeZone.h>
#include <Foundation/TimeZoneSource.h>
#include <Photos/PHImageManager.h>
#include <Photos/PHPhotoLibrary.h>
#include <Photos/PhotoLibraryStore.h>
#include <UIKit/UIImage.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MemoriesTesting {

using TestSupport::RecordingImageManager;

// One asset to put into the library. Images get a real JPEG original of the
// given size; other media types get none.
struct Photo {
    std::string localIdentifier; // "NAME/L0/001"; NAME.jpg is its original
    Foundation::Date created;
    Photos::PHAssetMediaType mediaType = Photos::PHAssetMediaType::image;
    bool cloudOnly = false;
    bool selected = false;
    int width = 32;
    int height = 20;
};

// A JPEG of that size with a gradient, so that it is not trivially small.
inline Foundation::Data jpegOfSize(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = 128;
            pixel[3] = 255;
        }
    const auto image = UIKit::UIImage::imageWithPixels(width, height, std::move(rgba));
    const auto jpeg = UIKit::UIImageJPEGRepresentation(image, 0.9);
    EXPECT_TRUE(jpeg);
    return jpeg.value_or(Foundation::Data());
}

inline bool looksLikeJPEG(const std::optional<Foundation::Data>& data) {
    return data && data->length() > 3 && data->bytes()[0] == 0xFF && data->bytes()[1] == 0xD8 &&
           data->bytes()[2] == 0xFF;
}

inline std::vector<std::string>
identifiers(const std::vector<MemoriesProvider::DatedAsset>& assets) {
    std::vector<std::string> found;
    for (const auto& item : assets)
        found.push_back(item.asset->localIdentifier());
    return found;
}

inline std::vector<std::int64_t> yearsAgo(const std::vector<MemoriesProvider::DatedAsset>& assets) {
    std::vector<std::int64_t> years;
    for (const auto& item : assets)
        years.push_back(item.yearsAgo);
    return years;
}

// "NAME/L0/001" for a short name.
inline std::string identifier(const std::string& name) {
    return name + "/L0/001";
}

// The moment at which a wall clock in the current time zone reads this.
inline Foundation::Date local(long year, long month, long day, long hour = 12, long minute = 0,
                              long second = 0) {
    Foundation::DateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    components.hour = hour;
    components.minute = minute;
    components.second = second;
    Foundation::GregorianCalendar gregorian(Foundation::TimeZone::current());
    const auto date = gregorian.dateFromComponents(components);
    EXPECT_TRUE(date);
    return date.value_or(Foundation::Date());
}

class MemoriesTest : public ::testing::Test {
protected:
    MemoriesTest()
        : m_library(Photos::PHPhotoLibrary::libraryWithDirectory(dir.path() / "Library")),
          m_clock(clock), m_calendar(calendar), m_imageManager(imageManager) {
        setTimeZone("Europe/Moscow");
        auto opened = Photos::PhotoLibraryStore::open(
            dir.path() / "Library", Photos::PhotoLibraryStore::OpenMode::createIfMissing);
        if (!opened.ok())
            ADD_FAILURE() << opened.error().localizedDescription;
        else
            store = opened.value();
    }

    void setTimeZone(const std::string& identifier) {
        const auto zone = Foundation::TimeZone::withIdentifier(identifier);
        ASSERT_TRUE(zone) << identifier;
        m_timeZone.reset();
        m_timeZone.emplace(Foundation::FixedTimeZoneSource::make(*zone));
    }

    void authorize(Photos::PHAuthorizationStatus status) {
        ASSERT_TRUE(store->setAuthorizationStatus(Photos::PHAccessLevel::readWrite, status).ok());
    }

    void add(const std::vector<Photo>& photos) {
        std::map<std::pair<int, int>, Foundation::Data> originals;
        std::vector<Photos::AssetRecord> rows;
        for (const Photo& photo : photos) {
            Photos::AssetRecord row;
            row.localIdentifier = photo.localIdentifier;
            row.creationDate = photo.created;
            row.mediaType = photo.mediaType;
            row.pixelWidth = photo.width;
            row.pixelHeight = photo.height;
            row.fileName =
                photo.localIdentifier.substr(0, photo.localIdentifier.find('/')) + ".jpg";
            row.cloudOnly = photo.cloudOnly;
            row.selected = photo.selected;
            if (photo.mediaType == Photos::PHAssetMediaType::image) {
                const auto size = std::make_pair(photo.width, photo.height);
                if (!originals.count(size))
                    originals[size] = jpegOfSize(photo.width, photo.height);
                const auto written = originals[size].writeToURL(store->originalFileURL(row));
                ASSERT_TRUE(written.ok()) << written.error().localizedDescription;
            }
            rows.push_back(std::move(row));
        }
        const auto failure = store->insertAssets(rows);
        ASSERT_TRUE(failure.ok()) << failure.error().localizedDescription;
    }

    // The calls of one operation that the provider made of the calendar.
    std::vector<ScriptedCalendar::Call> callsOf(ScriptedCalendar::Operation operation) const {
        std::vector<ScriptedCalendar::Call> matching;
        for (const auto& call : calendar->calls())
            if (call.operation == operation)
                matching.push_back(call);
        return matching;
    }
    // The years whose window start the fetch asked the calendar for, in order.
    std::vector<long> queriedYears() const {
        std::vector<long> years;
        for (const auto& call : callsOf(ScriptedCalendar::Operation::dateFromComponents))
            years.push_back(call.components.year.value_or(-1));
        return years;
    }

    const MemoriesProvider provider{15, 12, 6, UIKit::CGSize{800, 800}};
    TestSupport::TemporaryDirectory dir;
    std::shared_ptr<Photos::PhotoLibraryStore> store;
    std::shared_ptr<Foundation::FixedClock> clock =
        std::make_shared<Foundation::FixedClock>(Foundation::Date());
    std::shared_ptr<ScriptedCalendar> calendar =
        ScriptedCalendar::make(Foundation::GregorianCalendar::make());
    std::shared_ptr<RecordingImageManager> imageManager = std::make_shared<RecordingImageManager>();

private:
    Foundation::ServiceOverride<Photos::PHPhotoLibrary> m_library;
    Foundation::ServiceOverride<Foundation::Clock> m_clock;
    Foundation::ServiceOverride<Foundation::Calendar> m_calendar;
    Foundation::ServiceOverride<Photos::PHImageManager> m_imageManager;
    std::optional<Foundation::ServiceOverride<Foundation::TimeZoneSource>> m_timeZone;
};

} // namespace MemoriesTesting
