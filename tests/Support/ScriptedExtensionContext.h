#pragma once
// An extension context that holds each completion handler until the test
// calls it back, so "the controller is gone before the platform calls back"
// can be staged without racing a thread. It also counts the items every
// completion handed back to the host app.

#include <Foundation/NSExtensionContext.h>
#include <functional>
#include <mutex>
#include <vector>

namespace TestSupport {

class ScriptedExtensionContext final : public Foundation::NSExtensionContext {
public:
    static std::shared_ptr<ScriptedExtensionContext>
    make(std::vector<std::shared_ptr<Foundation::NSObject>> items) {
        return std::shared_ptr<ScriptedExtensionContext>(
            new ScriptedExtensionContext(std::move(items)));
    }

    void completeRequestReturningItems(std::vector<std::shared_ptr<Foundation::NSObject>> items,
                                       std::function<void(bool)> completionHandler) override {
        const std::size_t returned = items.size();
        NSExtensionContext::completeRequestReturningItems(std::move(items), nullptr);
        std::lock_guard lock(m_mutex);
        m_itemsReturned += returned;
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

    std::size_t itemsReturned() {
        std::lock_guard lock(m_mutex);
        return m_itemsReturned;
    }

private:
    explicit ScriptedExtensionContext(std::vector<std::shared_ptr<Foundation::NSObject>> items)
        : NSExtensionContext(std::move(items)) {}
    std::mutex m_mutex;
    std::vector<std::function<void(bool)>> m_handlers;
    std::size_t m_itemsReturned = 0;
};

} // namespace TestSupport
