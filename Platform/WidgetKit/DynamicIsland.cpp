/*
 * Finds the expanded region at a position by linear search; the first match wins, and no match
 * gives nullopt.
 */
#include <WidgetKit/DynamicIsland.h>

namespace WidgetKit {

std::optional<DynamicIslandExpandedRegion>
DynamicIsland::expandedRegion(DynamicIslandExpandedRegionPosition position) const {
    for (auto& region : expanded())
        if (region.position() == position)
            return std::move(region);
    return std::nullopt;
}

} // namespace WidgetKit
