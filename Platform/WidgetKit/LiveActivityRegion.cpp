/*
 * Converts live activity regions to names and back by scanning one shared table, so both
 * directions agree.
 */
#include <WidgetKit/LiveActivityRegion.h>
#include <array>
#include <utility>

namespace WidgetKit {
namespace {

// The size is explicit: raising it without adding a pair would leave an entry with an empty name,
// which an empty string would then match.
constexpr std::array<std::pair<LiveActivityRegion, std::string_view>, 8> kNames = {{
    {LiveActivityRegion::lockScreen, "lockScreen"},
    {LiveActivityRegion::expandedLeading, "expandedLeading"},
    {LiveActivityRegion::expandedTrailing, "expandedTrailing"},
    {LiveActivityRegion::expandedCenter, "expandedCenter"},
    {LiveActivityRegion::expandedBottom, "expandedBottom"},
    {LiveActivityRegion::compactLeading, "compactLeading"},
    {LiveActivityRegion::compactTrailing, "compactTrailing"},
    {LiveActivityRegion::minimal, "minimal"},
}};

} // namespace

std::string_view liveActivityRegionName(LiveActivityRegion region) {
    for (const auto& [value, name] : kNames)
        if (value == region)
            return name;
    return "unknown";
}

// Matches exactly, including case. "unknown" is not in the table, so it does not convert back and
// gives nullopt.
std::optional<LiveActivityRegion> liveActivityRegionNamed(std::string_view name) {
    for (const auto& [value, valueName] : kNames)
        if (valueName == name)
            return value;
    return std::nullopt;
}

} // namespace WidgetKit
