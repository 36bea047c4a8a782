#pragma once
// The responder chain. Each responder names the next one (none at the end).
// Methods that the platform's runtime can call by name are kept in a small
// table of selectors: a class registers its methods in its constructor, and
// performSelector looks the name up along the class's own table. Responders
// are reference types and live in std::shared_ptr.

#include <Foundation/NSObject.h>
#include <UIKit/UITouch.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UIKit {

class UIResponder : public Foundation::NSObject,
                    public std::enable_shared_from_this<UIResponder> {
public:
    using SelectorImplementation = std::function<std::any(const std::any& object)>;

    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    // Touch handling. A responder that does not handle touches passes them
    // on to the next one, as the platform's default does.
    virtual void touchesBegan(const UITouches& touches);
    virtual void touchesMoved(const UITouches& touches);
    virtual void touchesEnded(const UITouches& touches);
    virtual void touchesCancelled(const UITouches& touches);

    bool respondsToSelector(const std::string& selector) const;
    // Calls the method registered under selector with object and returns its
    // result; an unknown selector does nothing and returns an empty result.
    std::any performSelector(const std::string& selector, const std::any& object);

protected:
    UIResponder() = default;
    void registerSelector(const std::string& selector, SelectorImplementation implementation);

private:
    std::map<std::string, SelectorImplementation> m_selectors;
};

} // namespace UIKit
