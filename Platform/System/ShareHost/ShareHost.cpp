#include "ShareHost.h"

#include "HostApplication.h"
#include "ShareAttachments.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/FileManager.h>
#include <Foundation/Print.h>
#include <UIKit/UIWindow.h>

#include <cstdio>

namespace System {

int runShare(const ShareCommandLine& commandLine, const UIKit::NSExtensionPrincipalClass& principalClass) {
    auto files = Foundation::PosixFileManager::make();
    if (commandLine.containerDirectory)
        files->setContainerURL("group.morvi.sharingExtension",
                               Foundation::URL::fileURLWithPath(*commandLine.containerDirectory));
    const Foundation::ServiceOverride<Foundation::FileManager> installedFiles(files);
    const Foundation::ServiceOverride<Foundation::ProcessInfo> installedProcess(
        std::make_shared<Foundation::ProcessInfo>(commandLine.osVersion));

    auto context = Foundation::NSExtensionContext::make(makeInputItems(commandLine.items));
    auto application = HostApplication::make(commandLine.openWith);
    auto window = UIKit::UIWindow::make(application);

    auto controller = principalClass(std::nullopt, Foundation::NSBundle::mainBundle());
    if (!controller) {
        std::fputs("ShareIntake: the principal class could not be created\n", stderr);
        return 1;
    }
    controller->setExtensionContext(context);
    window->setRootViewController(controller);
    Dispatch::DispatchQueue::main()->async([controller] { controller->viewDidLoad(); });
    Dispatch::runMainQueueUntilIdle();

    if (context->completionRequestCount() == 0)
        Foundation::print("request open");
    return 0;
}

} // namespace System
