/*
 * Calls methods by name through a table of selectors, and hands touches along the responder chain.
 * Implementations enter the table through registerImplementation and are looked up again on every
 * performSelector. The touch handlers here do nothing themselves but forward to nextResponder,
 * until one handles the touches or the chain ends.
 */
#include <Foundation/Print.h>
#include <UIKit/UIResponder.h>
#include <cstdlib>
#include <cxxabi.h>

namespace UIKit {

bool UIResponder::respondsToSelector(const std::string& selector) const {
    return m_selectors.contains(selector);
}

std::any UIResponder::performSelector(const std::string& selector, const std::any& object) {
    const auto found = m_selectors.find(selector);
    // An unknown selector gives an empty any; respondsToSelector tells that apart from a method
    // that returns nothing.
    if (found == m_selectors.end())
        return {};
    return found->second(object);
}

void UIResponder::touchesBegan(const UITouches& touches) {
    // The local pointer keeps the next responder alive while its handler runs.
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

void UIResponder::registerImplementation(const std::string& selector,
                                         SelectorImplementation implementation) {
    // A subclass registering the same name overrides its base class's method.
    m_selectors.insert_or_assign(selector, std::move(implementation));
}

namespace {

// A type as the source names it, where the compiler's runtime can tell.
std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free. On failure the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

void UIResponder::argumentMismatch(const std::string& selector, const std::type_info& expected,
                                   const std::any& received) const {
    // typeid(*this) names the object's dynamic class. An empty argument where int is expected ends
    // the message with "takes int, was sent nothing".
    Foundation::fatalError("-[" + typeName(typeid(*this)) + " " + selector + "]: takes " +
                           typeName(expected) + ", was sent " +
                           (received.has_value() ? typeName(received.type()) : "nothing"));
}

} // namespace UIKit
