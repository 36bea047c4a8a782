// A vertical stack becomes a stack element whose children are its views' elements.

#include "StackChildren.h"

#include <SwiftUI/VStack.h>

namespace SwiftUI {

VStack::operator View() const {
    return View(Element{m_layout, {}, stackChildren(m_children)});
}

// Compiled once here for every user of VStack.
template class ViewModifiers<VStack>;

} // namespace SwiftUI
