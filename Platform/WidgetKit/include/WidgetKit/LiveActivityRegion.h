#pragma once
// The places a Live Activity is drawn in, as a host names them when it asks
// for one: the lock screen, the four regions of the expanded Dynamic Island,
// the compact island's two sides and the minimal island.

#include <optional>
#include <string_view>

namespace WidgetKit {

enum class LiveActivityRegion {
    lockScreen,
    expandedLeading,
    expandedTrailing,
    expandedCenter,
    expandedBottom,
    compactLeading,
    compactTrailing,
    minimal,
};

// "lockScreen", "expandedLeading", ...
std::string_view liveActivityRegionName(LiveActivityRegion region);
std::optional<LiveActivityRegion> liveActivityRegionNamed(std::string_view name);

} // namespace WidgetKit
