#pragma once
// The responder chain. Each responder names the next one (none at the end).
// Methods that the platform's runtime can call by name are kept in a small
// table of selectors: a class registers its methods in its constructor, and
// performSelector looks the name up along the class's own table. Responders
// are reference types and live in std::shared_ptr.
//
// A method is registered with the type of its one argument, or with none.
// Sending a method an object of another type is a programming error, as an
// unrecognised selector is on the platform: the process stops with one line
// on standard error that names the receiver's class, the selector and both
// types.

#include <Foundation/NSObject.h>
#include <UIKit/UITouch.h>
#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace UIKit {

class UIResponder : public Foundation::NSObject, public std::enable_shared_from_this<UIResponder> {
public:
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    // Touch handling. A responder that does not handle touches passes them
    // on to the next one, as the platform's default does.
    virtual void touchesBegan(const UITouches& touches);
    virtual void touchesMoved(const UITouches& touches);
    virtual void touchesEnded(const UITouches& touches);
    virtual void touchesCancelled(const UITouches& touches);

    bool respondsToSelector(const std::string& selector) const;
    // Calls the method registered under selector with object and returns its
    // result (empty for a method that returns nothing); an unknown selector
    // does nothing and returns an empty result. An object that is not of the
    // type the method takes stops the process.
    std::any performSelector(const std::string& selector, const std::any& object);

protected:
    UIResponder() = default;

    // Registers handler under selector as a method that takes an Arg, such as
    // registerSelector<Foundation::URL>("openURL:", ...). The object must
    // hold exactly an Arg: a std::shared_ptr<UIControl> is not a
    // std::shared_ptr<UIView>. What handler returns is performSelector's
    // result.
    template <class Arg, class Handler>
    requires std::invocable<Handler&, const Arg&>
    void registerSelector(const std::string& selector, Handler handler) {
        registerImplementation(selector, [this, selector, handler = std::move(handler)](
                                             const std::any& object) mutable {
            const Arg* argument = std::any_cast<Arg>(&object);
            if (!argument)
                argumentMismatch(selector, typeid(Arg), object);
            return result(handler, *argument);
        });
    }

    // Registers handler under selector as a method that takes no argument,
    // such as "cancelTapped": the sender is not passed on.
    template <class Handler>
    requires std::invocable<Handler&>
    void registerSelector(const std::string& selector, Handler handler) {
        registerImplementation(selector, [handler = std::move(handler)](const std::any&) mutable {
            return result(handler);
        });
    }

private:
    using SelectorImplementation = std::function<std::any(const std::any& object)>;

    template <class Handler, class... Args>
    static std::any result(Handler& handler, const Args&... arguments) {
        if constexpr (std::is_void_v<std::invoke_result_t<Handler&, const Args&...>>) {
            handler(arguments...);
            return {};
        } else {
            return handler(arguments...);
        }
    }

    void registerImplementation(const std::string& selector, SelectorImplementation implementation);
    [[noreturn]] void argumentMismatch(const std::string& selector, const std::type_info& expected,
                                       const std::any& received) const;

    std::map<std::string, SelectorImplementation> m_selectors;
};

} // namespace UIKit
