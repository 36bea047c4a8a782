#include <UIKit/UIApplication.h>

namespace UIKit {

UIApplication::UIApplication() {
    registerSelector("openURL:", [this](const std::any& object) -> std::any {
        if (const auto* url = std::any_cast<Foundation::URL>(&object))
            return openURL(*url);
        return false;
    });
}

void UIApplication::openURL(const Foundation::URL& /*url*/,
                            const UIApplicationOpenExternalURLOptions& /*options*/,
                            std::function<void(bool)> completionHandler) {
    // With no host to hand the URL to, nothing opens.
    if (completionHandler)
        completionHandler(false);
}

bool UIApplication::openURL(const Foundation::URL& /*url*/) { return false; }

} // namespace UIKit
