/*
 * Checks what the provider's getTimeline hands over: which photos, at which dates, under which
 * reload policy. A test scripts the clock, the calendar, the photo access and the library through
 * the fixture, then calls timeline() and compares the entries, the policy and in some tests the
 * image requests. The rules build on one another: now is moved to a base date, up to six photos
 * are spread over 24 hours from it in an order seeded by the day, and the reload waits for the
 * next local midnight. Scripting comes before the call, because the provider answers before it
 * returns.
 */
#include "MemoriesFixture.h"
#include "MemoriesProvider.h"

#include <Photos/PHAuthorizationStatus.h>
#include <WidgetKit/TimelineReloadPolicy.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Foundation::CalendarComponent;
using Foundation::Date;
using MemoriesTesting::identifier;
using MemoriesTesting::identifiers;
using MemoriesTesting::local;
using MemoriesTesting::looksLikeJPEG;
using MemoriesTesting::MemoriesTest;
using MemoriesTesting::Photo;
using Operation = ScriptedCalendar::Operation;
using Photos::PHAssetMediaType;
using Photos::PHAuthorizationStatus;
using WidgetKit::Timeline;
using WidgetKit::TimelineProviderContext;
using WidgetKit::TimelineReloadPolicy;
using WidgetFamily = WidgetKit::WidgetFamily;

namespace {

// 15 June 2024 is day 167 of its year.
constexpr std::uint64_t kJune15Ordinal = 167;

// Starts with access granted and the clock at 09:00:00 sharp, so the base date equals now until a
// test moves the clock. The 9 in many expected dates rests on this.
class MemoriesTimeline : public MemoriesTest {
protected:
    void SetUp() override {
        authorize(PHAuthorizationStatus::authorized);
        clock->set(local(2024, 6, 15, 9));
    }

    // The timeline getTimeline hands over, checking that it does so exactly
    // once and before it returns.
    std::optional<Timeline<MemoriesEntry>> timeline(const TimelineProviderContext& context = {}) {
        // The callback holds these locals by reference, so it must not run after this function has
        // returned.
        int calls = 0;
        std::optional<Timeline<MemoriesEntry>> result;
        provider.getTimeline(context, [&](Timeline<MemoriesEntry> given) {
            ++calls;
            result.emplace(std::move(given));
        });
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that yields
        // a value. With no call at all the result stays empty, and the caller's own ASSERT_TRUE
        // stops the test before it is dereferenced.
        EXPECT_EQ(calls, 1);
        return result;
    }

    // count photos of this day last year, one a minute from 10:00.
    void addPhotosOfLastYear(int count) {
        std::vector<Photo> photos;
        // One minute apart, no two photos tie on their date. A count of 12 gives M0 at 10:00 up to
        // M11 at 10:11.
        for (int minute = 0; minute < count; ++minute)
            photos.push_back(
                {identifier("M" + std::to_string(minute)), local(2023, 6, 15, 10, minute)});
        add(photos);
    }

    // The identifiers the order puts at positions 0 ... n - 1 of today's list.
    std::vector<std::string> orderedIdentifiers(std::uint64_t seed) {
        // The list is the provider's own, so the expectation does not depend on how the fetch
        // sorts it. What gets tested is the seed and the length the provider shuffles with, not
        // the shuffle: for a list M0, M1, M2 and indices 2, 0, 1 the result is M2, M0, M1.
        const auto list = identifiers(provider.fetchThisDayAssets());
        std::vector<std::string> ordered;
        for (const std::int64_t index :
             shuffledIndices(static_cast<std::int64_t>(list.size()), seed))
            ordered.push_back(list[static_cast<std::size_t>(index)]);
        return ordered;
    }

    // An entry without a photo stays in the list as nullopt, so positions here match positions in
    // the timeline.
    static std::vector<std::optional<std::string>> shown(const Timeline<MemoriesEntry>& timeline) {
        std::vector<std::optional<std::string>> ids;
        for (const auto& entry : timeline.entries)
            ids.push_back(entry.localId);
        return ids;
    }

