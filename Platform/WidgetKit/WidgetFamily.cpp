/*
 * Translates widget families to names and back by scanning one shared table, so both directions
 * agree.
 */
#include <WidgetKit/WidgetFamily.h>
#include <array>
#include <utility>

namespace WidgetKit {
namespace {

// The size is fixed at 7, so a new family needs its row and a larger count.
constexpr std::array<std::pair<WidgetFamily, std::string_view>, 7> kNames = {{
    {WidgetFamily::systemSmall, "systemSmall"},
    {WidgetFamily::systemMedium, "systemMedium"},
    {WidgetFamily::systemLarge, "systemLarge"},
    {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
    {WidgetFamily::accessoryCircular, "accessoryCircular"},
    {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
    {WidgetFamily::accessoryInline, "accessoryInline"},
}};

} // namespace

std::string_view widgetFamilyName(WidgetFamily family) {
    for (const auto& [value, name] : kNames)
        if (value == family)
            return name;
    return "unknown";
}

// Matching is exact, case included: "systemsmall" gives nullopt, as does "unknown".
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
    for (const auto& [value, valueName] : kNames)
        if (valueName == name)
            return value;
    return std::nullopt;
}

} // namespace WidgetKit
