#pragma once
// A share in a test: a container in a temporary directory behind a faulty
// file manager, a controller in a window whose chain ends at a recording
// application, and scripted attachments whose loads the test delivers.

#include "FaultyFileManager.h"
#include "RecordingApplication.h"
#include "RecordingConsole.h"
#include "ScriptedItemProvider.h"
#include "ShareViewController.h"
#include "TemporaryDirectory.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSExtensionItem.h>
#include <Foundation/ProcessInfo.h>
#include <UIKit/UIWindow.h>
#include <gtest/gtest.h>

class ShareFixture : public ::testing::Test {
protected:
    using Providers = std::vector<std::shared_ptr<Foundation::NSItemProvider>>;

    TestSupport::TemporaryDirectory dir;
    std::filesystem::path containerPath = dir / "container";
    std::shared_ptr<TestSupport::FaultyFileManager> files = [this] {
        auto manager = TestSupport::FaultyFileManager::make();
        manager->setContainerURL("group.morvi.sharingExtension",
                                 Foundation::URL::fileURLWithPath(containerPath.string()));
        std::filesystem::create_directories(containerPath);
        return manager;
    }();
    Foundation::ServiceOverride<Foundation::FileManager> installedFiles{files};
    std::shared_ptr<TestSupport::RecordingApplication> application =
        TestSupport::RecordingApplication::make();
    std::shared_ptr<UIKit::UIWindow> window = UIKit::UIWindow::make(application);
    std::shared_ptr<ShareViewController> controller =
        ShareViewController::initWithNibName(std::nullopt, nullptr);
    std::shared_ptr<Foundation::NSExtensionContext> context;

    static std::shared_ptr<TestSupport::ScriptedItemProvider>
    attachment(std::vector<std::string> types) {
        return TestSupport::ScriptedItemProvider::make(std::move(types));
    }

    // Makes the request from input items and loads the controller's view on
    // the main queue, as the host does; returns once the loads are started.
    void start(const std::vector<Providers>& items) {
        std::vector<std::shared_ptr<Foundation::NSObject>> inputItems;
        for (const auto& attachments : items) {
            auto item = Foundation::NSExtensionItem::make();
            item->attachments = attachments;
            inputItems.push_back(item);
        }
        startWithContext(Foundation::NSExtensionContext::make(std::move(inputItems)));
    }
    void startWithContext(std::shared_ptr<Foundation::NSExtensionContext> requestContext) {
        context = std::move(requestContext);
        controller->setExtensionContext(context);
        window->setRootViewController(controller);
        Dispatch::DispatchQueue::main()->async([c = controller] { c->viewDidLoad(); });
        settle();
    }
    static void settle() { Dispatch::runMainQueueUntilIdle(); }

    Foundation::URL fileURL(const std::string& name, const std::string& content) const {
        return Foundation::URL::fileURLWithPath(dir.write(name, content).string());
    }
    std::string containerFile(const std::string& name) const {
        return TestSupport::TemporaryDirectory::read(containerPath / name);
    }
    std::string containerListing() const {
        return TestSupport::TemporaryDirectory::listingOf(containerPath);
    }
    int completions() const { return context ? context->completionRequestCount() : 0; }
};
