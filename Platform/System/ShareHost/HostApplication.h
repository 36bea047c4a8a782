#pragma once
// The application object of the share host. Each URL it is asked to open is
// printed as "open URL" on standard output, in the order asked; with a
// command configured, the command then runs with the URL as its one argument
// (no shell) and the host waits for it; a command that cannot be started is
// one line on standard error, begun with the extension's name. Callable from
// any thread.

#include <UIKit/UIApplication.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace System {

class HostApplication final : public UIKit::UIApplication {
public:
    static std::shared_ptr<HostApplication> make(std::string extensionName,
                                                 std::optional<std::string> openWith) {
        return std::shared_ptr<HostApplication>(
            new HostApplication(std::move(extensionName), std::move(openWith)));
    }

    void openURL(const Foundation::URL& url,
                 const UIKit::UIApplicationOpenExternalURLOptions& options,
                 std::function<void(bool)> completionHandler) override;
    bool openURL(const Foundation::URL& url) override;

    std::vector<std::string> openedURLs() const;

private:
    HostApplication(std::string extensionName, std::optional<std::string> openWith)
        : m_extensionName(std::move(extensionName)), m_openWith(std::move(openWith)) {}
    bool open(const Foundation::URL& url);

    mutable std::mutex m_mutex;
    const std::string m_extensionName;
    std::optional<std::string> m_openWith;
    std::vector<std::string> m_opened;
};

} // namespace System
