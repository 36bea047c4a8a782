#pragma once
// One region of the Dynamic Island's expanded presentation: where it stands,
// how strongly it claims width against the other regions (a higher priority
// is laid out first; equal priorities share), and its view.

#include <SwiftUI/View.h>
#include <string_view>

namespace WidgetKit {

enum class DynamicIslandExpandedRegionPosition { leading, trailing, center, bottom };

// "leading", "trailing", "center", "bottom".
std::string_view
dynamicIslandExpandedRegionPositionName(DynamicIslandExpandedRegionPosition position);

class DynamicIslandExpandedRegion {
public:
    // DynamicIslandExpandedRegion(_:priority:content:), priority 0 when not given.
    DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition position, SwiftUI::View content)
        : DynamicIslandExpandedRegion(position, 0, std::move(content)) {}
    DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition position, double priority,
                                SwiftUI::View content)
        : m_position(position), m_priority(priority), m_content(std::move(content)) {}

    DynamicIslandExpandedRegionPosition position() const { return m_position; }
    double priority() const { return m_priority; }
    const SwiftUI::View& content() const { return m_content; }

private:
    DynamicIslandExpandedRegionPosition m_position;
    double m_priority;
    SwiftUI::View m_content;
};

// What the expanded builder returns: its regions, in the order it lists them.
using DynamicIslandExpandedContent = std::vector<DynamicIslandExpandedRegion>;

} // namespace WidgetKit
