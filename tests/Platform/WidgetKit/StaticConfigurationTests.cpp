/*
 * Checks what a host can read and request from a static configuration once the types of its
 * provider and entry are hidden. A request goes in with a context, the sample provider answers
 * through a completion, and the entry that comes back renders itself through the content closure
 * given at construction. Views are compared by their outline text. Completions run before the
 * request returns, except in the last test, which queues them and runs them once the configuration
 * is gone.
 */
#include "SampleWidgets.h"

#include <gtest/gtest.h>
#include <utility>

using namespace WidgetKit;

namespace {

// The false is isPreview, so a snapshot asked for with this context is captioned "snapshot", and
// timeline captions start with "systemMedium".
const TimelineProviderContext kMedium{WidgetFamily::systemMedium, {364, 170}, false};

} // namespace

TEST(StaticConfiguration, ExposesTheGallerysDataToTheHost) {
    const WidgetConfiguration configuration = Sample::StaticWidget().body();
    // A configuration answers for one kind only: asked for the other kind, it gives null.
    ASSERT_EQ(configuration.activityConfiguration(), nullptr);
    const auto* widget = configuration.staticConfiguration();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->kind(), "SampleWidget");
    EXPECT_EQ(widget->configurationDisplayName(), SwiftUI::LocalizedStringKey("Sample"));
    EXPECT_EQ(widget->description(), SwiftUI::LocalizedStringKey("A sample, years ago."));
    EXPECT_EQ(widget->supportedFamilies(),
              (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::systemMedium}));
}

TEST(StaticConfiguration, UnsetFieldsFallBackToThePlatformsDefaults) {
    // No modifier is applied, so the name and description stay empty optionals, while the families
    // are filled in with the default list.
    const AnyStaticConfiguration widget(
        StaticConfiguration("Bare", Sample::Provider{}, [](const Sample::Entry& entry) {
            return SwiftUI::Text(entry.caption);
        }));
    EXPECT_EQ(widget.kind(), "Bare");
    EXPECT_EQ(widget.configurationDisplayName(), std::nullopt);
    EXPECT_EQ(widget.description(), std::nullopt);
    EXPECT_EQ(widget.supportedFamilies(), kDefaultSupportedFamilies);
}

TEST(StaticConfiguration, ModifiersReturnChangedCopies) {
    const StaticConfiguration base("Kind", Sample::Provider{}, [](const Sample::Entry& entry) {
        return SwiftUI::Text(entry.caption);
    });
    // Each modifier is called on a const value and yields a new one, so the chain must leave base
    // as it was.
    const auto named =
        base.configurationDisplayName("Name").supportedFamilies({WidgetFamily::accessoryInline});
    EXPECT_EQ(base.info().configurationDisplayName, std::nullopt);
    // The typed configuration keeps unset families as nullopt; the default list appears only when
    // the type-erased one is asked, as in the test above.
    EXPECT_EQ(base.info().supportedFamilies, std::nullopt);
    EXPECT_EQ(named.info().configurationDisplayName, SwiftUI::LocalizedStringKey("Name"));
    EXPECT_EQ(named.info().supportedFamilies,
              std::vector<WidgetFamily>{WidgetFamily::accessoryInline});
    // The content closure can be called directly with an entry, with no provider or context
    // involved.
    EXPECT_EQ(named.content({Foundation::Date(), "hi"}).outline(), "Text(\"hi\")\n");
}

TEST(StaticConfiguration, RendersEachEntryThroughTheContent) {
    const WidgetConfiguration configuration = Sample::StaticWidget().body();
    const auto& widget = *configuration.staticConfiguration();

    // The placeholder is returned directly, with no completion, so it can be checked at once.
    const AnyTimelineEntry placeholder = widget.placeholder(kMedium);
    EXPECT_EQ(placeholder.date, Foundation::Date());
    EXPECT_EQ(placeholder.view().outline(),
              "Text(\"placeholder\")\n  .font(.system(size: 12, weight: .medium))\n  "
              ".widgetURL(\"morvi://sample\")\n");
    ASSERT_NE(placeholder.entryAs<Sample::Entry>(), nullptr);
    EXPECT_EQ(placeholder.entryAs<Sample::Entry>()->caption, "placeholder");
    // Asking for a type other than the stored one gives null, not a wrong cast.
    EXPECT_EQ(placeholder.entryAs<std::string>(), nullptr);

    std::optional<AnyTimeline> timeline;
    widget.getTimeline(kMedium, [&timeline](AnyTimeline result) { timeline = std::move(result); });
    // Can be checked straight after the request because this provider has no queue and calls the
    // completion before returning.
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->entries.size(), 2u);
    EXPECT_EQ(timeline->entries[1].date,
              Foundation::Date::withTimeIntervalSinceReferenceDate(3600));
    EXPECT_EQ(timeline->entries[1].view().outline(),
              "Text(\"systemMedium #1\")\n  .font(.system(size: 12, weight: .medium))\n  "
              ".widgetURL(\"morvi://sample\")\n");
    EXPECT_EQ(timeline->policy, TimelineReloadPolicy::after(
                                    Foundation::Date::withTimeIntervalSinceReferenceDate(86400)));

    const std::pair<bool, const char*> snapshots[] = {{false, "snapshot"}, {true, "preview"}};
    // Only isPreview differs between the two requests, so it alone must account for the change of
    // caption.
    for (const auto& [isPreview, caption] : snapshots) {
        std::optional<AnyTimelineEntry> snapshot;
        widget.getSnapshot({WidgetFamily::systemSmall, {170, 170}, isPreview},
                           [&snapshot](AnyTimelineEntry entry) { snapshot = std::move(entry); });
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->entryAs<Sample::Entry>()->caption, caption);
    }
}

TEST(StaticConfiguration, CompletionsMayArriveAfterTheConfigurationIsGone) {
    // The test keeps its own hold on the queue, so the queue can still be reached after the widget
    // and its provider are destroyed.
    auto deferred = std::make_shared<std::vector<std::function<void()>>>();
    std::optional<AnyTimeline> timeline;
    std::optional<AnyTimelineEntry> snapshot;
    {
        const AnyStaticConfiguration widget(StaticConfiguration(
            "Later", Sample::Provider{3, deferred},
            [](const Sample::Entry& entry) { return SwiftUI::Text(entry.caption).lineLimit(1); }));
        widget.getTimeline(kMedium,
                           [&timeline](AnyTimeline result) { timeline = std::move(result); });
        widget.getSnapshot(kMedium,
                           [&snapshot](AnyTimelineEntry entry) { snapshot = std::move(entry); });
        // Both requests have returned, but their completions are only queued, so neither result
        // may be set yet.
        EXPECT_FALSE(timeline);
        EXPECT_FALSE(snapshot);
    }
    // Taken out of the provider's queue, which the calls themselves keep alive.
    const auto calls = std::exchange(*deferred, {});
    // Runs the timeline call, then the snapshot call, after the widget's scope has ended. They can
    // write to the two optionals because those were declared outside that scope.
    for (const auto& call : calls)
        call();
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->entries.size(), 3u);
    // Rendering here shows that an entry keeps the content closure alive without the
    // configuration. Index 2 is the last of the three entries asked for.
    EXPECT_EQ(timeline->entries[2].view().outline(),
              "Text(\"systemMedium #2\")\n  .lineLimit(1)\n");
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->view().outline(), "Text(\"snapshot\")\n  .lineLimit(1)\n");
}
