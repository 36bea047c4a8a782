// The empty view is the default View.

#include <SwiftUI/EmptyView.h>

namespace SwiftUI {

EmptyView::operator View() const {
    return View();
}

// Compiled once here for every user of EmptyView.
template class ViewModifiers<EmptyView>;

} // namespace SwiftUI
