/*
 * Compares the text outlines of the Live Activity's island views, character by character, with
 * expected outlines, so modifier order and indentation count too. An island is built from a
 * fixture context, then read region by region or flattened to one string by everyPresentation(). A
 * language applies while the object from speaking() is in scope, and the views read it when drawn,
 * so that object must still be alive when an outline is taken. The last two tests draw pictures
 * instead and check positions and widths in points.
 */
#include "LiveActivityFixture.h"
#include "MorviWidgetsLiveActivity.h"

#include <SwiftUI/Outline.h>
#include <SwiftUI/ViewRenderer.h>
#include <UIKit/NSStringDrawing.h>
#include <UIKit/UIFont.h>
#include <WidgetKit/PresentationRenderer.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using LiveActivityTesting::activity;
using LiveActivityTesting::kStart;
using LiveActivityTesting::speaking;
using WidgetKit::DynamicIsland;
using WidgetKit::DynamicIslandExpandedRegionPosition;
using Context = MorviWidgetsLiveActivity::Context;
using Island = MorviWidgetsLiveActivity;

namespace {

// The lookup is empty for a position the island does not fill; "(none)" keeps that apart from a
// region whose content has an empty outline.
std::string region(const DynamicIsland& island, DynamicIslandExpandedRegionPosition position) {
    const auto found = island.expandedRegion(position);
    return found ? found->content().outline() : std::string("(none)");
}

// Every presentation of the island, each region with its place and priority.
std::string everyPresentation(const DynamicIsland& island) {
    std::string out;
    for (const auto& expanded : island.expanded())
        out +=
            std::string(WidgetKit::dynamicIslandExpandedRegionPositionName(expanded.position())) +
            " " + SwiftUI::outlineNumber(expanded.priority()) + "\n" + expanded.content().outline();
    // The labels put no line break in front of themselves, so each outline has to end in one. The
    // layout must stay in step with island(), since the two strings are compared whole.
    return out + "compactLeading\n" + island.compactLeading().outline() + "compactTrailing\n" +
           island.compactTrailing().outline() + "minimal\n" + island.minimal().outline();
}

const std::string kTaskSymbol = "Image(systemName: \"photo.on.rectangle.angled\")\n"
                                "  .foregroundColor(.blue)\n"
                                "  .font(.system(size: 20))\n";

// Each "{name}" in the text replaced by its value.
std::string filled(std::string text,
                   std::initializer_list<std::pair<std::string, std::string>> values) {
    // The pairs are applied one after another, and each search goes on behind the value just put
    // in, so a value holding its own placeholder is not expanded again. A value holding a later
    // pair's placeholder is. A placeholder must not be empty: it would match everywhere and the
    // loop would not end.
    for (const auto& [name, value] : values)
        for (auto at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

// The bottom region: the style name over the title.
std::string bottom(const std::string& styleName, const std::string& title,
                   const std::string& titleColor) {
    // The raw string's line breaks and two-space steps are part of the expected outline, so
    // re-indenting it breaks the match. The colour is a bare name behind the dot: "green" gives
    // .foregroundColor(.green).
    return filled(R"(VStack(alignment: .center, spacing: 6)
  .padding(.horizontal, 12)
  Text("{styleName}")
    .font(.system(size: 14, weight: .medium))
    .lineLimit(1)
  Text("{title}")
    .font(.system(size: 12))
    .foregroundColor(.{titleColor})
)",
                  {{"{styleName}", styleName}, {"{title}", title}, {"{titleColor}", titleColor}});
}

// The regions and views of the island, each as the island must draw it.
const std::string kCheckCircle = "Image(systemName: \"checkmark.circle.fill\")\n"
                                 "  .font(.system(size: 20))\n"
                                 "  .foregroundColor(.green)\n";
const std::string kCheckMark = "Image(systemName: \"checkmark\")\n"
                               "  .font(.system(size: 11, weight: .semibold))\n"
                               "  .foregroundColor(.green)\n";
const std::string kRunningStatus = "Image(systemName: \"photo.on.rectangle.angled\")\n"
                                   "  .foregroundColor(.blue)\n";
const std::string kDoneStatus = "Image(systemName: \"checkmark.circle.fill\")\n"
                                "  .foregroundColor(.green)\n";

std::string timeLeft(const std::string& text) {
    return "Text(\"" + text +
           "\")\n"
           "  .font(.system(size: 16, weight: .bold))\n"
           "  .foregroundColor(.blue)\n";
}

// Takes the compact form without the tilde: "42s" where timeLeft() gets "~42s" for the same
// context.
std::string shortTime(const std::string& text) {
    return "Text(\"" + text +
           "\")\n"
           "  .font(.system(size: 11, weight: .semibold))\n"
           "  .foregroundColor(.blue)\n";
}

// Every presentation, in the order everyPresentation lists them: the three
// expanded regions at priority 0, then the compact and minimal views, where
// the compact leading and the minimal view are the same status symbol.
std::string island(const std::string& trailing, const std::string& bottomRegion,
                   const std::string& compactTrailing, const std::string& status) {
    return "leading 0\n" + kTaskSymbol + "trailing 0\n" + trailing + "bottom 0\n" + bottomRegion +
           "compactLeading\n" + status + "compactTrailing\n" + compactTrailing + "minimal\n" +
           status;
}

// One row of the parameterized test. The name becomes the end of a gtest test name, so it must be
// unique among the rows and hold only letters, digits and underscores.
struct IslandCase {
    const char* name;
    const char* language;
    Context context;
    std::string presentations;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of IslandCase;
// without it a failure would print the bytes of the struct.
void PrintTo(const IslandCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest calls this while it registers the tests, before a test body has set a language, so the
// expected texts are literals and each row carries the language to apply later. Completion wins
// over the time: 30 seconds left with the flag set still gives the check marks and "Done!". The
// compact time keeps its Latin "s" in the Russian rows.
std::vector<IslandCase> islandCases() {
    return {
        {"RunningEnglish", "en_US", activity("Anime", 42, false),
         island(timeLeft("~42s"), bottom("Anime", "Generating image", "secondary"),
                shortTime("42s"), kRunningStatus)},
        {"RunningRussian", "ru_RU", activity("Акварель", 42, false),
         island(timeLeft("~42 сек"), bottom("Акварель", "Генерация изображения", "secondary"),
                shortTime("42s"), kRunningStatus)},
        {"OneSecondLeftEnglish", "en_US", activity("Anime", 1, false),
         island(timeLeft("~1s"), bottom("Anime", "Generating image", "secondary"), shortTime("1s"),
                kRunningStatus)},
        {"OneSecondLeftRussian", "ru_RU", activity("Anime", 1, false),
         island(timeLeft("~1 сек"), bottom("Anime", "Генерация изображения", "secondary"),
                shortTime("1s"), kRunningStatus)},
        {"OutOfTimeEnglish", "en_US", activity("Oil", 0, false),
         island(timeLeft("Finishing..."), bottom("Oil", "Generating image", "secondary"),
                shortTime("..."), kRunningStatus)},
        {"PastTheEstimateRussian", "ru_RU", activity("Oil", -5, false),
         island(timeLeft("Завершается..."), bottom("Oil", "Генерация изображения", "secondary"),
                shortTime("..."), kRunningStatus)},
        {"CompletedWithTimeStillEstimatedEnglish", "en_US", activity("Anime", 30, true),
         island(kCheckCircle, bottom("Anime", "Done!", "green"), kCheckMark, kDoneStatus)},
        {"CompletedRussianWithoutAStyleName", "ru_RU", activity("", 0, true),
         island(kCheckCircle, bottom("", "Готово!", "green"), kCheckMark, kDoneStatus)},
    };
}

} // namespace

TEST(DynamicIsland, ExpandsIntoLeadingTrailingAndBottomAtEqualPriority) {
    const auto locale = speaking("en_US");
    const auto island = Island::dynamicIsland(activity("Anime", 42, false));
    const auto expanded = island.expanded();
    // Has to stop the test on a mismatch, because the loop below indexes the three-element order
    // array by the size of expanded.
    ASSERT_EQ(expanded.size(), 3u);
    const DynamicIslandExpandedRegionPosition order[] = {
        DynamicIslandExpandedRegionPosition::leading, DynamicIslandExpandedRegionPosition::trailing,
        DynamicIslandExpandedRegionPosition::bottom};
    for (std::size_t index = 0; index < expanded.size(); ++index) {
        EXPECT_EQ(expanded[index].position(), order[index]) << index;
        EXPECT_EQ(expanded[index].priority(), 0) << index;
    }
    EXPECT_EQ(region(island, DynamicIslandExpandedRegionPosition::center), "(none)");
}

class DynamicIslandOutline : public ::testing::TestWithParam<IslandCase> {};

TEST_P(DynamicIslandOutline, EveryRegionFollowsTheStateAndTheLanguage) {
    const auto locale = speaking(GetParam().language);
    EXPECT_EQ(everyPresentation(Island::dynamicIsland(GetParam().context)),
              GetParam().presentations);
}

INSTANTIATE_TEST_SUITE_P(States, DynamicIslandOutline, ::testing::ValuesIn(islandCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// One expected outline serves both languages. The edge lies between 0 and 1: 1 gives "1s", while
// 0, -1 and the smallest 64-bit value give "...". Large values are not turned into minutes, so
// 3600 stays "3600s".
TEST(DynamicIsland, CompactTrailingIsTheSameInBothLanguages) {
    struct CompactCase {
        std::int64_t seconds;
        bool completed;
        std::string outline;
    };
    const CompactCase cases[] = {
        {1, false, shortTime("1s")},
        {42, false, shortTime("42s")},
        {3600, false, shortTime("3600s")},
        {std::numeric_limits<std::int64_t>::max(), false, shortTime("9223372036854775807s")},
        {0, false, shortTime("...")},
        {-1, false, shortTime("...")},
        {std::numeric_limits<std::int64_t>::min(), false, shortTime("...")},
        {30, true, kCheckMark},
        {0, true, kCheckMark},
    };
    for (const auto& testCase : cases) {
        for (const char* language : {"en_US", "ru_RU"}) {
            const auto locale = speaking(language);
            const auto island =
                Island::dynamicIsland(activity("Anime", testCase.seconds, testCase.completed));
            EXPECT_EQ(island.compactTrailing().outline(), testCase.outline)
                << testCase.seconds << " " << language;
        }
    }
}

TEST(DynamicIsland, CompactLeadingAndMinimalAreTheStatusSymbol) {
    struct MinimalCase {
        bool completed;
        std::string outline;
    };
    const MinimalCase cases[] = {
        {false, "Image(systemName: \"photo.on.rectangle.angled\")\n  .foregroundColor(.blue)\n"},
        {true, "Image(systemName: \"checkmark.circle.fill\")\n  .foregroundColor(.green)\n"},
    };
    for (const auto& testCase : cases) {
        for (const char* language : {"en_US", "ru_RU"}) {
            const auto locale = speaking(language);
            const auto island = Island::dynamicIsland(activity("Anime", 42, testCase.completed));
            EXPECT_EQ(island.compactLeading().outline(), testCase.outline) << language;
            EXPECT_EQ(island.minimal().outline(), testCase.outline) << language;
        }
    }
}

TEST(DynamicIsland, TheExpandedLeadingSymbolOutlivesCompletion) {
    const auto locale = speaking("en_US");
    // expandedLeading() takes no state, so a completed island must show the very same symbol.
    EXPECT_EQ(Island::expandedLeading().outline(), kTaskSymbol);
    const auto completed = Island::dynamicIsland(activity("Anime", 0, true));
    EXPECT_EQ(region(completed, DynamicIslandExpandedRegionPosition::leading), kTaskSymbol);
    // With the same zero seconds the minimal view does change on completion, which shows that the
    // flag reached the island and the match above is not due to a lost state.
    EXPECT_NE(completed.minimal().outline(),
              Island::dynamicIsland(activity("Anime", 0, false)).minimal().outline());
}

TEST(DynamicIsland, ShowsNeitherTheStartTimeNorTheTask) {
    const auto locale = speaking("ru_RU");
    for (const bool completed : {false, true}) {
        const auto drawn =
            everyPresentation(Island::dynamicIsland(activity("Anime", 42, completed)));
        // 86400 seconds put the start one day after kStart; a view that showed the start, or
        // counted from it, would make the two strings differ.
        EXPECT_EQ(everyPresentation(Island::dynamicIsland(
                      activity("Anime", 42, completed, kStart.addingTimeInterval(86400)))),
                  drawn);
        EXPECT_EQ(everyPresentation(
                      Island::dynamicIsland(activity("Anime", 42, completed, kStart, "other"))),
                  drawn);
    }
}

TEST(DynamicIsland, BuildersKeepTheirOwnCopyAndReadTheLanguageWhenDrawn) {
    std::optional<DynamicIsland> island;
    {
        // No speaking() object from this test is alive here, so a text fixed while building would
        // not follow the languages set below.
        auto context = activity("Anime", 42, false);
        island.emplace(Island::dynamicIsland(context));
        // Overwrites every state field after building, and the context itself ends with this
        // block. A builder that held a reference would not give "Anime" and 42 seconds below.
        context.state = {"Changed", 1, kStart, true};
    }
    {
        const auto locale = speaking("en_US");
        EXPECT_EQ(region(*island, DynamicIslandExpandedRegionPosition::bottom),
                  bottom("Anime", "Generating image", "secondary"));
        EXPECT_EQ(island->compactTrailing().outline(),
                  "Text(\"42s\")\n"
                  "  .font(.system(size: 11, weight: .semibold))\n"
                  "  .foregroundColor(.blue)\n");
    }
    // Draws the same island again after the English object has ended, so a text kept from the
    // first drawing would fail here.
    const auto locale = speaking("ru_RU");
    EXPECT_EQ(region(*island, DynamicIslandExpandedRegionPosition::bottom),
              bottom("Anime", "Генерация изображения", "secondary"));
}

TEST(DynamicIsland, TheExpandedTrailingTextTakesWhatTheLeadingSymbolLeaves) {
    // The island's top row runs from 20 to 351 points; the time left stands
    // at its trailing end on one line, however long its Russian form.
    for (const char* language : {"en_US", "ru_RU"}) {
        SCOPED_TRACE(language);
        const auto locale = speaking(language);
        const auto island = Island::dynamicIsland(activity("Anime", 0, false));
        const auto made = WidgetKit::PresentationRenderer::expanded(island.expanded(), 2);
        ASSERT_TRUE(made.ok());
        const auto& picture = made.value();
        // Measured in the region's own font, size 16 bold, and in the language now set, so the
        // expected left edge follows the text.
        const auto text = UIKit::sizeOfText(
            remainingText(0), UIKit::UIFont::systemFontOfSize(16, UIKit::UIFontWeightBold));
        // The row is at least 37 points high and the text is centred in it. A text 19 points high
        // gives a row of 37 and a top of 14 + 18 / 2 = 23.
        const SwiftUI::CGFloat rowHeight = std::max<SwiftUI::CGFloat>(37, text.height);
        const SwiftUI::CGFloat top = 14 + (rowHeight - text.height) / 2;
        const auto blue =
            SwiftUI::ViewRenderer::resolve(SwiftUI::Color::blue, SwiftUI::ColorScheme::dark);
        // Ink of the first letter within the first few points of the line.
        bool firstLetter = false;
        // Samples every half point in a strip six points wide where the line must begin: a text
        // 100 points wide is looked for from 251 up to 257. A shortened line at the same trailing
        // end would begin further right and could leave the strip empty.
        for (SwiftUI::CGFloat y = top; y < top + text.height; y += 0.5)
            for (SwiftUI::CGFloat x = 351 - text.width; x < 351 - text.width + 6; x += 0.5) {
                // A point without a pixel is passed over. More than half of the full blue is
                // enough, so the softened edge of a letter can count too.
                const auto pixel = picture.pixelAt({x, y});
                firstLetter = firstLetter || (pixel && pixel->blue > blue.blue / 2);
            }
        EXPECT_TRUE(firstLetter) << "nothing drawn at " << 351 - text.width;
    }
}

TEST(DynamicIsland, TheCompactIslandStaysWithinItsWidestSize) {
    struct CompactCase {
        std::int64_t seconds;
        bool capped;
    };
    // The largest 64-bit value makes a text of 20 characters, 19 digits and the "s", which must
    // run into the limit; "42s" must stay below it.
    const CompactCase cases[] = {
        {42, false},
        {std::numeric_limits<std::int64_t>::max(), true},
    };
    const auto locale = speaking("en_US");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto island = Island::dynamicIsland(activity("Anime", c.seconds, false));
        const auto made = WidgetKit::PresentationRenderer::compact(island.compactLeading(),
                                                                   island.compactTrailing(), 2);
        ASSERT_TRUE(made.ok());
        // Twice 52.33 is 104.66, and with 126 the limit is 230.66 points.
        const SwiftUI::CGFloat widest = 2 * 52.33 + 126;
        // The long text must reach the limit, not merely stay under it; EXPECT_DOUBLE_EQ leaves
        // room for rounding in the last bits of the sum.
        if (c.capped)
            EXPECT_DOUBLE_EQ(made.value().size().width, widest);
        else
            EXPECT_LT(made.value().size().width, widest);
    }
}