    // Computed when the fixture is built, before a test body can change the time zone. Tests that
    // set another zone therefore compare moments given in seconds since 1970 instead.
    const TimelineReloadPolicy kNextMidnight = TimelineReloadPolicy::after(local(2024, 6, 16, 0));
};

// ---- access ----

struct AccessCase {
    const char* name;
    PHAuthorizationStatus status;
    // Selects which half of the test's expectations applies to the status.
    bool granted;
};
void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << c.name;
}

class TimelineAccess : public MemoriesTimeline, public ::testing::WithParamInterface<AccessCase> {};

// Both photos match the day, so a status that grants access must give two entries, while the
// others must give the single access entry. The reload is the same either way and is checked
// before the two paths part.
TEST_P(TimelineAccess, OnlyAuthorizedOrLimitedFetch) {
    const auto& c = GetParam();
    authorize(c.status);
    add({{identifier("A"), local(2023, 6, 15, 8), PHAssetMediaType::image, false, true},
         {identifier("B"), local(2022, 6, 15, 8), PHAssetMediaType::image, false, true}});

    const auto result = timeline();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->policy, kNextMidnight);
    if (c.granted) {
        EXPECT_EQ(result->entries.size(), 2u);
        return;
    }
    ASSERT_EQ(result->entries.size(), 1u);
    // The fields are date, image bytes, years ago, needs access and identifier. The true sets this
    // entry apart from the one for a day without photos, which is otherwise equal.
    EXPECT_EQ(result->entries[0],
              (MemoriesEntry{local(2024, 6, 15, 9), std::nullopt, 0, true, std::nullopt}));
    // A fetch leaves dateComponents calls in the calendar's record. An empty record shows that
    // access was checked before the library was searched.
    EXPECT_TRUE(callsOf(Operation::dateComponents).empty()); // no fetch
    EXPECT_TRUE(imageManager->requests().empty());
}

const AccessCase kAccessCases[] = {
    {"NotDetermined", PHAuthorizationStatus::notDetermined, false},
    {"Restricted", PHAuthorizationStatus::restricted, false},
    {"Denied", PHAuthorizationStatus::denied, false},
    {"Authorized", PHAuthorizationStatus::authorized, true},
    {"Limited", PHAuthorizationStatus::limited, true},
};

INSTANTIATE_TEST_SUITE_P(Table, TimelineAccess, ::testing::ValuesIn(kAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock stands still between the two calls, so the entries can be compared whole, dates and
// image bytes included.
TEST_F(MemoriesTimeline, LimitedGivesWhatAuthorizedGives) {
    add({{identifier("A"), local(2023, 6, 15, 8), PHAssetMediaType::image, false, true},
         {identifier("B"), local(2022, 6, 15, 8), PHAssetMediaType::image, false, true},
         {identifier("C"), local(2020, 6, 15, 8), PHAssetMediaType::image, false, true}});
    const auto authorized = timeline();
    authorize(PHAuthorizationStatus::limited);
    const auto limited = timeline();
    ASSERT_TRUE(authorized && limited);
    EXPECT_EQ(limited->entries, authorized->entries);
    EXPECT_EQ(limited->policy, authorized->policy);
}

// The library holds a photo, but one taken a day too early, so it is the match by day that comes
// out empty. Access is granted, hence false in the fourth field.
TEST_F(MemoriesTimeline, EmptyDayGivesOneEmptyEntry) {
    add({{identifier("YESTERDAY"), local(2023, 6, 14, 8)}});
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 1u);
    EXPECT_EQ(result->entries[0],
              (MemoriesEntry{local(2024, 6, 15, 9), std::nullopt, 0, false, std::nullopt}));
    EXPECT_EQ(result->policy, kNextMidnight);
}

// ---- spacing ----

struct SpacingCase {
    const char* name;
    int photos;
    // The length of this list is also the expected number of entries.
    std::vector<int> offsets; // hours from the base date
};
void PrintTo(const SpacingCase& c, std::ostream* out) {
    *out << c.name;
}

class TimelineSpacing : public MemoriesTimeline,
                        public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(TimelineSpacing, SpreadsTheEntriesOverTheDay) {
    const auto& c = GetParam();
    addPhotosOfLastYear(c.photos);
    // Finding the expected order loads no picture, so it adds nothing to the image requests
    // compared at the end.
    const auto expectedOrder = orderedIdentifiers(kJune15Ordinal);

    const auto result = timeline();

    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), c.offsets.size());
    std::vector<std::string> expectedShown;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        const auto& entry = result->entries[i];
        // The hour may exceed 23 and then carries into 16 June: 9 + 20 = 29 stands for 05:00 on
        // that day.
        EXPECT_EQ(entry.date, local(2024, 6, 15, 9 + c.offsets[i]));
        EXPECT_EQ(entry.localId, expectedOrder[i]);
        EXPECT_EQ(entry.yearsAgo, 1);
        EXPECT_FALSE(entry.needsAccess);
        EXPECT_TRUE(looksLikeJPEG(entry.imageData));
        expectedShown.push_back(expectedOrder[i]);
    }
    // One request per entry: photos beyond the entries are never loaded.
    EXPECT_EQ(imageManager->requestedIdentifiers(), expectedShown);
    EXPECT_EQ(result->policy, kNextMidnight);
}

