#pragma once
// What the widget gallery shows of a static widget: its kind, its name and
// description, and the families it offers. Unset fields fall back to the
// platform's defaults (no name, no description, kDefaultSupportedFamilies).

#include <SwiftUI/LocalizedStringKey.h>
#include <WidgetKit/WidgetFamily.h>
#include <optional>
#include <string>
#include <vector>

namespace WidgetKit {

// Home-screen sizes only: a widget offers accessory families only when it
// names them.
inline const std::vector<WidgetFamily> kDefaultSupportedFamilies = {
    WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
    WidgetFamily::systemExtraLarge};

struct WidgetConfigurationInfo {
    std::string kind;
    std::optional<SwiftUI::LocalizedStringKey> configurationDisplayName;
    std::optional<SwiftUI::LocalizedStringKey> description;
    std::optional<std::vector<WidgetFamily>> supportedFamilies;
};

} // namespace WidgetKit
