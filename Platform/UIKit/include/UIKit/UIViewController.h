#pragma once
// A controller of one root view. The view is made on first access (loadView)
// and the controller is told through viewDidLoad, which the host calls once
// the view is in place. The responder after a controller is its view's
// superview. extensionContext is the request an extension's principal
// controller serves; the host sets it before the view loads. Main thread only.

#include <Foundation/NSBundle.h>
#include <Foundation/NSCoder.h>
#include <Foundation/NSExtensionContext.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UIView.h>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIViewController : public UIResponder {
public:
    std::shared_ptr<UIView> view();
    bool isViewLoaded() const { return m_view != nullptr; }
    virtual void loadView();
    virtual void viewDidLoad() {}

    std::shared_ptr<Foundation::NSExtensionContext> extensionContext() const {
        return m_extensionContext;
    }
    void setExtensionContext(std::shared_ptr<Foundation::NSExtensionContext> context) {
        m_extensionContext = std::move(context);
    }

    std::shared_ptr<UIResponder> nextResponder() const override;

protected:
    // initWithNibName:bundle:. Nibs are not read: every view here is built in code.
    UIViewController(std::optional<std::string> nibName,
                     std::shared_ptr<Foundation::NSBundle> bundle)
        : m_nibName(std::move(nibName)), m_nibBundle(std::move(bundle)) {}
    // initWithCoder: succeeds only for an archive that can be decoded; a
    // subclass's factory returns no controller otherwise.
    static bool canInitWithCoder(const std::shared_ptr<Foundation::NSCoder>& coder) {
        return coder && coder->isDecodable();
    }

private:
    std::optional<std::string> m_nibName;
    std::shared_ptr<Foundation::NSBundle> m_nibBundle;
    std::shared_ptr<UIView> m_view;
    std::shared_ptr<Foundation::NSExtensionContext> m_extensionContext;
};

} // namespace UIKit
