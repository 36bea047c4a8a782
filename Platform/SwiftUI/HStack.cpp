// A horizontal stack becomes a stack element whose children are its views' elements.

#include "StackChildren.h"

#include <SwiftUI/HStack.h>

namespace SwiftUI {

HStack::operator View() const {
    return View(Element{m_layout, {}, stackChildren(m_children)});
}

// Compiled once here for every user of HStack.
template class ViewModifiers<HStack>;

} // namespace SwiftUI
