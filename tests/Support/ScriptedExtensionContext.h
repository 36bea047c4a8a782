#pragma once
// An extension context that holds each completion handler until the test
// calls it back, so "the controller is gone before the platform calls back"
// can be staged without racing a thread.

#include <Foundation/NSExtensionContext.h>

#include <functional>
#include <mutex>
#include <vector>

namespace TestSupport {

class ScriptedExtensionContext final : public Foundation::NSExtensionContext {
public:
    static std::shared_ptr<ScriptedExtensionContext> make(std::vector<std::shared_ptr<Foundation::NSObject>> items) {
        return std::shared_ptr<ScriptedExtensionContext>(new ScriptedExtensionContext(std::move(items)));
    }

    void completeRequestReturningItems(std::vector<std::shared_ptr<Foundation::NSObject>> items,
                                       std::function<void(bool)> completionHandler) override {
        NSExtensionContext::completeRequestReturningItems(std::move(items), nullptr);
        std::lock_guard lock(m_mutex);
        if (completionHandler)
            m_handlers.push_back(std::move(completionHandler));
    }

    // Calls every held handler on the calling thread; returns how many.
    std::size_t callBack() {
        std::vector<std::function<void(bool)>> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers.swap(m_handlers);
        }
        for (auto& handler : handlers)
            handler(false);
        return handlers.size();
    }

private:
    explicit ScriptedExtensionContext(std::vector<std::shared_ptr<Foundation::NSObject>> items)
        : NSExtensionContext(std::move(items)) {}
    std::mutex m_mutex;
    std::vector<std::function<void(bool)>> m_handlers;
};

} // namespace TestSupport
