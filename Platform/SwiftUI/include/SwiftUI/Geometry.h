#pragma once
// The geometry scalars SwiftUI speaks in. Core Graphics' types live in UIKit
// here (we have no CoreGraphics framework), so SwiftUI names them through
// these aliases; `infinity` is the unbounded length that frames take.

#include <UIKit/CGGeometry.h>
#include <limits>

namespace SwiftUI {

using CGFloat = UIKit::CGFloat;
using CGSize = UIKit::CGSize;

// CGFloat.infinity: "as large as the container offers" in a flexible frame.
inline constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();

} // namespace SwiftUI
