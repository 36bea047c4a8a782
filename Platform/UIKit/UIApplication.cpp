#include <UIKit/UIApplication.h>

namespace UIKit {

UIApplication::UIApplication() {
    registerSelector<Foundation::URL>("openURL:",
                                      [this](const Foundation::URL& url) { return openURL(url); });
}

void UIApplication::openURL(const Foundation::URL& /*url*/,
                            const UIApplicationOpenExternalURLOptions& /*options*/,
                            std::function<void(bool)> completionHandler) {
    // With no host to hand the URL to, nothing opens.
    if (completionHandler)
        completionHandler(false);
}

bool UIApplication::openURL(const Foundation::URL& /*url*/) {
    return false;
}

} // namespace UIKit