// The step is 24 hours divided by the number of entries, in whole hours, and there are at most six
// entries. Five photos give 24 / 5 = 4, so the last one starts at 16 and the remaining hours are
// not shared out. Twelve photos are cut to six, which gives 24 / 6 = 4 and a last offset of 20.
const SpacingCase kSpacingCases[] = {
    {"One", 1, {0}},
    {"Two", 2, {0, 12}},
    {"Three", 3, {0, 8, 16}},
    {"Four", 4, {0, 6, 12, 18}},
    {"FiveDropTheRemainder", 5, {0, 4, 8, 12, 16}},
    {"Six", 6, {0, 4, 8, 12, 16, 20}},
    {"TwelveShowSix", 12, {0, 4, 8, 12, 16, 20}},
};

INSTANTIATE_TEST_SUITE_P(Table, TimelineSpacing, ::testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// From 22:30 the base date is 23:00, and six entries four hours apart end 20 hours later, at 19:00
// the next day. The reload at midnight falls between the first entry and the second, yet the later
// entries are still handed over and do not push the reload back.
TEST_F(MemoriesTimeline, LateEveningKeepsEntriesPastTheReload) {
    clock->set(local(2024, 6, 15, 22, 30));
    addPhotosOfLastYear(6);
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 6u);
    EXPECT_EQ(result->entries.front().date, local(2024, 6, 15, 23));
    EXPECT_EQ(result->entries.back().date, local(2024, 6, 16, 19));
    EXPECT_EQ(result->policy, kNextMidnight);
}

// ---- the base date ----

struct BaseCase {
    const char* name;
    long minute, second; // of now, at 09:mm:ss
    // The unit that the calendar cannot set, if any.
    std::optional<CalendarComponent> unsettable;
    long baseHour, baseMinute, baseSecond;
};
void PrintTo(const BaseCase& c, std::ostream* out) {
    *out << c.name;
}

class TimelineBaseDate : public MemoriesTimeline, public ::testing::WithParamInterface<BaseCase> {};

