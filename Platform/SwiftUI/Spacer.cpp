// A spacer becomes a spacer element with its minimum length, if given.

#include <SwiftUI/Spacer.h>

namespace SwiftUI {

Spacer::operator View() const {
    return View(Element{m_content, {}, {}});
}

// Compiled once here for every user of Spacer.
template class ViewModifiers<Spacer>;

} // namespace SwiftUI
