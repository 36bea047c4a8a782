/*
 * Picks out the view for one region of a live activity, or prints all its regions as an indented
 * text tree. Both paths draw on lockScreen() and dynamicIsland(); the tree text for each view
 * comes from SwiftUI::outline.
 */
#include <SwiftUI/Outline.h>
#include <WidgetKit/ActivityPresentation.h>

namespace WidgetKit {
namespace {

// An expanded region may be absent, and that becomes nullopt rather than an empty view.
std::optional<SwiftUI::View> regionView(const DynamicIsland& island,
                                        DynamicIslandExpandedRegionPosition position) {
    if (auto region = island.expandedRegion(position))
        return region->content();
    return std::nullopt;
}

// Indents the label two spaces per depth and puts the view one level deeper: depth 1 gives two
// spaces, with the view outlined at depth 2.
void appendLabelled(std::string& out, int depth, const char* label, const SwiftUI::View& view) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += label;
    out += ":\n";
    out += SwiftUI::outline(view.element(), depth + 1);
}

} // namespace

// dynamicIsland() is called only for island regions. A value that matches no case reaches the
// final nullopt.
std::optional<SwiftUI::View> ActivityPresentation::view(LiveActivityRegion region) const {
    switch (region) {
    case LiveActivityRegion::lockScreen:
        return lockScreen();
    case LiveActivityRegion::expandedLeading:
        return regionView(dynamicIsland(), DynamicIslandExpandedRegionPosition::leading);
    case LiveActivityRegion::expandedTrailing:
        return regionView(dynamicIsland(), DynamicIslandExpandedRegionPosition::trailing);
    case LiveActivityRegion::expandedCenter:
        return regionView(dynamicIsland(), DynamicIslandExpandedRegionPosition::center);
    case LiveActivityRegion::expandedBottom:
        return regionView(dynamicIsland(), DynamicIslandExpandedRegionPosition::bottom);
    case LiveActivityRegion::compactLeading:
        return dynamicIsland().compactLeading();
    case LiveActivityRegion::compactTrailing:
        return dynamicIsland().compactTrailing();
    case LiveActivityRegion::minimal:
        return dynamicIsland().minimal();
    }
    return std::nullopt;
}

std::string ActivityPresentation::outline() const {
    std::string out;
    appendLabelled(out, 0, "lockScreen", lockScreen());
    const DynamicIsland island = dynamicIsland();
    out += "dynamicIsland:\n";
    out += "  expanded:\n";
    // Prints every region in its given order, even two at one position, where view() would return
    // only the first. The four-space header is depth 2, so the content goes at depth 3.
    for (const auto& region : island.expanded()) {
        out += "    DynamicIslandExpandedRegion(.";
        out += dynamicIslandExpandedRegionPositionName(region.position());
        out += ", priority: " + SwiftUI::outlineNumber(region.priority()) + ")\n";
        out += SwiftUI::outline(region.content().element(), 3);
    }
    appendLabelled(out, 1, "compactLeading", island.compactLeading());
    appendLabelled(out, 1, "compactTrailing", island.compactTrailing());
    appendLabelled(out, 1, "minimal", island.minimal());
    return out;
}

} // namespace WidgetKit
