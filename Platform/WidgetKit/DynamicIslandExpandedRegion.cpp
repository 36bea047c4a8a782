/*
 * Maps an expanded region's position to the word ActivityPresentation::outline prints. A value
 * outside the four cases leaves the switch and gives "unknown".
 */
#include <WidgetKit/DynamicIslandExpandedRegion.h>

namespace WidgetKit {

std::string_view
dynamicIslandExpandedRegionPositionName(DynamicIslandExpandedRegionPosition position) {
    switch (position) {
    case DynamicIslandExpandedRegionPosition::leading:
        return "leading";
    case DynamicIslandExpandedRegionPosition::trailing:
        return "trailing";
    case DynamicIslandExpandedRegionPosition::center:
        return "center";
    case DynamicIslandExpandedRegionPosition::bottom:
        return "bottom";
    }
    return "unknown";
}

} // namespace WidgetKit