// The minute is set first, then the second. From 09:37:25 minute 0 comes next at 10:00:00. At
// 09:00:25 the minute is 0 already, and second 0 comes next at 09:01:00; the reverse order would
// end at 10:00:00. When the minute cannot be set, now is kept as it is, so 09:37:25 does not
// become 09:38:00. When only the second fails, the date from the minute step stands.
TEST_P(TimelineBaseDate, StartsOnTheHourAsTheCalendarSetsIt) {
    const auto& c = GetParam();
    clock->set(local(2024, 6, 15, 9, c.minute, c.second));
    // The refusal covers a single unit, so a case can break one of the two steps and leave the
    // other working.
    if (c.unsettable)
        calendar->yieldNoneWhen([&c](const ScriptedCalendar::Call& call) {
            return call.operation == Operation::dateBySetting && call.component == c.unsettable;
        });
    addPhotosOfLastYear(2);
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 2u);
    const Date base = local(2024, 6, 15, c.baseHour, c.baseMinute, c.baseSecond);
    EXPECT_EQ(result->entries[0].date, base);
    // Two photos lie 24 / 2 = 12 hours apart. The second date shows that positions are counted
    // from the base date, odd minutes and seconds included.
    EXPECT_EQ(result->entries[1].date, base.addingTimeInterval(12 * 3600));
}

// The calendar's rule: setting a unit that has another value gives the next
// moment at which it has that value.
const BaseCase kBaseCases[] = {
    {"OnTheHour", 0, 0, std::nullopt, 9, 0, 0},
    {"WithinTheHourGoesToTheNext", 37, 25, std::nullopt, 10, 0, 0},
    {"SecondsPastTheHourGoToTheNextMinute", 0, 25, std::nullopt, 9, 1, 0},
    {"NoMinuteKeepsNow", 37, 25, CalendarComponent::minute, 9, 37, 25},
    {"NoSecondKeepsTheMinuteSetDate", 0, 25, CalendarComponent::second, 9, 0, 25},
};

