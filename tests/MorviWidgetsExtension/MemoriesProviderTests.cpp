/*
 * Checks how a provider turns the current day into one photo from the same day in an earlier year,
 * stage by stage: the seeded shuffle, the pick from a list, the search through past years, the
 * image request and the finished entry. The fixture supplies the clock, calendar, photo store and
 * image manager. A test first sets access, time and photos, then calls the provider, then compares
 * the result with the calls the calendar and image manager recorded. Expectations build on one
 * another: the shuffle table gives index 8 first for twelve items and seed 60, and the later pick
 * and snapshot tests on 1 March 2025 rely on that.
 */
#include "MemoriesFixture.h"
#include "MemoriesProvider.h"

#include <Foundation/ISO8601.h>
#include <Foundation/URL.h>
#include <Photos/PHAsset.h>
#include <Photos/PHAuthorizationStatus.h>
#include <UIKit/UIImage.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>

using Foundation::Date;
using MemoriesTesting::identifier;
using MemoriesTesting::identifiers;
using MemoriesTesting::local;
using MemoriesTesting::looksLikeJPEG;
using MemoriesTesting::MemoriesTest;
using MemoriesTesting::Photo;
using MemoriesTesting::yearsAgo;
using Operation = ScriptedCalendar::Operation;
using Photos::PHAssetMediaType;
using Photos::PHAuthorizationStatus;
using Photos::PHImageContentMode;
using Photos::PHImageRequestOptionsDeliveryMode;
using Photos::PHImageRequestOptionsResizeMode;
using UIKit::CGSize;
using WidgetKit::TimelineProviderContext;
using WidgetKit::WidgetFamily;

namespace {

// ---- shuffledIndices ----

struct ShuffleCase {
    const char* name;
    std::int64_t count;
    std::uint64_t seed;
    std::vector<std::int64_t> expected;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as its type. Without it a failing case would be shown as raw bytes. The overloads for the other
// case types serve the same purpose.
void PrintTo(const ShuffleCase& c, std::ostream* out) {
    *out << c.name;
}

class ShuffledIndices : public ::testing::TestWithParam<ShuffleCase> {};

// Compares the exact order, not just its validity. A different generator or swap sequence would
// still give a permutation, but it would change which photo a given day shows, and this table
// catches that.
TEST_P(ShuffledIndices, GivesTheSeedsPermutation) {
    const auto& c = GetParam();
    EXPECT_EQ(shuffledIndices(c.count, c.seed), c.expected);
}

// The first element matters most, because the picker takes it. With count 12 and seed 60 it is 8,
// the ninth item of a list. Counts 0 and 1 leave nothing to shuffle, so their results are the same
// for different seeds.
const ShuffleCase kShuffleCases[] = {
    {"ZeroIsEmpty", 0, 0, {}},
    {"ZeroIsEmptyWhateverTheSeed", 0, 60, {}},
    {"OneIsZero", 1, 0, {0}},
    {"OneIsZeroWhateverTheSeed", 1, std::numeric_limits<std::uint64_t>::max(), {0}},
    {"TwoSeed0", 2, 0, {1, 0}},
    {"TwoSeed1", 2, 1, {0, 1}},
    {"ThreeSeed0", 3, 0, {2, 1, 0}},
    {"ThreeSeed1", 3, 1, {2, 0, 1}},
    {"SixSeed1", 6, 1, {5, 2, 4, 3, 0, 1}},
    {"TwelveSeed60", 12, 60, {8, 0, 7, 4, 1, 3, 5, 6, 10, 2, 9, 11}},
};

INSTANTIATE_TEST_SUITE_P(Table, ShuffledIndices, ::testing::ValuesIn(kShuffleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers sizes too long to write out by hand. Sorting the result must give 0 to count - 1, which
// proves that no index is missing, repeated or out of range.
TEST(ShuffledIndicesOfAnySize, IsAPermutationThatTheArgumentsFix) {
    for (const std::int64_t count : {2, 7, 12, 100, 1000})
        for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{366},
                                         std::numeric_limits<std::uint64_t>::max()}) {
            SCOPED_TRACE(testing::Message() << "count " << count << ", seed " << seed);
            const auto order = shuffledIndices(count, seed);
            auto sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<std::int64_t> all(static_cast<std::size_t>(count));
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(sorted, all);
            // A second call with the same arguments must repeat the order, so the shuffle may not
            // depend on state kept between calls or on a random source of its own.
            EXPECT_EQ(shuffledIndices(count, seed), order);
        }
}

// ---- pickSnapshotAsset ----

std::vector<MemoriesProvider::DatedAsset> listOf(int count) {
    std::vector<MemoriesProvider::DatedAsset> list;
    for (int index = 0; index < count; ++index) {
        Photos::AssetRecord row;
        row.localIdentifier = identifier("P" + std::to_string(index));
        row.mediaType = PHAssetMediaType::image;
        list.push_back({Photos::PHAsset::make(row, Foundation::URL::fileURLWithPath("/nowhere")),
                        1 + index % 3});
    }
    return list;
}

class PickSnapshotAsset : public MemoriesTest {};

// 1 March 2025 is day 31 + 28 + 1 = 60 of the year. Seed 60 over twelve items puts index 8 first,
// hence list[8]. The year count must come from the same item as the asset.
TEST_F(PickSnapshotAsset, OnTheSixtiethDayShowsTheNinthOfTwelve) {
    clock->set(local(2025, 3, 1, 15)); // ordinal 60
    const auto list = listOf(12);
    const auto picked = pickSnapshotAsset(list);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->asset, list[8].asset);
    EXPECT_EQ(picked->yearsAgo, list[8].yearsAgo);
}

struct SeedCase {
    const char* name;
    // A function rather than a Date, so that local() runs inside the test and not while the table
    // is being initialised, before any fixture exists.
    Date (*now)();
    // When true, the calendar gives no day of the year, and the pick must fall back to the seed in
    // this row.
    bool noOrdinal;
    std::uint64_t seed;
};
void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << c.name;
}

