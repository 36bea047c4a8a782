// A gradient becomes a gradient element with its colours and end points.

#include <SwiftUI/LinearGradient.h>

namespace SwiftUI {

LinearGradient::operator View() const {
    return View(Element{m_content, {}, {}});
}

// Compiled once here for every user of LinearGradient.
template class ViewModifiers<LinearGradient>;

} // namespace SwiftUI
