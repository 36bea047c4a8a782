/*
 * Puts the test in charge of when an item load completes. A load takes one of two paths, chosen
 * under the lock when it arrives: with a preset answer its handler is called at once or from the
 * global queue, and without one the handler waits in a list. The deliver functions take handlers
 * from that list, oldest first, so a load must have arrived before either is called.
 */
#include "ScriptedItemProvider.h"

#include <Dispatch/DispatchQueue.h>
#include <stdexcept>
#include <thread>

namespace TestSupport {

std::shared_ptr<ScriptedItemProvider>
ScriptedItemProvider::make(std::vector<std::string> typeIdentifiers) {
    return std::shared_ptr<ScriptedItemProvider>(
        new ScriptedItemProvider(std::move(typeIdentifiers)));
}

ScriptedItemProvider::ScriptedItemProvider(std::vector<std::string> typeIdentifiers)
    : NSItemProvider(std::move(typeIdentifiers), nullptr) {}

void ScriptedItemProvider::loadItemForTypeIdentifier(
    const std::string& typeIdentifier, const Foundation::NSDictionary&,
    Foundation::NSItemProviderCompletionHandler completionHandler) {
    std::optional<std::pair<Foundation::NSSecureCoding, Answer>> answer;
    {
        std::lock_guard lock(m_mutex);
        m_requested.push_back(typeIdentifier);
        // The answer is copied so that the handler runs after the lock is released and may start
        // another load or query this provider.
        answer = m_answer;
        if (!answer) {
            m_pending.push_back(std::move(completionHandler));
            return;
        }
    }
    auto& [item, when] = *answer;
    switch (when) {
    case Answer::insideTheLoad:
        completionHandler(std::move(item), std::nullopt);
        break;
    case Answer::laterOnThePool:
        Dispatch::DispatchQueue::global()->async(
            [handler = std::move(completionHandler), item = std::move(item)]() mutable {
                handler(std::move(item), std::nullopt);
            });
        break;
    }
}

void ScriptedItemProvider::answerEveryLoad(Foundation::NSSecureCoding item, Answer when) {
    std::lock_guard lock(m_mutex);
    // Loads already waiting are not answered by this; they still need a delivery each. A second
    // call replaces the earlier answer.
    m_answer.emplace(std::move(item), when);
}

std::vector<std::string> ScriptedItemProvider::requestedTypes() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

bool ScriptedItemProvider::hasPendingLoad() const {
    std::lock_guard lock(m_mutex);
    return !m_pending.empty();
}

Foundation::NSItemProviderCompletionHandler ScriptedItemProvider::takeHandler() {
    std::lock_guard lock(m_mutex);
    if (m_pending.empty())
        throw std::logic_error("no load is waiting on this provider");
    auto handler = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    return handler;
}

void ScriptedItemProvider::deliver(Foundation::NSSecureCoding item,
                                   std::optional<Foundation::NSError> error) {
    auto handler = takeHandler();
    // Capturing by reference works because join keeps this frame alive until the handler has
    // returned. An exception leaving the handler would end the process.
    std::thread([&] { handler(std::move(item), std::move(error)); }).join();
}

void ScriptedItemProvider::deliverHere(Foundation::NSSecureCoding item,
                                       std::optional<Foundation::NSError> error) {
    takeHandler()(std::move(item), std::move(error));
}

} // namespace TestSupport
