/*
 * Checks the small value types a widget's schedule is built on, without any provider, view or
 * configuration. Reload policies are compared by kind, date and printed text, and a timeline by
 * its entries and policy. Names of widget families and Live Activity regions are looked up in both
 * directions, so a value and its text have to agree.
 */
#include <WidgetKit/LiveActivityRegion.h>
#include <WidgetKit/Timeline.h>
#include <WidgetKit/TimelineReloadPolicy.h>
#include <WidgetKit/WidgetFamily.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Foundation::Date;
using WidgetKit::TimelineReloadPolicy;

namespace {

// Immutable, as entries usually are: copyable, never assigned.
struct DatedText {
    // The const members rule out assignment, so Timeline must manage with copy construction;
    // assigning or sorting such entries would not compile.
    const Date date;
    const std::string text;
};

// 2024-06-15T00:00:00Z.
const Date kMidnight = Date::withTimeIntervalSince1970(1718409600);

} // namespace

TEST(TimelineReloadPolicy, KindsDatesAndDescriptions) {
    struct PolicyCase {
        TimelineReloadPolicy policy;
        TimelineReloadPolicy::Kind kind;
        // Empty for the kinds that carry no date; only an after policy has one.
        std::optional<Date> date;
        const char* description;
    };
    // Descriptions print the date in UTC and add milliseconds only when there is a fraction:
    // midnight has none, and 0.25 s later ends in ".250Z".
    const PolicyCase cases[] = {
        {TimelineReloadPolicy::atEnd, TimelineReloadPolicy::Kind::atEnd, std::nullopt, "atEnd"},
        {TimelineReloadPolicy::never, TimelineReloadPolicy::Kind::never, std::nullopt, "never"},
        {TimelineReloadPolicy::after(kMidnight), TimelineReloadPolicy::Kind::after, kMidnight,
         "after(2024-06-15T00:00:00Z)"},
        {TimelineReloadPolicy::after(kMidnight.addingTimeInterval(0.25)),
         TimelineReloadPolicy::Kind::after, kMidnight.addingTimeInterval(0.25),
         "after(2024-06-15T00:00:00.250Z)"},
    };
    // The description is added to the first two checks so that a failure names its case.
    for (const auto& testCase : cases) {
        EXPECT_EQ(testCase.policy.kind(), testCase.kind) << testCase.description;
        EXPECT_EQ(testCase.policy.date(), testCase.date) << testCase.description;
        EXPECT_EQ(testCase.policy.description(), testCase.description);
    }
}

TEST(TimelineReloadPolicy, EqualityComparesKindAndDate) {
    EXPECT_EQ(TimelineReloadPolicy::after(kMidnight), TimelineReloadPolicy::after(kMidnight));
    EXPECT_NE(TimelineReloadPolicy::after(kMidnight),
              TimelineReloadPolicy::after(kMidnight.addingTimeInterval(1)));
    EXPECT_NE(TimelineReloadPolicy::atEnd, TimelineReloadPolicy::never);
    // The date is a default one, yet the policies must still differ, because the kind counts as
    // well as the date.
    EXPECT_NE(TimelineReloadPolicy::after(Date()), TimelineReloadPolicy::atEnd);
}

TEST(Timeline, HoldsItsEntriesInOrderAndItsPolicy) {
    // The second entry is 4 * 3600 = 14400 s after midnight, at 04:00 UTC, and the reload is 86400
    // s after it, at the next midnight.
    const WidgetKit::Timeline<DatedText> timeline(
        {{kMidnight, "first"}, {kMidnight.addingTimeInterval(4 * 3600), "second"}},
        TimelineReloadPolicy::after(kMidnight.addingTimeInterval(86400)));
    ASSERT_EQ(timeline.entries.size(), 2u);
    EXPECT_EQ(timeline.entries[0].text, "first");
    EXPECT_EQ(timeline.entries[1].date, kMidnight.addingTimeInterval(4 * 3600));
    EXPECT_EQ(timeline.policy.date(), kMidnight.addingTimeInterval(86400));
    // Checked while compiling: a struct with a date qualifies as an entry without deriving from
    // anything, and a plain string does not.
    static_assert(WidgetKit::TimelineEntry<DatedText>);
    static_assert(!WidgetKit::TimelineEntry<std::string>);
}

TEST(WidgetFamily, NamesReadBackExactly) {
    using WidgetKit::WidgetFamily;
    struct FamilyCase {
        WidgetFamily family;
        const char* name;
    };
    // The table is written by hand, so a family added later is covered only once it has a row
    // here.
    const FamilyCase cases[] = {
        {WidgetFamily::systemSmall, "systemSmall"},
        {WidgetFamily::systemMedium, "systemMedium"},
        {WidgetFamily::systemLarge, "systemLarge"},
        {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
        {WidgetFamily::accessoryCircular, "accessoryCircular"},
        {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
        {WidgetFamily::accessoryInline, "accessoryInline"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(WidgetKit::widgetFamilyName(testCase.family), testCase.name);
        EXPECT_EQ(WidgetKit::widgetFamilyNamed(testCase.name), testCase.family);
    }
    // Lookup is exact: wrong case, a shortened name or a trailing space gives nullopt and not the
    // nearest match.
    for (const char* other : {"SystemSmall", "small", "", "systemSmall "})
        EXPECT_EQ(WidgetKit::widgetFamilyNamed(other), std::nullopt) << other;
}

TEST(LiveActivityRegion, NamesReadBackExactly) {
    using WidgetKit::LiveActivityRegion;
    const LiveActivityRegion regions[] = {
        LiveActivityRegion::lockScreen,       LiveActivityRegion::expandedLeading,
        LiveActivityRegion::expandedTrailing, LiveActivityRegion::expandedCenter,
        LiveActivityRegion::expandedBottom,   LiveActivityRegion::compactLeading,
        LiveActivityRegion::compactTrailing,  LiveActivityRegion::minimal,
    };
    // The round trip alone would pass with any set of distinct names, so the check after the loop
    // pins one spelling.
    for (const auto region : regions)
        EXPECT_EQ(WidgetKit::liveActivityRegionNamed(WidgetKit::liveActivityRegionName(region)),
                  region);
    EXPECT_EQ(WidgetKit::liveActivityRegionName(LiveActivityRegion::compactTrailing),
              "compactTrailing");
    // Case matters here too: the region is minimal, with a small m.
    EXPECT_EQ(WidgetKit::liveActivityRegionNamed("Minimal"), std::nullopt);
}
