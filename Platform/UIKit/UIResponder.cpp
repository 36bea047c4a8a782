#include <UIKit/UIResponder.h>

namespace UIKit {

bool UIResponder::respondsToSelector(const std::string& selector) const {
    return m_selectors.contains(selector);
}

std::any UIResponder::performSelector(const std::string& selector, const std::any& object) {
    const auto found = m_selectors.find(selector);
    if (found == m_selectors.end())
        return {};
    return found->second(object);
}

void UIResponder::touchesBegan(const UITouches& touches) {
    if (auto next = nextResponder())
        next->touchesBegan(touches);
}
void UIResponder::touchesMoved(const UITouches& touches) {
    if (auto next = nextResponder())
        next->touchesMoved(touches);
}
void UIResponder::touchesEnded(const UITouches& touches) {
    if (auto next = nextResponder())
        next->touchesEnded(touches);
}
void UIResponder::touchesCancelled(const UITouches& touches) {
    if (auto next = nextResponder())
        next->touchesCancelled(touches);
}

void UIResponder::registerSelector(const std::string& selector,
                                   SelectorImplementation implementation) {
    // A subclass registering the same name overrides its base class's method.
    m_selectors.insert_or_assign(selector, std::move(implementation));
}

} // namespace UIKit
