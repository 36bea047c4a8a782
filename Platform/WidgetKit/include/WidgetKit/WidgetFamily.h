#pragma once
// The sizes and shapes a widget comes in, with the names the platform gives
// them ("systemSmall", ...), which hosts read and print.

#include <optional>
#include <string_view>

namespace WidgetKit {

enum class WidgetFamily {
    systemSmall,
    systemMedium,
    systemLarge,
    systemExtraLarge,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline,
};

std::string_view widgetFamilyName(WidgetFamily family);
// The family with exactly that name, case included.
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);

} // namespace WidgetKit
