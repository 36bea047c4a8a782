#pragma once
// The size of a system symbol the platform draws itself ("chevron.right",
// "lock.fill", "photo.on.rectangle.angled", "checkmark.circle.fill",
// "checkmark") beside text of a point size: symbols grow with the text they
// stand beside, and at body text (17 points) they have the size of
// systemImageNamed's image. Safe on any thread.

#include <UIKit/CGGeometry.h>
#include <optional>
#include <string_view>

namespace UIKit {

// The default configuration's point size: body text.
inline constexpr CGFloat kDefaultSymbolPointSize = 17;

// None for a name we draw no symbol for.
std::optional<CGSize> symbolSizeNamed(std::string_view name,
                                      CGFloat pointSize = kDefaultSymbolPointSize);

} // namespace UIKit
