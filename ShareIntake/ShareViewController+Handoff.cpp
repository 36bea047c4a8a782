// How a share ends: completing the request, and opening the main app with a
// URL that names the action and the image count.

#include "ShareViewController.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/ProcessInfo.h>
#include <Foundation/URLComponents.h>
#include <UIKit/UIApplication.h>

using Foundation::URL;
using Foundation::URLComponents;
using UIKit::UIApplication;
using UIKit::UIResponder;

void ShareViewController::finishRequest() {
    // The task holds the controller until it has run.
    auto self = std::static_pointer_cast<ShareViewController>(shared_from_this());
    Dispatch::DispatchQueue::main()->async([self] {
        if (const auto context = self->extensionContext())
            context->completeRequestReturningItems({}, nullptr);
    });
}

void ShareViewController::completeAndOpen(const std::string& action, std::int64_t count) {
    const auto context = extensionContext();
    if (!context)
        return;
    const std::weak_ptr<ShareViewController> weakSelf =
        std::static_pointer_cast<ShareViewController>(shared_from_this());
    // The URL is opened only once the request is complete, on whatever thread
    // the platform reports that.
    context->completeRequestReturningItems({}, [weakSelf, action, count](bool) {
        if (const auto self = weakSelf.lock())
            self->openHandoff(action, count);
    });
}

void ShareViewController::openHandoff(const std::string& action, std::int64_t count) {
    if (action == "legacy") {
        if (const auto url = URL::URLWithString("morvi://test"))
            openViaResponderChain(*url);
        return;
    }
    buildHandoffURL(action, count);
}

void ShareViewController::buildHandoffURL(const std::string& action, std::int64_t count) {
    URLComponents components;
    components.scheme = "morvi";
    components.host = "share";
    components.queryItems = {{"action", action}, {"count", std::to_string(count)}};
    if (const auto url = components.url())
        openViaResponderChain(*url);
}

void ShareViewController::openViaResponderChain(const URL& url) {
    // Every application object on the chain is asked, not just the first.
    for (std::shared_ptr<UIResponder> r = shared_from_this(); r; r = r->nextResponder()) {
        const auto application = std::dynamic_pointer_cast<UIApplication>(r);
        if (!application)
            continue;
        if (Foundation::ProcessInfo::processInfo()->isOperatingSystemAtLeastVersion({18, 0, 0}))
            application->openURL(url, {}, nullptr);
        else
            application->performSelector("openURL:", url);
    }
}

void ShareViewController::openURL(const URL& url) {
    openViaResponderChain(url);
}
