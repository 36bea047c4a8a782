#pragma once
// One decoded Live Activity with its configuration's builders: what a host
// draws from. Every call builds the views afresh from the same context, as
// the system does each time it draws. A value; safe to use from any thread.

#include <SwiftUI/View.h>
#include <WidgetKit/DynamicIsland.h>
#include <WidgetKit/LiveActivityRegion.h>
#include <functional>
#include <optional>
#include <string>

namespace WidgetKit {

class ActivityPresentation {
public:
    ActivityPresentation(std::function<SwiftUI::View()> lockScreen,
                         std::function<DynamicIsland()> dynamicIsland)
        : m_lockScreen(std::move(lockScreen)), m_dynamicIsland(std::move(dynamicIsland)) {}

    SwiftUI::View lockScreen() const { return m_lockScreen(); }
    DynamicIsland dynamicIsland() const { return m_dynamicIsland(); }

    // The view of one region; none for an expanded region the island lacks.
    std::optional<SwiftUI::View> view(LiveActivityRegion region) const;

    // Every presentation, labelled as the builders are, each view's outline
    // below its label (SwiftUI/Outline.h):
    //
    //   lockScreen:
    //     VStack(alignment: .center, spacing: 10)
    //   dynamicIsland:
    //     expanded:
    //       DynamicIslandExpandedRegion(.leading, priority: 0)
    //         Image(systemName: "photo.on.rectangle.angled")
    //     compactLeading:
    //       ...
    //     compactTrailing:
    //     minimal:
    std::string outline() const;

private:
    std::function<SwiftUI::View()> m_lockScreen;
    std::function<DynamicIsland()> m_dynamicIsland;
};

} // namespace WidgetKit
