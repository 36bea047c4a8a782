#pragma once
// An item provider whose loads wait for the test: each load request is
// recorded, and the test delivers its result when and on the thread it
// chooses, so callback orders are scripted instead of left to timing. A
// provider may instead be told its answer up front, to be given from inside
// the load call itself or later from a pool thread, as real providers do.

#include <Foundation/NSItemProvider.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class ScriptedItemProvider final : public Foundation::NSItemProvider {
public:
    static std::shared_ptr<ScriptedItemProvider> make(std::vector<std::string> typeIdentifiers);

    void loadItemForTypeIdentifier(
        const std::string& typeIdentifier, const Foundation::NSDictionary& options,
        Foundation::NSItemProviderCompletionHandler completionHandler) override;

    // How a provider told its answer up front gives it.
    enum class Answer {
        insideTheLoad,  // calls back before loadItemForTypeIdentifier returns
        laterOnThePool, // calls back from a global-queue thread, without waiting for anyone
    };
    // Every later load of this provider is answered with item, as told.
    void answerEveryLoad(Foundation::NSSecureCoding item, Answer when);

    // The identifiers loads were asked for, in order.
    std::vector<std::string> requestedTypes() const;
    bool hasPendingLoad() const;
    // Calls the pending load's handler on a new thread and waits for it.
    void deliver(Foundation::NSSecureCoding item,
                 std::optional<Foundation::NSError> error = std::nullopt);
    // Calls it on the calling thread.
    void deliverHere(Foundation::NSSecureCoding item,
                     std::optional<Foundation::NSError> error = std::nullopt);

private:
    explicit ScriptedItemProvider(std::vector<std::string> typeIdentifiers);
    Foundation::NSItemProviderCompletionHandler takeHandler();

    mutable std::mutex m_mutex;
    std::vector<std::string> m_requested;
    std::vector<Foundation::NSItemProviderCompletionHandler> m_pending;
    std::optional<std::pair<Foundation::NSSecureCoding, Answer>> m_answer;
};

} // namespace TestSupport
