/*
 * Adding a modifier to a view appends it to the element's list, on a copy for an lvalue and in
 * place for a temporary.
 */
#include <SwiftUI/Outline.h>
#include <SwiftUI/View.h>

namespace SwiftUI {

View View::modified(Modifier modifier) const& {
    View copy = *this;
    copy.m_element.modifiers.push_back(std::move(modifier));
    return copy;
}

View View::modified(Modifier modifier) && {
    m_element.modifiers.push_back(std::move(modifier));
    return std::move(*this);
}

std::string View::outline() const {
    return SwiftUI::outline(m_element);
}

template class ViewModifiers<View>;

} // namespace SwiftUI
