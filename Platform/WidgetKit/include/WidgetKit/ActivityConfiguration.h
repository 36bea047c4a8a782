#pragma once
// How a Live Activity of one attributes type is drawn: a content builder for
// the lock screen (and the banner) and a builder of its Dynamic Island, both
// called with the activity's context whenever the system draws it:
//
//   return ActivityConfiguration<ImageToImage2ActivityAttributes>(
//       [](const auto& context) { return LockScreenLiveActivityView{context}; },
//       [](const auto& context) { return dynamicIsland(context); });
//
// The attributes type is the template argument, for ActivityConfiguration(for:).
// A value; the widget system reaches it through WidgetConfiguration
// (AnyActivityConfiguration), which needs none of the extension's types.

#include <ActivityKit/ActivityAttributes.h>
#include <SwiftUI/View.h>
#include <WidgetKit/ActivityViewContext.h>
#include <WidgetKit/DynamicIsland.h>
#include <concepts>
#include <functional>

namespace WidgetKit {

template <ActivityKit::ActivityAttributes Attributes> class ActivityConfiguration {
public:
    using Context = ActivityViewContext<Attributes>;

    template <class Content, class Island>
    requires std::convertible_to<std::invoke_result_t<const Content&, const Context&>,
                                 SwiftUI::View> &&
        std::convertible_to<std::invoke_result_t<const Island&, const Context&>, DynamicIsland>
        ActivityConfiguration(Content content, Island dynamicIsland)
        : m_content([content](const Context& context) { return SwiftUI::View(content(context)); }),
          m_dynamicIsland([dynamicIsland](const Context& context) {
              return DynamicIsland(dynamicIsland(context));
          }) {}

    SwiftUI::View content(const Context& context) const { return m_content(context); }
    DynamicIsland dynamicIsland(const Context& context) const { return m_dynamicIsland(context); }

private:
    std::function<SwiftUI::View(const Context&)> m_content;
    std::function<DynamicIsland(const Context&)> m_dynamicIsland;
};

} // namespace WidgetKit
