#pragma once
// How content with an aspect ratio meets its container: fit shows all of it
// inside, fill covers the container and lets the rest spill over the edges.

namespace SwiftUI {

enum class ContentMode { fit, fill };

} // namespace SwiftUI