INSTANTIATE_TEST_SUITE_P(Table, TimelineBaseDate, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZeroSecondsCase {
    const char* name;
    long minute, second;
    // Makes the calendar return no date, in which case the argument must come back unchanged.
    bool noDate;
    long expectedMinute, expectedSecond;
};
void PrintTo(const ZeroSecondsCase& c, std::ostream* out) {
    *out << c.name;
}

// Built on MemoriesTest directly: zeroSeconds gets its date and calendar as arguments, so the
// access and the clock set up for timelines play no part.
class ZeroSeconds : public MemoriesTest, public ::testing::WithParamInterface<ZeroSecondsCase> {};

TEST_P(ZeroSeconds, SetsTheSecondOrKeepsTheDate) {
    const auto& c = GetParam();
    if (c.noDate)
        calendar->yieldNoneOnEveryCall(Operation::dateBySetting);
    EXPECT_EQ(zeroSeconds(local(2024, 6, 15, 9, c.minute, c.second), *calendar),
              local(2024, 6, 15, 9, c.expectedMinute, c.expectedSecond));
    const auto calls = callsOf(Operation::dateBySetting);
    // One call is expected even when the second is 0 already, so the function asks the calendar
    // without looking at the date first.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].component, CalendarComponent::second);
    EXPECT_EQ(calls[0].value, 0);
}

// Setting the second moves forward in time: 09:37:25 becomes 09:38:00, not 09:37:00.
const ZeroSecondsCase kZeroSecondsCases[] = {
    {"AlreadyZero", 37, 0, false, 37, 0},
    {"SecondsGoToTheNextMinute", 37, 25, false, 38, 0},
    {"NoDateKeepsTheDate", 37, 25, true, 37, 25},
};

INSTANTIATE_TEST_SUITE_P(Table, ZeroSeconds, ::testing::ValuesIn(kZeroSecondsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- positions without a date ----

bool isHourAdded(const ScriptedCalendar::Call& call) {
    // Entries get their dates by adding hours, while the reload adds a day. A script built on this
    // test can therefore take dates from the entries and leave the reload at midnight.
    return call.operation == Operation::dateByAddingComponent &&
           call.component == CalendarComponent::hour;
}

TEST_F(MemoriesTimeline, PositionWithoutDateIsLeftOutWithItsPhoto) {
    addPhotosOfLastYear(6);
    const auto order = orderedIdentifiers(kJune15Ordinal);
    // Position 2 of six lies 8 hours after the base date.
    calendar->yieldNoneWhen(
        [](const ScriptedCalendar::Call& call) { return isHourAdded(call) && call.value == 8; });

    const auto result = timeline();

    ASSERT_TRUE(result);
    std::vector<Date> dates;
    for (const auto& entry : result->entries)
        dates.push_back(entry.date);
    // Six photos would stand at 09:00, 13:00, 17:00, 21:00, 01:00 and 05:00. Only 17:00 is
    // missing; the later entries keep their dates and do not close the gap.
    EXPECT_EQ(dates, (std::vector<Date>{local(2024, 6, 15, 9), local(2024, 6, 15, 13),
                                        local(2024, 6, 15, 21), local(2024, 6, 16, 1),
                                        local(2024, 6, 16, 5)}));
    // The photo order[2] goes with its date instead of sliding on to 21:00, and no image is
    // requested for it.
    EXPECT_EQ(shown(*result), (std::vector<std::optional<std::string>>{order[0], order[1], order[3],
                                                                       order[4], order[5]}));
    EXPECT_EQ(imageManager->requestedIdentifiers(),
              (std::vector<std::string>{order[0], order[1], order[3], order[4], order[5]}));
}

TEST_F(MemoriesTimeline, NoPositionWithDateGivesOneEmptyEntry) {
    addPhotosOfLastYear(6);
    // The first position is dated by adding 0 hours, so it is lost as well. With no entry left,
    // the timeline falls back to the empty day's entry at the base date, since it must not be
    // handed over without entries.
    calendar->yieldNoneWhen(isHourAdded);
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 1u);
    EXPECT_EQ(result->entries[0],
              (MemoriesEntry{local(2024, 6, 15, 9), std::nullopt, 0, false, std::nullopt}));
    EXPECT_EQ(result->policy, kNextMidnight);
    EXPECT_TRUE(imageManager->requests().empty());
}

// ---- the reload ----

struct ReloadCase {
    const char* name;
    const char* zone;
    // Seconds since 1970 name a moment without doubt, even where a local clock reading occurs
    // twice or not at all.
    double nowSince1970;
    double reloadSince1970;
};
void PrintTo(const ReloadCase& c, std::ostream* out) {
    *out << c.name;
}

class TimelineReload : public MemoriesTimeline, public ::testing::WithParamInterface<ReloadCase> {};

// The long and short days tell midnight from a fixed 24 hours. In New York 2 November 2025 lasts
// 25 hours, so 24 hours after its start it is still 23:00; on 9 March 2025, with 23 hours, it
// would be 01:00 of the next day. The photo is from June, so the cases in other months get the
// empty day's timeline, whose reload follows the same rule.
TEST_P(TimelineReload, ComesAfterTheNextLocalMidnight) {
    const auto& c = GetParam();
    setTimeZone(c.zone);
    clock->set(Date::withTimeIntervalSince1970(c.nowSince1970));
    addPhotosOfLastYear(1);
    const auto result = timeline();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->policy,
              TimelineReloadPolicy::after(Date::withTimeIntervalSince1970(c.reloadSince1970)));
}

// Midnight on the clock, however long the day: not 24 hours after the day
// began.
const ReloadCase kReloadCases[] = {
    {"Moscow", "Europe/Moscow", 1718452800, 1718485200},     // 2024-06-15T12:00Z, 06-16T00:00+03
    {"NewYork", "America/New_York", 1718452800, 1718510400}, // 2024-06-15T12:00Z, 06-16T00:00-04
    {"NewYork25HourDay", "America/New_York", 1762102800,     // 2025-11-02T12:00-05
     1762146000},                                            // 2025-11-03T00:00-05
    {"NewYork23HourDay", "America/New_York", 1741536000,     // 2025-03-09T12:00-04
     1741579200},                                            // 2025-03-10T00:00-04
    // Havana's clocks go from 00:00 to 01:00 on 9 March 2025: that day
    // begins at 01:00.
    {"HavanaBeforeTheDayWithoutMidnight", "America/Havana", 1741453200, // 2025-03-08T12:00-05
     1741496400},                                                       // 2025-03-09T01:00-04
    // And back from 01:00 to 00:00 on 3 November 2024: the first midnight.
    {"HavanaBeforeTheDayOfTwoMidnights", "America/Havana", 1730563200, // 2024-11-02T12:00-04
     1730606400},                                                      // 2024-11-03T00:00-04
    // Santiago's go back from 24:00 to 23:00 on 5 April 2025.
    {"Santiago25HourDay", "America/Santiago", 1743865200, // 2025-04-05T12:00-03
     1743912000},                                         // 2025-04-06T00:00-04
};

INSTANTIATE_TEST_SUITE_P(Table, TimelineReload, ::testing::ValuesIn(kReloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoMidnightCase {
    const char* name;
    PHAuthorizationStatus status;
    int photos;
};
void PrintTo(const NoMidnightCase& c, std::ostream* out) {
    *out << c.name;
}

// Covers the three ways a timeline can end, namely no access, no photos and photos, because each
// needs the same fallback for the reload.
class TimelineWithoutMidnight : public MemoriesTimeline,
                                public ::testing::WithParamInterface<NoMidnightCase> {};

TEST_P(TimelineWithoutMidnight, ReloadsADayLater) {
    const auto& c = GetParam();
    authorize(c.status);
    clock->set(local(2024, 6, 15, 9, 41, 13));
    addPhotosOfLastYear(c.photos);
    // Refuses the addition of days alone. Hours can still be added, so the case with photos keeps
    // its dated entries.
    calendar->yieldNoneWhen([](const ScriptedCalendar::Call& call) {
        return call.operation == Operation::dateByAddingComponent &&
               call.component == CalendarComponent::day;
    });
    const auto result = timeline();
    ASSERT_TRUE(result);
    // The 86400 seconds count from the exact now, 09:41:13, and not from the base date, which
    // would be 10:00:00.
    EXPECT_EQ(result->policy,
              TimelineReloadPolicy::after(local(2024, 6, 15, 9, 41, 13).addingTimeInterval(86400)));
}

const NoMidnightCase kNoMidnightCases[] = {
    {"NeedsAccess", PHAuthorizationStatus::denied, 1},
    {"EmptyDay", PHAuthorizationStatus::authorized, 0},
    {"Photos", PHAuthorizationStatus::authorized, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, TimelineWithoutMidnight, ::testing::ValuesIn(kNoMidnightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- photos and order ----

TEST_F(MemoriesTimeline, CloudOnlyPhotoKeepsItsEntryWithoutBytes) {
    // The fourth field marks the picture as not being on the device. The missing bytes must not
    // cost the entry its identifier or its years, 2024 - 2021 = 3, because the link to the photo
    // still needs the identifier.
    add({{identifier("CLOUD"), local(2021, 6, 15, 8), PHAssetMediaType::image, true}});
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 1u);
    EXPECT_EQ(result->entries[0],
              (MemoriesEntry{local(2024, 6, 15, 9), std::nullopt, 3, false, identifier("CLOUD")}));
}

// Without an ordinal there is no day number to seed with, and 0 takes its place, so the order
// stays repeatable. Six of the twelve photos are shown, hence the first six of the expected order.
TEST_F(MemoriesTimeline, NoOrdinalOrdersWithSeedZero) {
    addPhotosOfLastYear(12);
    calendar->yieldNoneOnEveryCall(Operation::ordinality);
    const auto order = orderedIdentifiers(0);
    const auto result = timeline();
    ASSERT_TRUE(result);
    EXPECT_EQ(shown(*result),
              (std::vector<std::optional<std::string>>(order.begin(), order.begin() + 6)));
}

// Both 09:10 and 09:50 move on to a base date of 10:00, so dates, photos and bytes must all agree.
TEST_F(MemoriesTimeline, TwoCallsWithTheSameBaseDateAgree) {
    addPhotosOfLastYear(12);
    clock->set(local(2024, 6, 15, 9, 10));
    const auto first = timeline();
    clock->set(local(2024, 6, 15, 9, 50));
    const auto second = timeline();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->entries.size(), 6u);
    EXPECT_EQ(first->entries, second->entries);
    EXPECT_EQ(first->policy, second->policy);
}

// The order is the day's, not the hour's: a timeline made in the morning and
// one made late in the evening show the same photos in the same order.
TEST_F(MemoriesTimeline, MorningAndEveningShowTheSameOrder) {
    // The base dates are 08:00 and 23:00, so the entries differ in date and only the identifiers
    // are compared. Twelve photos for six places make a changed order visible as changed photos
    // too.
    addPhotosOfLastYear(12);
    clock->set(local(2024, 6, 15, 7, 10));
    const auto morning = timeline();
    clock->set(local(2024, 6, 15, 22, 40));
    const auto evening = timeline();
    ASSERT_TRUE(morning && evening);
    EXPECT_EQ(morning->entries.size(), 6u);
    EXPECT_EQ(shown(*morning), shown(*evening));
    EXPECT_EQ(evening->entries.front().date, local(2024, 6, 15, 23));
}

// Entries are hours of elapsed time apart: on the day the clocks go back the
// third entry is at 16:00 standard time, four hours after 13:00 daylight time.
TEST_F(MemoriesTimeline, OnA25HourDayEntriesAreFourElapsedHoursApart) {
    setTimeZone("America/New_York");
    clock->set(Date::withTimeIntervalSince1970(1762088400)); // 2025-11-02T09:00-04:00
    // addPhotosOfLastYear dates its photos in June, so this day needs its own, taken on 2 November
    // of the year before.
    std::vector<Photo> photos;
    for (int minute = 0; minute < 6; ++minute)
        photos.push_back(
            {identifier("M" + std::to_string(minute)), local(2024, 11, 2, 10, minute)});
    add(photos);
    const auto result = timeline();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 6u);
    // Six entries are 24 / 6 = 4 hours apart. Plain seconds are compared, so the last one must lie
    // 5 * 14400 = 72000 seconds after the first whatever the zone does.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(result->entries[i].date,
                  Date::withTimeIntervalSince1970(1762088400 + 4 * 3600 * static_cast<double>(i)))
            << "entry " << i;
}

// Neither the family, the size nor the preview flag may change the result. The entries are
// compared with their image bytes, so a picture scaled to the widget's size would fail here.
TEST_F(MemoriesTimeline, EveryContextGetsTheSameTimeline) {
    addPhotosOfLastYear(4);
    const auto small = timeline({WidgetFamily::systemSmall, {170, 170}, false});
    const auto medium = timeline({WidgetFamily::systemMedium, {364, 170}, false});
    const auto preview = timeline({WidgetFamily::systemMedium, {364, 170}, true});
    ASSERT_TRUE(small && medium && preview);
    EXPECT_EQ(small->entries.size(), 4u);
    EXPECT_EQ(small->entries, medium->entries);
    EXPECT_EQ(small->entries, preview->entries);
    EXPECT_EQ(small->policy, medium->policy);
}

// With twelve photos a snapshot that took the first of the list, not the first of the day's order,
// would most likely show another one. Dates are left out of the comparison.
TEST_F(MemoriesTimeline, FirstEntryShowsTheSnapshotsPhoto) {
    addPhotosOfLastYear(12);
    std::optional<MemoriesEntry> snapshot;
    provider.getSnapshot({}, [&](MemoriesEntry entry) { snapshot = std::move(entry); });
    const auto result = timeline();
    ASSERT_TRUE(snapshot && result);
    ASSERT_FALSE(result->entries.empty());
    EXPECT_EQ(result->entries[0].localId, snapshot->localId);
    EXPECT_EQ(result->entries[0].imageData, snapshot->imageData);
}

} // namespace
