#pragma once
// How the lines of a multi-line text line up with each other.

namespace SwiftUI {

enum class TextAlignment { leading, center, trailing };

} // namespace SwiftUI
