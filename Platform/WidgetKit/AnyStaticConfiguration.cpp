/*
 * Returns the configured widget families, or the default when none were set; a list set to empty
 * stays empty.
 */
#include <WidgetKit/AnyStaticConfiguration.h>

namespace WidgetKit {

std::vector<WidgetFamily> AnyStaticConfiguration::supportedFamilies() const {
    return m_info.supportedFamilies.value_or(kDefaultSupportedFamilies);
}

} // namespace WidgetKit
