/*
 * Exercises an activity widget's configuration from JSON to views. present() takes the attributes
 * and the state as JSON text and gives either a decoding error or a presentation, whose lock
 * screen and Dynamic Island views are then compared as outline text, so nothing is drawn. Several
 * tests share the sample widget through sampleActivity(); the last one builds its own
 * configuration to count how often a view closure runs.
 */
#include "SampleWidgets.h"

#include <ActivityKit/CodingError.h>
#include <gtest/gtest.h>

using namespace WidgetKit;

namespace {

// The tracking number reappears in the compactTrailing region as "RR123", which shows that the
// attributes reach the views along with the state.
constexpr const char* kAttributes = R"({"trackingNumber":"RR123"})";
// Holds each key the state needs; dropping "delivered" alone makes decoding fail, as the error
// cases show. stopsLeft 3 becomes the text "3 stops".
constexpr const char* kRunning =
    R"({"courier":"Kurier","stopsLeft":3,"weightKilograms":2.5,"expectedArrival":740000000,"delivered":false})";

// The configuration is static so that the reference handed out stays valid after the return. It
// relies on the sample widget being an activity, which IsAnActivityToTheHost checks.
const AnyActivityConfiguration& sampleActivity() {
    static const WidgetConfiguration configuration = Sample::ActivityWidget().body();
    return *configuration.activityConfiguration();
}

} // namespace

// A host tells the kinds of widget apart by which accessor gives a non-null pointer.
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
    // Outlines are compared to the letter, with modifiers and children indented by two spaces. The
    // expanded leading icon has no colour, unlike the same icon in the compact and minimal
    // regions.
    const RegionCase cases[] = {
        {LiveActivityRegion::lockScreen, "HStack(alignment: .center)\n"
                                         "  .padding(.all, 16)\n"
                                         "  Image(systemName: \"shippingbox\")\n"
                                         "    .foregroundColor(.blue)\n"
                                         "  Text(\"Kurier\")\n"
                                         "  Spacer()\n"},
        {LiveActivityRegion::expandedLeading, "Image(systemName: \"shippingbox\")\n"},
        {LiveActivityRegion::expandedTrailing, "Text(\"3 stops\")\n"},
        {LiveActivityRegion::expandedCenter, nullptr},
        {LiveActivityRegion::expandedBottom,
         "Text(\"Kurier\")\n  .lineLimit(1)\n  .padding(.horizontal, 12)\n"},
        {LiveActivityRegion::compactLeading,
         "Image(systemName: \"shippingbox\")\n  .foregroundColor(.blue)\n"},
        {LiveActivityRegion::compactTrailing, "Text(\"RR123\")\n"},
        {LiveActivityRegion::minimal,
         "Image(systemName: \"shippingbox\")\n  .foregroundColor(.blue)\n"},
    };
    for (const auto& testCase : cases) {
        const auto view = presentation.value().view(testCase.region);
        const auto name = liveActivityRegionName(testCase.region);
        // The sample defines no centre region, so its view must be absent rather than empty. The
        // row ends here because there is no outline to compare.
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
    // ASSERT, because the lines below index up to element 2.
    ASSERT_EQ(expanded.size(), 3u);
    EXPECT_EQ(expanded[0].position(), DynamicIslandExpandedRegionPosition::leading);
    EXPECT_EQ(expanded[1].position(), DynamicIslandExpandedRegionPosition::trailing);
    // The sample gives the trailing region priority 1, while the bottom one has 0.
    EXPECT_EQ(expanded[1].priority(), 1);
    EXPECT_EQ(expanded[2].position(), DynamicIslandExpandedRegionPosition::bottom);
    EXPECT_EQ(expanded[2].priority(), 0);
}

TEST(ActivityConfiguration, OutlinesTheWholePresentation) {
    // A delivered parcel this time: the lock screen, compact leading and minimal icons become
    // green checkmarks, but the expanded leading icon stays a shipping box. The absent centre
    // region leaves no line in the outline.
    const auto presentation = sampleActivity().present(
        kAttributes,
        R"({"courier":"Post","stopsLeft":0,"weightKilograms":2.5,"expectedArrival":1,"delivered":true})");
    ASSERT_TRUE(presentation.ok());
    EXPECT_EQ(presentation.value().outline(),
              "lockScreen:\n"
              "  HStack(alignment: .center)\n"
              "    .padding(.all, 16)\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n"
              "    Text(\"Post\")\n"
              "    Spacer()\n"
              "dynamicIsland:\n"
              "  expanded:\n"
              "    DynamicIslandExpandedRegion(.leading, priority: 0)\n"
              "      Image(systemName: \"shippingbox\")\n"
              "    DynamicIslandExpandedRegion(.trailing, priority: 1)\n"
              "      Text(\"0 stops\")\n"
              "    DynamicIslandExpandedRegion(.bottom, priority: 0)\n"
              "      Text(\"Post\")\n"
              "        .lineLimit(1)\n"
              "        .padding(.horizontal, 12)\n"
              "  compactLeading:\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n"
              "  compactTrailing:\n"
              "    Text(\"RR123\")\n"
              "  minimal:\n"
              "    Image(systemName: \"checkmark.circle.fill\")\n"
              "      .foregroundColor(.green)\n");
}

// Attributes are decoded before the state, so when both are bad the caller hears about the
// attributes.
TEST(ActivityConfiguration, DecodingErrorsComeBackAttributesFirst) {
    struct ErrorCase {
        const char* name;
        const char* attributes;
        const char* state;
        // Null when only the error code is compared, as for the state that is not JSON.
        const char* description;
    };
    // In "both wrong" the state "{" is broken too, yet the expected message is about
    // trackingNumber being a number: that is how the order shows.
    const ErrorCase cases[] = {
        {"attributes without trackingNumber", "{}", kRunning, "keyNotFound: \"trackingNumber\""},
        {"state without delivered", kAttributes,
         R"({"courier":"Kurier","stopsLeft":3,"weightKilograms":2.5,"expectedArrival":0})",
         "keyNotFound: \"delivered\""},
        {"both wrong", R"({"trackingNumber":1})", "{",
         "typeMismatch: \"trackingNumber\" expected String, found a number"},
        {"state not JSON", kAttributes, "{\"courier\":", nullptr},
    };
    for (const auto& testCase : cases) {
        const auto presentation = sampleActivity().present(testCase.attributes, testCase.state);
        // error() is read below, so a presentation that succeeds has to stop the test here.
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
    // Shared, because the closure keeps its own copy of the pointer inside the configuration while
    // the test reads the same counter.
    auto builds = std::make_shared<int>(0);
    const AnyActivityConfiguration configuration(ActivityConfiguration<ParcelActivityAttributes>(
        [builds](const Sample::ActivityContext& context) {
            ++*builds;
            return SwiftUI::Text(context.state.courier);
        },
        [](const Sample::ActivityContext& context) { return Sample::island(context); }));
    const auto presentation = configuration.present(kAttributes, kRunning);
    ASSERT_TRUE(presentation.ok());
    // present() decodes but does not run the lock screen closure.
    EXPECT_EQ(*builds, 0);
    EXPECT_EQ(presentation.value().lockScreen().outline(), "Text(\"Kurier\")\n");
    EXPECT_EQ(presentation.value().lockScreen().outline(), "Text(\"Kurier\")\n");
    // Two calls to lockScreen() ran the closure twice, so its view is not cached; such closures
    // should be cheap and free of side effects.
    EXPECT_EQ(*builds, 2);
}
