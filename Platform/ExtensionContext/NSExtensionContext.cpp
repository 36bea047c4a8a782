/*
 * Counts the request before queueing the handler, so the handler already finds it counted, and
 * counts it even when no handler is given.
 */
#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSExtensionContext.h>

namespace Foundation {

void NSExtensionContext::completeRequestReturningItems(
    std::vector<std::shared_ptr<NSObject>> /*items*/, std::function<void(bool)> completionHandler) {
    ++m_completionRequests;
    if (completionHandler)
        Dispatch::DispatchQueue::global()->async(
            [handler = std::move(completionHandler)] { handler(false); });
}

} // namespace Foundation
