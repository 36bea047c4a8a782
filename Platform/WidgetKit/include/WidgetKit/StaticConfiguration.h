#pragma once
// A widget without user-editable options: its kind, its timeline provider and
// the content that turns each entry into a view, with the gallery's name,
// description and families set by the modifiers, as on the platform:
//
//   return StaticConfiguration(kind, MemoriesProvider{...},
//                              [](const MemoriesEntry& entry) { return
//                              MemoriesWidgetEntryView{entry}; })
//       .configurationDisplayName(isRussian() ? "Воспоминания" : "Memories")
//       .description(isRussian() ? "..." : "...")
//       .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
//
// A value: each modifier returns a changed copy. The widget system reaches it
// through WidgetConfiguration (AnyStaticConfiguration), which needs none of
// the extension's types.

#include <SwiftUI/LocalizedStringKey.h>
#include <SwiftUI/View.h>
#include <WidgetKit/TimelineProvider.h>
#include <WidgetKit/WidgetConfigurationInfo.h>
#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace WidgetKit {

// What turns an entry into its view.
template <class Content, class Entry>
concept EntryContent =
    std::copy_constructible<Content> && std::invocable<const Content&, const Entry&> &&
    std::convertible_to<std::invoke_result_t<const Content&, const Entry&>, SwiftUI::View>;

template <TimelineProvider Provider, EntryContent<typename Provider::Entry> Content>
class StaticConfiguration {
public:
    using Entry = typename Provider::Entry;

    // StaticConfiguration(kind:provider:content:).
    StaticConfiguration(std::string kind, Provider provider, Content content)
        : m_provider(std::move(provider)), m_content(std::move(content)) {
        m_info.kind = std::move(kind);
    }

    StaticConfiguration configurationDisplayName(SwiftUI::LocalizedStringKey displayName) const {
        StaticConfiguration copy = *this;
        copy.m_info.configurationDisplayName = std::move(displayName);
        return copy;
    }
    StaticConfiguration description(SwiftUI::LocalizedStringKey description) const {
        StaticConfiguration copy = *this;
        copy.m_info.description = std::move(description);
        return copy;
    }
    StaticConfiguration supportedFamilies(std::vector<WidgetFamily> families) const {
        StaticConfiguration copy = *this;
        copy.m_info.supportedFamilies = std::move(families);
        return copy;
    }

    const WidgetConfigurationInfo& info() const { return m_info; }
    const Provider& provider() const { return m_provider; }
    SwiftUI::View content(const Entry& entry) const { return SwiftUI::View(m_content(entry)); }

private:
    WidgetConfigurationInfo m_info;
    Provider m_provider;
    Content m_content;
};

} // namespace WidgetKit
