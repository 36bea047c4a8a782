#pragma once
// The request an extension serves: its input items and the call that ends it.
// completeRequestReturningItems may be called from any thread; when a
// completion handler is given, it is called once, later, on a global-queue
// thread, with false (the request did not expire). Every call counts as a completion request; the
// host reads the count to tell whether the request was ever completed.

#include <Foundation/NSObject.h>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Foundation {

class NSExtensionContext {
public:
    static std::shared_ptr<NSExtensionContext>
    make(std::vector<std::shared_ptr<NSObject>> inputItems) {
        return std::shared_ptr<NSExtensionContext>(new NSExtensionContext(std::move(inputItems)));
    }
    virtual ~NSExtensionContext() = default;

    const std::vector<std::shared_ptr<NSObject>>& inputItems() const { return m_inputItems; }

    virtual void completeRequestReturningItems(std::vector<std::shared_ptr<NSObject>> items,
                                               std::function<void(bool expired)> completionHandler);

    int completionRequestCount() const { return m_completionRequests.load(); }

protected:
    explicit NSExtensionContext(std::vector<std::shared_ptr<NSObject>> inputItems)
        : m_inputItems(std::move(inputItems)) {}

private:
    std::vector<std::shared_ptr<NSObject>> m_inputItems;
    std::atomic<int> m_completionRequests{0};
};

} // namespace Foundation
