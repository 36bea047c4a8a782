#pragma once
// A Live Activity's Dynamic Island: four builders, one for each presentation,
// that the system calls whenever it draws that presentation (it alone decides
// which one shows and when):
//
//   DynamicIsland([context] { return expandedRegions(context); },
//                 [context] { return minimalView(context); },      // compactLeading
//                 [context] { return compactTrailing(context); },
//                 [context] { return minimalView(context); });     // minimal
//
// Each builder keeps what it captured; the island is a value and may be
// copied and drawn from any thread.

#include <SwiftUI/View.h>
#include <WidgetKit/DynamicIslandExpandedRegion.h>
#include <concepts>
#include <functional>
#include <optional>

namespace WidgetKit {

template <class Builder>
concept ViewBuilder = std::copy_constructible<Builder> && std::invocable<const Builder&> &&
    std::convertible_to<std::invoke_result_t<const Builder&>, SwiftUI::View>;

template <class Builder>
concept ExpandedContentBuilder =
    std::copy_constructible<Builder> && std::invocable<const Builder&> &&
    std::convertible_to<std::invoke_result_t<const Builder&>, DynamicIslandExpandedContent>;

class DynamicIsland {
public:
    // DynamicIsland(expanded:compactLeading:compactTrailing:minimal:).
    template <ExpandedContentBuilder Expanded, ViewBuilder CompactLeading,
              ViewBuilder CompactTrailing, ViewBuilder Minimal>
    DynamicIsland(Expanded expanded, CompactLeading compactLeading, CompactTrailing compactTrailing,
                  Minimal minimal)
        : m_expanded([expanded] { return DynamicIslandExpandedContent(expanded()); }),
          m_compactLeading([compactLeading] { return SwiftUI::View(compactLeading()); }),
          m_compactTrailing([compactTrailing] { return SwiftUI::View(compactTrailing()); }),
          m_minimal([minimal] { return SwiftUI::View(minimal()); }) {}

    DynamicIslandExpandedContent expanded() const { return m_expanded(); }
    // The first expanded region at that position, if the island has one.
    std::optional<DynamicIslandExpandedRegion>
    expandedRegion(DynamicIslandExpandedRegionPosition position) const;
    SwiftUI::View compactLeading() const { return m_compactLeading(); }
    SwiftUI::View compactTrailing() const { return m_compactTrailing(); }
    SwiftUI::View minimal() const { return m_minimal(); }

private:
    std::function<DynamicIslandExpandedContent()> m_expanded;
    std::function<SwiftUI::View()> m_compactLeading;
    std::function<SwiftUI::View()> m_compactTrailing;
    std::function<SwiftUI::View()> m_minimal;
};

} // namespace WidgetKit
