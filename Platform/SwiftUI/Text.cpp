// A text becomes a text element holding its string unchanged.

#include <SwiftUI/Text.h>

namespace SwiftUI {

Text::operator View() const {
    return View(Element{TextContent{m_string}, {}, {}});
}

// Compiled once here for every user of Text.
template class ViewModifiers<Text>;

} // namespace SwiftUI
