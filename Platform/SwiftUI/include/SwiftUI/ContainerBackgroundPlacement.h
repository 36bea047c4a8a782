#pragma once
// Where a container background goes. The only container these extensions
// give a background is the widget itself; the platform declares that
// placement in WidgetKit, but it is a plain tag and SwiftUI cannot depend on
// WidgetKit, so it lives here.

namespace SwiftUI {

enum class ContainerBackgroundPlacement { widget };

} // namespace SwiftUI