class PickSnapshotAssetSeed : public MemoriesTest,
                              public ::testing::WithParamInterface<SeedCase> {};

// The expected item is worked out with shuffledIndices itself, so this test checks only which seed
// is used; the shuffle table above checks the order. The recorded call must ask for the day within
// the year, once, for the clock's current time.
TEST_P(PickSnapshotAssetSeed, IsSeededByTheDayOfTheYear) {
    const auto& c = GetParam();
    clock->set(c.now());
    if (c.noOrdinal)
        calendar->yieldNoneOnEveryCall(Operation::ordinality);
    const auto list = listOf(12);
    const auto picked = pickSnapshotAsset(list);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->asset,
              list[static_cast<std::size_t>(shuffledIndices(12, c.seed).front())].asset);
    const auto ordinals = callsOf(Operation::ordinality);
    ASSERT_EQ(ordinals.size(), 1u);
    EXPECT_EQ(ordinals[0].component, Foundation::CalendarComponent::day);
    EXPECT_EQ(ordinals[0].largerComponent, Foundation::CalendarComponent::year);
    EXPECT_EQ(ordinals[0].date, c.now());
}

// 2 March 2025 is day 31 + 28 + 2 = 61. The first of January, one second after midnight, gives 1,
// so the ordinal is used as it comes, counted from 1 and not from 0.
const SeedCase kSeedCases[] = {
    {"NextDay", [] { return local(2025, 3, 2, 9); }, false, 61},
    {"FirstDayOfTheYear", [] { return local(2025, 1, 1, 0, 0, 1); }, false, 1},
    {"NoOrdinalIsSeedZero", [] { return local(2025, 3, 1); }, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, PickSnapshotAssetSeed, ::testing::ValuesIn(kSeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty list has no first index to take, so the function must return before it works out a
// seed. The empty call log proves that order.
TEST_F(PickSnapshotAsset, EmptyListGivesNoneWithoutReadingTheCalendar) {
    EXPECT_FALSE(pickSnapshotAsset({}));
    EXPECT_TRUE(calendar->calls().empty());
}

TEST_F(PickSnapshotAsset, OneItemIsPicked) {
    clock->set(local(2025, 7, 20));
    const auto list = listOf(1);
    const auto picked = pickSnapshotAsset(list);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->asset, list[0].asset);
}

// ---- fetchThisDayAssets ----

class FetchThisDayAssets : public MemoriesTest {
protected:
    // Default scene for the search tests: full access and noon on 15 June 2024, so last year's
    // window lies on 15 June 2023. Tests that need another day or zone set the clock again before
    // they fetch.
    void SetUp() override {
        authorize(PHAuthorizationStatus::authorized);
        clock->set(local(2024, 6, 15, 12));
    }
};

// The list is capped at twelve in total, not per year. All five photos of 2023 go in, which leaves
// 12 - 5 = 7 places for the ten of 2022, filled newest first from 15:00 back to 09:00. The list is
// then full, so 2021 must not be queried at all.
TEST_F(FetchThisDayAssets, TakesLastYearWholeThenTheNewestOfTheYearBefore) {
    std::vector<Photo> photos;
    for (int hour = 8; hour < 13; ++hour)
        photos.push_back({identifier("Y1H" + std::to_string(hour)), local(2023, 6, 15, hour)});
    for (int hour = 6; hour < 16; ++hour)
        photos.push_back({identifier("Y2H" + std::to_string(hour)), local(2022, 6, 15, hour)});
    photos.push_back({identifier("Y3"), local(2021, 6, 15)});
    add(photos);

    const auto list = provider.fetchThisDayAssets();
    EXPECT_EQ(
        identifiers(list),
        (std::vector<std::string>{identifier("Y1H12"), identifier("Y1H11"), identifier("Y1H10"),
                                  identifier("Y1H9"), identifier("Y1H8"), identifier("Y2H15"),
                                  identifier("Y2H14"), identifier("Y2H13"), identifier("Y2H12"),
                                  identifier("Y2H11"), identifier("Y2H10"), identifier("Y2H9")}));
    EXPECT_EQ(yearsAgo(list), (std::vector<std::int64_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(queriedYears(), (std::vector<long>{2023, 2022}));
}

class FetchCap : public FetchThisDayAssets, public ::testing::WithParamInterface<int> {};

// With twelve or more photos in the first year the search stops there, and 2022 is never queried.
// The newest twelve are kept, newest first: of 30 photos, M29 down to M18.
TEST_P(FetchCap, TwelveOfLastYearEndTheSearch) {
    std::vector<Photo> photos;
    for (int minute = 0; minute < GetParam(); ++minute)
        photos.push_back(
            {identifier("M" + std::to_string(minute)), local(2023, 6, 15, 10, minute)});
    photos.push_back({identifier("Y2"), local(2022, 6, 15)});
    add(photos);

    const auto list = provider.fetchThisDayAssets();
    std::vector<std::string> newest;
    for (int minute = GetParam() - 1; minute >= GetParam() - 12; --minute)
        newest.push_back(identifier("M" + std::to_string(minute)));
    EXPECT_EQ(identifiers(list), newest);
    EXPECT_EQ(queriedYears(), (std::vector<long>{2023}));
}

INSTANTIATE_TEST_SUITE_P(LastYearHolds, FetchCap, ::testing::Values(12, 13, 30),
                         [](const auto& info) { return std::to_string(info.param) + "Photos"; });

// Each searched year has a photo one hour before the day and another an hour after it, so an empty
// result shows that the window is tight on both sides. The photo of 2008 is on the right day but
// sixteen years back, one year beyond the fifteen searched, 2023 to 2009.
TEST_F(FetchThisDayAssets, NothingInFifteenYearsMakesFifteenQueries) {
    std::vector<Photo> photos;
    for (long year = 2009; year <= 2023; ++year) {
        photos.push_back({identifier("EVE" + std::to_string(year)), local(year, 6, 14, 23)});
        photos.push_back({identifier("MORROW" + std::to_string(year)), local(year, 6, 16, 1)});
    }
    photos.push_back({identifier("SIXTEEN-YEARS-AGO"), local(2008, 6, 15)});
    add(photos);

    EXPECT_TRUE(provider.fetchThisDayAssets().empty());
    std::vector<long> years;
    for (long year = 2023; year >= 2009; --year)
        years.push_back(year);
    EXPECT_EQ(queriedYears(), years);
    // The year is copied from the recorded call because the list of years has just been compared.
    // What this loop fixes is the rest: midnight on 15 June, with no other component set.
    for (const auto& call : callsOf(Operation::dateFromComponents)) {
        Foundation::DateComponents expected;
        expected.year = call.components.year;
        expected.month = 6;
        expected.day = 15;
        expected.hour = 0;
        expected.minute = 0;
        expected.second = 0;
        EXPECT_EQ(call.components, expected);
    }
    // The end of each window is made by setting 23:59:59 on a date, not by adding a length of time
    // to the start. That is what keeps the window right on days that are not 24 hours long.
    const auto ends = callsOf(Operation::dateBySettingHour);
    ASSERT_EQ(ends.size(), 15u);
    for (const auto& call : ends) {
        Foundation::DateComponents lastSecond;
        lastSecond.hour = 23;
        lastSecond.minute = 59;
        lastSecond.second = 59;
        EXPECT_EQ(call.components, lastSecond);
    }
}

struct BoundCase {
    const char* name;
    long day, hour, minute, second;
    bool found;
};
void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class FetchWindowBounds : public FetchThisDayAssets,
                          public ::testing::WithParamInterface<BoundCase> {};

// Both comparisons are strict: a photo has to be later than 00:00:00 and earlier than 23:59:59.
// One taken exactly at either bound is not found.
TEST_P(FetchWindowBounds, AreStrictAtBothEnds) {
    const auto& c = GetParam();
    add({{identifier("EDGE"), local(2023, 6, c.day, c.hour, c.minute, c.second)}});
    EXPECT_EQ(provider.fetchThisDayAssets().size(), c.found ? 1u : 0u);
}

// Each bound appears with its nearest neighbour inside the window, one second away, so a change
// from strict to inclusive comparison at either end fails exactly one row.
const BoundCase kBoundCases[] = {
    {"Midnight", 15, 0, 0, 0, false},
    {"SecondAfterMidnight", 15, 0, 0, 1, true},
    {"SecondBeforeTheLast", 15, 23, 59, 58, true},
    {"LastSecond", 15, 23, 59, 59, false},
    {"NextMidnight", 16, 0, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FetchWindowBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The three other media types are newer than the image, so a missing type filter would put them
// ahead of it in the list.
TEST_F(FetchThisDayAssets, FindsImagesOnly) {
    add({{identifier("VIDEO"), local(2023, 6, 15, 10), PHAssetMediaType::video},
         {identifier("AUDIO"), local(2023, 6, 15, 11), PHAssetMediaType::audio},
         {identifier("UNKNOWN"), local(2023, 6, 15, 12), PHAssetMediaType::unknown},
         {identifier("IMAGE"), local(2023, 6, 15, 9)}});
    EXPECT_EQ(identifiers(provider.fetchThisDayAssets()),
              std::vector<std::string>{identifier("IMAGE")});
}

TEST_F(FetchThisDayAssets, OnlyVideosFindNothing) {
    add({{identifier("VIDEO"), local(2023, 6, 15, 10), PHAssetMediaType::video}});
    EXPECT_TRUE(provider.fetchThisDayAssets().empty());
}

// The provider must pass month 2 and day 29 for all fifteen years and leave the adjustment to the
// calendar. So 2023 and 2022 give their 1 March photos, while 2020 has a real 29 February and its
// 1 March photo stays out. The photo of 28 February 2023 is not used as a substitute. Years ago
// still counts by the year asked for: 1, 2 and 4.
TEST_F(FetchThisDayAssets, TwentyNinthOfFebruaryGoesToTheCalendarUnchanged) {
    clock->set(local(2024, 2, 29, 12));
    add({{identifier("Y1-MAR1"), local(2023, 3, 1, 10)},
         {identifier("Y1-FEB28"), local(2023, 2, 28, 10)},
         {identifier("Y2-MAR1"), local(2022, 3, 1, 10)},
         {identifier("Y4-FEB29"), local(2020, 2, 29, 10)},
         {identifier("Y4-MAR1"), local(2020, 3, 1, 10)}});

    const auto list = provider.fetchThisDayAssets();
    // Our calendar is lenient: 29 February of a common year is 1 March.
    EXPECT_EQ(identifiers(list),
              (std::vector<std::string>{identifier("Y1-MAR1"), identifier("Y2-MAR1"),
                                        identifier("Y4-FEB29")}));
    EXPECT_EQ(yearsAgo(list), (std::vector<std::int64_t>{1, 2, 4}));
    const auto starts = callsOf(Operation::dateFromComponents);
    ASSERT_EQ(starts.size(), 15u);
    for (const auto& call : starts) {
        EXPECT_EQ(call.components.month, 2);
        EXPECT_EQ(call.components.day, 29);
    }
}

struct SkipCase {
    const char* name;
    // Picks the calendar calls that are to give no date.
    std::function<bool(const ScriptedCalendar::Call&)> noDate;
};
void PrintTo(const SkipCase& c, std::ostream* out) {
    *out << c.name;
}

class FetchSkipsAYear : public FetchThisDayAssets,
                        public ::testing::WithParamInterface<SkipCase> {};

// A year whose start or end cannot be formed is passed over, and the search goes on. Y3 must still
// be found and keep its distance of 3, so the count comes from the year itself and not from the
// position in the list.
TEST_P(FetchSkipsAYear, WhoseWindowTheCalendarCannotForm) {
    calendar->yieldNoneWhen(GetParam().noDate);
    add({{identifier("Y1"), local(2023, 6, 15)},
         {identifier("Y2"), local(2022, 6, 15)},
         {identifier("Y3"), local(2021, 6, 15)}});
    const auto list = provider.fetchThisDayAssets();
    EXPECT_EQ(identifiers(list), (std::vector<std::string>{identifier("Y1"), identifier("Y3")}));
    EXPECT_EQ(yearsAgo(list), (std::vector<std::int64_t>{1, 3}));
}

// Years are searched from the newest back, so the second request for an end of day belongs to
// 2022, the same year that the first case blocks by its start.
const SkipCase kSkipCases[] = {
    {"NoStart",
     [](const ScriptedCalendar::Call& call) {
         return call.operation == Operation::dateFromComponents && call.components.year == 2022;
     }},
    {"NoEnd",
     [](const ScriptedCalendar::Call& call) {
         return call.operation == Operation::dateBySettingHour && call.number == 2;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, FetchSkipsAYear, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without today's month and day there is nothing to look for. The provider must give up before the
// first query, even though a matching photo is in the store.
TEST_F(FetchThisDayAssets, WithoutTodaysComponentsFetchesNothing) {
    calendar->yieldNoneOnEveryCall(Operation::dateComponents);
    add({{identifier("Y1"), local(2023, 6, 15)}});
    EXPECT_TRUE(provider.fetchThisDayAssets().empty());
    EXPECT_TRUE(queriedYears().empty());
}

struct ZoneCase {
    const char* name;
    const char* zone;
    double nowSince1970;
    bool found;
};
void PrintTo(const ZoneCase& c, std::ostream* out) {
    *out << c.name;
}

class FetchTimeZone : public FetchThisDayAssets, public ::testing::WithParamInterface<ZoneCase> {};

// 20:30 on 14 June in New York is 03:30 on 15 June in Moscow: the day a photo
// belongs to is the day in the user's zone.
TEST_P(FetchTimeZone, DecidesWhichDayAPhotoBelongsTo) {
    const auto& c = GetParam();
    setTimeZone(c.zone);
    clock->set(Date::withTimeIntervalSince1970(c.nowSince1970));
    add({{identifier("EVENING"),
          Date::withTimeIntervalSince1970(1686789000)}}); // 2023-06-15T00:30Z
    EXPECT_EQ(provider.fetchThisDayAssets().size(), c.found ? 1u : 0u);
}

// One photo and two moments, each seen from both zones. At 2024-06-14T16:00Z it is noon on the
// 14th in New York, which matches the photo's local day there. In Moscow it is 19:00 on the 14th,
// while the photo belongs to the 15th.
const ZoneCase kZoneCases[] = {
    {"MoscowOnTheFifteenth", "Europe/Moscow", 1718452800, true},      // 2024-06-15T12:00Z
    {"NewYorkOnTheFifteenth", "America/New_York", 1718452800, false}, // 2024-06-15T12:00Z
    {"NewYorkOnTheFourteenth", "America/New_York", 1718380800, true}, // 2024-06-14T16:00Z
    {"MoscowOnTheFourteenth", "Europe/Moscow", 1718380800, false},    // 2024-06-14T16:00Z
};

INSTANTIATE_TEST_SUITE_P(Table, FetchTimeZone, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClockChangeCase {
    const char* name;
    const char* zone;
    const char* photo;                       // when it was taken, with the zone's offset then
    long year;                               // of the photo
    std::vector<std::pair<long, long>> days; // (month, day) of that year to look on
    // The entries of days on which the photo must turn up, in the same order, since the two
    // vectors are compared as they stand.
    std::vector<std::pair<long, long>> foundOn;
};

// Adds the zone and the time taken to the name, because the offset is what tells the two runs of a
// repeated hour apart.
void PrintTo(const ClockChangeCase& c, std::ostream* os) {
    *os << c.name << " (" << c.zone << ", " << c.photo << ")";
}

class FetchOnClockChangeDays : public FetchThisDayAssets,
                               public ::testing::WithParamInterface<ClockChangeCase> {};

// A photo belongs to exactly one calendar day, however long the clocks make
// it: looked for a year later on each day around it, it is found on its own
// day only.
TEST_P(FetchOnClockChangeDays, FindAPhotoOnItsOwnDayOnly) {
    const auto& c = GetParam();
    setTimeZone(c.zone);
    const auto taken = Foundation::ISO8601::parse(c.photo);
    ASSERT_TRUE(taken) << c.photo;
    add({{identifier("PHOTO"), *taken}});
    std::vector<std::pair<long, long>> foundOn;
    // Looks from noon in the following year, so the photo's own year is always the first one
    // searched. Noon keeps the current time well away from the clock changes around midnight.
    for (const auto& [month, day] : c.days) {
        clock->set(local(c.year + 1, month, day, 12));
        if (!provider.fetchThisDayAssets().empty())
            foundOn.push_back({month, day});
    }
    EXPECT_EQ(foundOn, c.foundOn);
}

// These rows rule out a window made of start plus 24 hours. On New York's 25-hour day such a
// window would close at 23:00 and lose the photo of 23:30. On the 23-hour day it would run until
// 01:00 the next morning and claim the photo of 00:30 on 10 March as well. Repeated hours appear
// with both offsets, and both runs must count as the same day.
const ClockChangeCase kClockChangeCases[] = {
    // New York: back from 02:00 to 01:00 on 2 November 2025, forward from
    // 02:00 to 03:00 on 9 March 2025.
    {"NewYork25HourDayLateEvening",
     "America/New_York",
     "2025-11-02T23:30:00-05:00",
     2025,
     {{11, 1}, {11, 2}, {11, 3}},
     {{11, 2}}},
    {"NewYork25HourDayRepeatedHour",
     "America/New_York",
     "2025-11-02T01:30:00-05:00",
     2025,
     {{11, 1}, {11, 2}, {11, 3}},
     {{11, 2}}},
    {"NewYork23HourDayLateEvening",
     "America/New_York",
     "2025-03-09T23:30:00-04:00",
     2025,
     {{3, 8}, {3, 9}, {3, 10}},
     {{3, 9}}},
    {"NewYorkAfterThe23HourDay",
     "America/New_York",
     "2025-03-10T00:30:00-04:00",
     2025,
     {{3, 9}, {3, 10}, {3, 11}},
     {{3, 10}}},
    // Havana: back from 01:00 to 00:00 on 3 November 2024 (midnight twice),
    // forward from 00:00 to 01:00 on 9 March 2025 (no midnight).
    {"HavanaFirstMidnightHour",
     "America/Havana",
     "2024-11-03T00:30:00-04:00",
     2024,
     {{11, 2}, {11, 3}, {11, 4}},
     {{11, 3}}},
    {"HavanaSecondMidnightHour",
     "America/Havana",
     "2024-11-03T00:30:00-05:00",
     2024,
     {{11, 2}, {11, 3}, {11, 4}},
     {{11, 3}}},
    {"Havana25HourDayLateEvening",
     "America/Havana",
     "2024-11-03T23:30:00-05:00",
     2024,
     {{11, 2}, {11, 3}, {11, 4}},
     {{11, 3}}},
    {"HavanaDayWithoutMidnight",
     "America/Havana",
     "2025-03-09T01:00:30-04:00",
     2025,
     {{3, 8}, {3, 9}, {3, 10}},
     {{3, 9}}},
    {"HavanaAfterTheDayWithoutMidnight",
     "America/Havana",
     "2025-03-10T00:30:00-04:00",
     2025,
     {{3, 9}, {3, 10}, {3, 11}},
     {{3, 10}}},
    // Santiago: back from 24:00 to 23:00 on 5 April 2025 (the day's last hour
    // twice), forward from 24:00 to 01:00 into 7 September 2025.
    {"SantiagoLastHourFirstRun",
     "America/Santiago",
     "2025-04-05T23:30:00-03:00",
     2025,
     {{4, 4}, {4, 5}, {4, 6}},
     {{4, 5}}},
    {"SantiagoLastHourSecondRun",
     "America/Santiago",
     "2025-04-05T23:30:00-04:00",
     2025,
     {{4, 4}, {4, 5}, {4, 6}},
     {{4, 5}}},
    {"SantiagoAfterTheDayWithoutMidnight",
     "America/Santiago",
     "2025-09-08T00:30:00-03:00",
     2025,
     {{9, 7}, {9, 8}, {9, 9}},
     {{9, 8}}},
};

INSTANTIATE_TEST_SUITE_P(Table, FetchOnClockChangeDays, ::testing::ValuesIn(kClockChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AccessCase {
    const char* name;
    PHAuthorizationStatus status;
    std::vector<std::string> found;
};
void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from MemoriesTest directly, because the access status is the thing under test and should
// not be preset to authorized.
class FetchAccess : public MemoriesTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(FetchAccess, SeesWhatAccessAllows) {
    const auto& c = GetParam();
    clock->set(local(2024, 6, 15));
    authorize(c.status);
    // The last flag marks the photo as selected by the user. Limited access finds only this one;
    // full access finds both, newest first.
    add({{identifier("SELECTED"), local(2023, 6, 15, 11), PHAssetMediaType::image, false, true},
         {identifier("OTHER"), local(2023, 6, 15, 10)}});
    EXPECT_EQ(identifiers(provider.fetchThisDayAssets()), c.found);
}

const AccessCase kAccessCases[] = {
    {"NotDetermined", PHAuthorizationStatus::notDetermined, {}},
    {"Restricted", PHAuthorizationStatus::restricted, {}},
    {"Denied", PHAuthorizationStatus::denied, {}},
    {"Authorized",
     PHAuthorizationStatus::authorized,
     {identifier("SELECTED"), identifier("OTHER")}},
    {"Limited", PHAuthorizationStatus::limited, {identifier("SELECTED")}},
};

INSTANTIATE_TEST_SUITE_P(Table, FetchAccess, ::testing::ValuesIn(kAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- loadImageData ----

struct TargetCase {
    const char* name;
    CGSize target;
    CGSize delivered; // aspect fill of a 1600 x 1000 original
};
void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadImageData : public MemoriesTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    // Add exactly one matching photo before calling this. It checks the count with EXPECT because
    // ASSERT cannot be used in a function that returns a value; the null result lets the caller
    // stop with its own ASSERT_TRUE.
    std::shared_ptr<Photos::PHAsset> onlyAsset() {
        authorize(PHAuthorizationStatus::authorized);
        clock->set(local(2024, 6, 15));
        const auto list = provider.fetchThisDayAssets();
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? nullptr : list[0].asset;
    }
};

TEST_P(LoadImageData, RequestsTheTargetUnchangedAndGivesJPEG) {
    const auto& c = GetParam();
    add({{identifier("WIDE"), local(2023, 6, 15), PHAssetMediaType::image, false, false, 1600,
          1000}});
    const auto asset = onlyAsset();
    ASSERT_TRUE(asset);
    // The target size is given to the provider when it is constructed, so each case needs its own.
    // The asset itself was found through the fixture's provider.
    const MemoriesProvider sized{15, 12, 6, c.target};

    const auto data = sized.loadImageData(asset);

    const auto requests = imageManager->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].localIdentifier, identifier("WIDE"));
    EXPECT_EQ(requests[0].targetSize, c.target);
    EXPECT_EQ(requests[0].contentMode, PHImageContentMode::aspectFill);
    ASSERT_TRUE(requests[0].options);
    // The request has to be synchronous because loadImageData returns the bytes directly. Network
    // access stays off, which is why an original held only in the cloud gives no data in the test
    // further down.
    EXPECT_TRUE(requests[0].options->synchronous);
    EXPECT_EQ(requests[0].options->deliveryMode,
              PHImageRequestOptionsDeliveryMode::highQualityFormat);
    EXPECT_EQ(requests[0].options->resizeMode, PHImageRequestOptionsResizeMode::exact);
    EXPECT_FALSE(requests[0].options->networkAccessAllowed);

    ASSERT_TRUE(looksLikeJPEG(data));
    const auto image = UIKit::UIImage::imageWithData(*data);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), c.delivered);
}

// Aspect fill scales by the larger of the two ratios, and the result is not cropped. For 800 x 800
// the ratios are 0.5 and 0.8, so 1600 x 1000 becomes 1280 x 800. For 400 x 300 they are 0.25 and
// 0.3, which gives 480 x 300.
const TargetCase kTargetCases[] = {
    {"Widget", {800, 800}, {1280, 800}},
    {"Other", {400, 300}, {480, 300}},
};

INSTANTIATE_TEST_SUITE_P(Table, LoadImageData, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests written with TEST_F on this class have no parameter, so they must not call GetParam. Here
// the request is still made once; it is the answer that brings no image.
TEST_F(LoadImageData, CloudOnlyOriginalGivesNoBytes) {
    add({{identifier("CLOUD"), local(2023, 6, 15), PHAssetMediaType::image, true}});
    const auto asset = onlyAsset();
    ASSERT_TRUE(asset);
    EXPECT_FALSE(provider.loadImageData(asset));
    EXPECT_EQ(imageManager->requests().size(), 1u);
}

TEST_F(LoadImageData, MissingOriginalGivesNoBytes) {
    add({{identifier("GONE"), local(2023, 6, 15)}});
    const auto asset = onlyAsset();
    ASSERT_TRUE(asset);
    // Removed only after the asset has been fetched, so the listing succeeds and the failure falls
    // in the loading step.
    std::filesystem::remove(store->originalsDirectory() / "GONE.jpg");
    EXPECT_FALSE(provider.loadImageData(asset));
}

TEST_F(LoadImageData, NoImageDeliveredGivesNoBytes) {
    add({{identifier("ANY"), local(2023, 6, 15)}});
    const auto asset = onlyAsset();
    ASSERT_TRUE(asset);
    imageManager->deliverNoImage = true;
    EXPECT_FALSE(provider.loadImageData(asset));
}

// ---- the snapshot ----

class Snapshot : public MemoriesTest {
protected:
    // The entry getSnapshot hands over, checking that it does so exactly once
    // and before it returns.
    std::optional<MemoriesEntry> snapshot(const TimelineProviderContext& context = {}) {
        int calls = 0;
        std::optional<MemoriesEntry> entry;
        provider.getSnapshot(context, [&](MemoriesEntry given) {
            ++calls;
            entry = std::move(given);
        });
        // Checked as soon as getSnapshot returns, so a callback that comes later counts as
        // missing. In that case entry is empty, and the caller's ASSERT_TRUE ends the test.
        EXPECT_EQ(calls, 1);
        return entry;
    }
};

TEST_F(Snapshot, ShowsTheDaysPickWithItsImage) {
    authorize(PHAuthorizationStatus::authorized);
    clock->set(local(2025, 3, 1, 15)); // ordinal 60
    std::vector<Photo> photos;
    for (int hour = 0; hour < 12; ++hour)
        photos.push_back({identifier("H" + std::to_string(hour)), local(2024, 3, 1, hour, 30)});
    add(photos);
    // The entry is dated after the image has come.
    const Date afterRequest = local(2025, 3, 1, 15, 0, 7);
    // Moves the clock on by seven seconds while the image is being requested. An entry dated
    // before the request would carry 15:00:00 and fail the date check below.
    imageManager->duringRequest = [&] { clock->set(afterRequest); };

    const auto entry = snapshot();

    ASSERT_TRUE(entry);
    // Newest first, so the list's ninth item is the photo taken at 03:30.
    EXPECT_EQ(entry->localId, identifier("H3"));
    EXPECT_EQ(entry->yearsAgo, 1);
    EXPECT_FALSE(entry->needsAccess);
    EXPECT_TRUE(looksLikeJPEG(entry->imageData));
    EXPECT_EQ(entry->date, afterRequest);
    // Only the chosen photo may be loaded; the other eleven must cost no image request.
    EXPECT_EQ(imageManager->requestedIdentifiers(), std::vector<std::string>{identifier("H3")});
}

// A photo that cannot be loaded still gives an entry with its identifier and 2024 - 2021 = 3
// years, and needsAccess stays false, because the missing bytes have nothing to do with
// permission.
TEST_F(Snapshot, CloudOnlyPickKeepsItsYearAndIdentifierWithoutBytes) {
    authorize(PHAuthorizationStatus::authorized);
    clock->set(local(2024, 6, 15));
    add({{identifier("CLOUD"), local(2021, 6, 15), PHAssetMediaType::image, true}});
    const auto entry = snapshot();
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry,
              (MemoriesEntry{local(2024, 6, 15), std::nullopt, 3, false, identifier("CLOUD")}));
}

// Family, size and preview flag all differ between the two calls, yet the whole entries must be
// equal. The checks on small come first, since two empty results, or two entries without bytes,
// would also compare equal.
TEST_F(Snapshot, IgnoresTheContext) {
    authorize(PHAuthorizationStatus::authorized);
    clock->set(local(2024, 6, 15));
    add({{identifier("A"), local(2023, 6, 15, 9)}, {identifier("B"), local(2022, 6, 15, 9)}});
    const auto small = snapshot({WidgetFamily::systemSmall, {170, 170}, false});
    const auto preview = snapshot({WidgetFamily::systemMedium, {364, 170}, true});
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->imageData);
    EXPECT_EQ(small, preview);
}

struct SnapshotAccessCase {
    const char* name;
    PHAuthorizationStatus status;
    bool needsAccess;
};
void PrintTo(const SnapshotAccessCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapshotWithoutPhoto : public Snapshot,
                             public ::testing::WithParamInterface<SnapshotAccessCase> {};

// An entry comes back even when there is nothing to show, with zero years and no identifier. Only
// denied and restricted set needsAccess; undetermined and limited access look like a day without
// photos. No image may be requested in any of these cases.
TEST_P(SnapshotWithoutPhoto, AsksForAccessOnlyWhenDeniedOrRestricted) {
    const auto& c = GetParam();
    authorize(c.status);
    clock->set(local(2024, 6, 15));
    // Not selected, so limited access sees nothing of this day either.
    add({{identifier("UNSELECTED"), local(2023, 6, 15)}});

    const auto entry = snapshot();

    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry,
              (MemoriesEntry{local(2024, 6, 15), std::nullopt, 0, c.needsAccess, std::nullopt}));
    EXPECT_TRUE(imageManager->requests().empty());
}

const SnapshotAccessCase kSnapshotAccessCases[] = {
    {"NotDetermined", PHAuthorizationStatus::notDetermined, false},
    {"Restricted", PHAuthorizationStatus::restricted, true},
    {"Denied", PHAuthorizationStatus::denied, true},
    {"Limited", PHAuthorizationStatus::limited, false},
};

INSTANTIATE_TEST_SUITE_P(Table, SnapshotWithoutPhoto, ::testing::ValuesIn(kSnapshotAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the table above for full access: the only photo is from the day before, so the
// entry is just as empty but must not ask for access.
TEST_F(Snapshot, AuthorizedEmptyDayDoesNotAskForAccess) {
    authorize(PHAuthorizationStatus::authorized);
    clock->set(local(2024, 6, 15));
    add({{identifier("YESTERDAY"), local(2023, 6, 14)}});
    const auto entry = snapshot();
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (MemoriesEntry{local(2024, 6, 15), std::nullopt, 0, false, std::nullopt}));
}

// ---- the placeholder ----

class Placeholder : public MemoriesTest,
                    public ::testing::WithParamInterface<PHAuthorizationStatus> {};

// The placeholder depends on the clock alone. A matching photo is in the store, yet neither the
// calendar nor the image manager may be called, and the result is the same with access granted or
// denied.
TEST_P(Placeholder, IsTheSameWhateverTheLibraryHolds) {
    authorize(GetParam());
    clock->set(local(2024, 6, 15, 8, 15));
    add({{identifier("TODAY"), local(2023, 6, 15)}});
    EXPECT_EQ(provider.placeholder({}),
              (MemoriesEntry{local(2024, 6, 15, 8, 15), std::nullopt, 0, false, std::nullopt}));
    EXPECT_TRUE(imageManager->requests().empty());
    EXPECT_TRUE(calendar->calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, Placeholder,
                         ::testing::Values(PHAuthorizationStatus::authorized,
                                           PHAuthorizationStatus::denied),
                         [](const auto& info) {
                             // The parameter is a bare enum value with no name field, so the test
                             // name comes from the library's own text for the status. GoogleTest
                             // needs these names to be unique within the suite.
                             return std::string(Photos::nameOfAuthorizationStatus(info.param));
                         });

} // namespace
