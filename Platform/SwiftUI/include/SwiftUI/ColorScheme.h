#pragma once
// The appearance a view is drawn in. The named colours that follow the
// appearance (primary, secondary) resolve differently in each; everything
// else looks the same in both.

namespace SwiftUI {

enum class ColorScheme { light, dark };

} // namespace SwiftUI
