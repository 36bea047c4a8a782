#pragma once
// The application object at the end of a responder chain. Opening a URL is
// the host's business: the host installs a subclass that does it. Both open
// calls may come from any thread. The one-argument open is also reachable by
// the selector "openURL:" with a Foundation::URL as its object.

#include <Foundation/URL.h>
#include <UIKit/UIResponder.h>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UIKit {

using UIApplicationOpenExternalURLOptions = std::map<std::string, std::string>;

class UIApplication : public UIResponder {
public:
    static std::shared_ptr<UIApplication> make() {
        return std::shared_ptr<UIApplication>(new UIApplication());
    }

    virtual void openURL(const Foundation::URL& url,
                         const UIApplicationOpenExternalURLOptions& options,
                         std::function<void(bool success)> completionHandler);
    // The older one-argument open; answers whether the URL was opened.
    virtual bool openURL(const Foundation::URL& url);

protected:
    UIApplication();
};

} // namespace UIKit
