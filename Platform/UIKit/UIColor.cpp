/*
 * Derives a colour whose alpha is replaced, not multiplied, in both appearances.
 */
#include <UIKit/UIColor.h>
#include <cstdio>

namespace UIKit {

UIColor UIColor::colorWithAlphaComponent(double alpha) const {
    RGBA light = m_light;
    RGBA dark = m_dark;
    light.alpha = alpha;
    dark.alpha = alpha;
    std::string name;
    // An unnamed colour stays unnamed; "labelColor" at 0.5 becomes "labelColor(alpha 0.50)".
    if (!m_name.empty()) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "(alpha %.2f)", alpha);
        name = m_name + suffix;
    }
    return UIColor(light, dark, name);
}

} // namespace UIKit
