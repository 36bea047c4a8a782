#pragma once
// An application object that records what it was asked to open and through
// which call, for tests of the responder-chain walk. whenOpened, if set, runs
// at the moment of each open, as the main app would start reading the
// container then.

#include <UIKit/UIApplication.h>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class RecordingApplication final : public UIKit::UIApplication {
public:
    struct Open {
        std::string url;
        std::string call; // "openURL:options:completionHandler:" or "openURL:"
        bool operator==(const Open&) const = default;
    };

    static std::shared_ptr<RecordingApplication> make() {
        return std::shared_ptr<RecordingApplication>(new RecordingApplication());
    }

    void openURL(const Foundation::URL& url,
                 const UIKit::UIApplicationOpenExternalURLOptions& options,
                 std::function<void(bool)> completionHandler) override {
        record(url, "openURL:options:completionHandler:");
        std::lock_guard lock(m_mutex);
        m_lastOptionsWereEmpty = options.empty();
        m_lastHadCompletion = static_cast<bool>(completionHandler);
    }
    bool openURL(const Foundation::URL& url) override {
        record(url, "openURL:");
        return true;
    }

    // Set before the share starts; called on the opening thread with the URL.
    std::function<void(const std::string& url)> whenOpened;

    std::vector<Open> opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }
    std::vector<std::string> openedURLs() const {
        std::vector<std::string> urls;
        for (const auto& open : opened())
            urls.push_back(open.url);
        return urls;
    }
    bool lastOptionsWereEmpty() const {
        std::lock_guard lock(m_mutex);
        return m_lastOptionsWereEmpty;
    }
    bool lastHadCompletion() const {
        std::lock_guard lock(m_mutex);
        return m_lastHadCompletion;
    }

private:
    RecordingApplication() = default;
    void record(const Foundation::URL& url, std::string call) {
        if (whenOpened)
            whenOpened(url.absoluteString());
        std::lock_guard lock(m_mutex);
        m_opened.push_back({url.absoluteString(), std::move(call)});
    }
    mutable std::mutex m_mutex;
    std::vector<Open> m_opened;
    bool m_lastOptionsWereEmpty = false;
    bool m_lastHadCompletion = false;
};

} // namespace TestSupport
