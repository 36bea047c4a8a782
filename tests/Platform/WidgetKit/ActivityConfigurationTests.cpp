#include "SampleWidgets.h"

#include <ActivityKit/CodingError.h>
#include <gtest/gtest.h>

using namespace WidgetKit;

namespace {

constexpr const char* kAttributes = R"({"taskId":"task-7"})";
constexpr const char* kRunning =
    R"({"styleName":"Anime","estimatedSecondsRemaining":42,"startTime":740000000,"isCompleted":false})";

const AnyActivityConfiguration& sampleActivity() {
    static const WidgetConfiguration configuration = Sample::ActivityWidget().body();
    return *configuration.activityConfiguration();
}

} // namespace

TEST(ActivityConfiguration, IsAnActivityToTheHost) {
    const WidgetConfiguration configuration = Sample::ActivityWidget().body();
    EXPECT_EQ(configuration.staticConfiguration(), nullptr);
    EXPECT_NE(configuration.activityConfiguration(), nullptr);
}

TEST(ActivityConfiguration, RendersEveryRegionFromTheDecodedState) {
    const auto presentation = sampleActivity().present(kAttributes, kRunning);
    ASSERT_TRUE(presentation.ok()) << presentation.error().localizedDescription;
    struct RegionCase {
        LiveActivityRegion region;
        const char* outline; // null: the island has no such region
    };
    const RegionCase cases[] = {
        {LiveActivityRegion::lockScreen, "HStack(alignment: .center)\n"
                                         "  .padding(.all, 16)\n"
                                         "  Image(systemName: \"photo\")\n"
                                         "    .foregroundColor(.blue)\n"
                                         "  Text(\"Anime\")\n"
                                         "  Spacer()\n"},
        {LiveActivityRegion::expandedLeading, "Image(systemName: \"photo\")\n"},
        {LiveActivityRegion::expandedTrailing, "Text(\"42s\")\n"},
        {LiveActivityRegion::expandedCenter, nullptr},
        {LiveActivityRegion::expandedBottom,
         "Text(\"Anime\")\n  .lineLimit(1)\n  .padding(.horizontal, 12)\n"},
        {LiveActivityRegion::compactLeading,
         "Image(systemName: \"photo\")\n  .foregroundColor(.blue)\n"},
        {LiveActivityRegion::compactTrailing, "Text(\"task-7\")\n"},
        {LiveActivityRegion::minimal, "Image(systemName: \"photo\")\n  .foregroundColor(.blue)\n"},
    };
    for (const auto& testCase : cases) {
        const auto view = presentation.value().view(testCase.region);
        const auto name = liveActivityRegionName(testCase.region);
        if (!testCase.outline) {
            EXPECT_FALSE(view) << name;
            continue;
        }
        ASSERT_TRUE(view) << name;
        EXPECT_EQ(view->outline(), testCase.outline) << name;
    }
}

TEST(ActivityConfiguration, TheIslandKeepsItsRegionsOrderAndPriorities) {
    const auto presentation = sampleActivity().present(kAttributes, kRunning);
    ASSERT_TRUE(presentation.ok());
    const auto expanded = presentation.value().dynamicIsland().expanded();
    ASSERT_EQ(expanded.size(), 3u);
    EXPECT_EQ(expanded[0].position(), DynamicIslandExpandedRegionPosition::leading);
    EXPECT_EQ(expanded[1].position(), DynamicIslandExpandedRegionPosition::trailing);
    EXPECT_EQ(expanded[1].priority(), 1);
    EXPECT_EQ(expanded[2].position(), DynamicIslandExpandedRegionPosition::bottom);
    EXPECT_EQ(expanded[2].priority(), 0);
}

TEST(ActivityConfiguration, OutlinesTheWholePresentation) {
    const auto presentation = sampleActivity().present(
        kAttributes,
        R"({"styleName":"Oil","estimatedSecondsRemaining":0,"startTime":1,"isCompleted":true})");
    ASSERT_TRUE(presentation.ok());
    EXPECT_EQ(presentation.value().outline(),
              "lockScreen:\n"
              "  HStack(alignment: .center)\n"
              "    .padding(.all, 16)\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n"
              "    Text(\"Oil\")\n"
              "    Spacer()\n"
              "dynamicIsland:\n"
              "  expanded:\n"
              "    DynamicIslandExpandedRegion(.leading, priority: 0)\n"
              "      Image(systemName: \"photo\")\n"
              "    DynamicIslandExpandedRegion(.trailing, priority: 1)\n"
              "      Text(\"0s\")\n"
              "    DynamicIslandExpandedRegion(.bottom, priority: 0)\n"
              "      Text(\"Oil\")\n"
              "        .lineLimit(1)\n"
              "        .padding(.horizontal, 12)\n"
              "  compactLeading:\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n"
              "  compactTrailing:\n"
              "    Text(\"task-7\")\n"
              "  minimal:\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n");
}

TEST(ActivityConfiguration, DecodingErrorsComeBackAttributesFirst) {
    struct ErrorCase {
        const char* name;
        const char* attributes;
        const char* state;
        const char* description;
    };
    const ErrorCase cases[] = {
        {"attributes without taskId", "{}", kRunning, "keyNotFound: \"taskId\""},
        {"state without isCompleted", kAttributes,
         R"({"styleName":"Anime","estimatedSecondsRemaining":42,"startTime":0})",
         "keyNotFound: \"isCompleted\""},
        {"both wrong", R"({"taskId":1})", "{",
         "typeMismatch: \"taskId\" expected String, found a number"},
        {"state not JSON", kAttributes, "{\"styleName\":", nullptr},
    };
    for (const auto& testCase : cases) {
        const auto presentation = sampleActivity().present(testCase.attributes, testCase.state);
        ASSERT_FALSE(presentation.ok()) << testCase.name;
        if (testCase.description)
            EXPECT_EQ(presentation.error().localizedDescription, testCase.description)
                << testCase.name;
        else
            EXPECT_EQ(presentation.error().code, ActivityKit::NSCoderReadCorruptError)
                << testCase.name;
    }
}

TEST(ActivityConfiguration, BuildsTheViewsAfreshForEveryDrawing) {
    auto builds = std::make_shared<int>(0);
    const AnyActivityConfiguration configuration(ActivityConfiguration<SampleActivityAttributes>(
        [builds](const Sample::ActivityContext& context) {
            ++*builds;
            return SwiftUI::Text(context.state.styleName);
        },
        [](const Sample::ActivityContext& context) { return Sample::island(context); }));
    const auto presentation = configuration.present(kAttributes, kRunning);
    ASSERT_TRUE(presentation.ok());
    EXPECT_EQ(*builds, 0);
    EXPECT_EQ(presentation.value().lockScreen().outline(), "Text(\"Anime\")\n");
    EXPECT_EQ(presentation.value().lockScreen().outline(), "Text(\"Anime\")\n");
    EXPECT_EQ(*builds, 2);
}
