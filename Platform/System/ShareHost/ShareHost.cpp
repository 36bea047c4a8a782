#include "ShareHost.h"

#include "HostApplication.h"
#include "ShareAttachments.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/FileManager.h>
#include <Foundation/Print.h>
#include <UIKit/UIWindow.h>

#include <Foundation/Date.h>
#include <UIKit/UIViewAnimation.h>

#include "DesktopWindow.h"
#include "ViewDump.h"

#include <UIKit/UIViewRenderer.h>

#include <cstdio>
#include <functional>

namespace System {

namespace {

// The view whose automation name is identifier, depth first.
std::shared_ptr<UIKit::UIView> findView(const std::shared_ptr<UIKit::UIView>& view, const std::string& identifier) {
    if (view->accessibilityIdentifier == identifier)
        return view;
    for (const auto& subview : view->subviews())
        if (auto found = findView(subview, identifier))
            return found;
    return nullptr;
}

// One line on standard error, begun with the extension's name.
void printError(const Foundation::BundleInfo& extension, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", extension.bundleName.c_str(), message.c_str());
}

// Plays one scripted input on the window; false when it cannot be played.
bool play(UIKit::UIWindow& window, const ScriptedInput& input) {
    using Kind = ScriptedInput::Kind;
    using Phase = UIKit::UITouchPhase;
    const UIKit::CGPoint point{input.x, input.y};
    switch (input.kind) {
    case Kind::tap:
        window.sendTouch(Phase::began, point);
        window.sendTouch(Phase::ended, point);
        return true;
    case Kind::touchDown:
        window.sendTouch(Phase::began, point);
        return true;
    case Kind::touchMove:
        window.sendTouch(Phase::moved, point);
        return true;
    case Kind::touchUp:
        window.sendTouch(Phase::ended, point);
        return true;
    case Kind::choose: {
        const auto row = findView(std::static_pointer_cast<UIKit::UIView>(window.shared_from_this()), input.action);
        if (!row)
            return false;
        const UIKit::CGRect bounds = row->bounds();
        const UIKit::CGPoint centre =
            row->convertPointToView({bounds.midX(), bounds.midY()}, &window);
        window.sendTouch(Phase::began, centre);
        window.sendTouch(Phase::ended, centre);
        return true;
    }
    }
    return false;
}

} // namespace

int runShare(const ShareCommandLine& commandLine, const UIKit::NSExtensionPrincipalClass& principalClass) {
    const Foundation::BundleInfo& extension = commandLine.extension;
    auto files = Foundation::PosixFileManager::make();
    if (commandLine.containerDirectory && !extension.applicationGroups.empty())
        files->setContainerURL(extension.applicationGroups.front(),
                               Foundation::URL::fileURLWithPath(*commandLine.containerDirectory));
    const Foundation::ServiceOverride<Foundation::FileManager> installedFiles(files);
    const Foundation::ServiceOverride<Foundation::ProcessInfo> installedProcess(
        std::make_shared<Foundation::ProcessInfo>(commandLine.osVersion));

    // The host's clock: animations run on it, and it moves on by half a
    // second before each scripted input so that they have settled. A window
    // is played by a person, in real time: it keeps the system's clock.
    auto clock = std::make_shared<Foundation::FixedClock>(Foundation::Date::now());
    std::optional<Foundation::ServiceOverride<Foundation::Clock>> installedClock;
    if (!commandLine.window)
        installedClock.emplace(clock);

    std::shared_ptr<DesktopWindow> desktop;
    if (commandLine.window) {
        // Opened before the share starts, so that the sheet's slide is seen.
        auto opened = DesktopWindow::open(extension.bundleName, commandLine.screenWidth,
                                          commandLine.screenHeight);
        if (!opened) {
            printError(extension, opened.error().localizedDescription);
            return 1;
        }
        desktop = std::move(opened).value();
    }

    auto context = Foundation::NSExtensionContext::make(makeInputItems(commandLine.items));
    auto application = HostApplication::make(extension.bundleName, commandLine.openWith);
    auto window = UIKit::UIWindow::make(
        application, UIKit::CGRectMake(0, 0, commandLine.screenWidth, commandLine.screenHeight));
    window->screenSafeAreaInsets = {commandLine.safeAreaTop, 0, commandLine.safeAreaBottom, 0};
    window->userInterfaceStyle =
        commandLine.darkAppearance ? UIKit::UIUserInterfaceStyle::dark : UIKit::UIUserInterfaceStyle::light;

    auto controller = principalClass(std::nullopt, Foundation::NSBundle::mainBundle());
    if (!controller) {
        printError(extension, "the principal class could not be created");
        return 1;
    }
    controller->setExtensionContext(context);
    window->setRootViewController(controller);
    Dispatch::DispatchQueue::main()->async([controller] { controller->viewDidLoad(); });
    if (desktop) {
        const Foundation::Status shown =
            desktop->run(*window, [&context] { return context->completionRequestCount() > 0; });
        // The hand-off opens its URL in the completion, on the main queue.
        Dispatch::runMainQueueUntilIdle();
        if (shown) {
            printError(extension, shown->localizedDescription);
            return 1;
        }
        if (context->completionRequestCount() == 0)
            Foundation::print("request open");
        return 0;
    }
    Dispatch::runMainQueueUntilIdle();
    window->layoutIfNeeded();
    // The sheet, if there is one, was presented while the share settled: its
    // slide began at this moment of the host's clock.
    const double presentedAt = UIKit::animationClockNow();

    for (const ScriptedInput& input : commandLine.inputs) {
        clock->advance(0.5);
        window->layoutIfNeeded();
        if (!play(*window, input)) {
            printError(extension, "nothing on screen has the action " + input.action);
            return 2;
        }
        Dispatch::runMainQueueUntilIdle();
        window->layoutIfNeeded();
    }

    if (commandLine.dumpViews || (commandLine.snapshotPath && !commandLine.snapshotAt)) {
        // Like an input, the dump and the picture wait for the animations to
        // settle.
        clock->advance(0.5);
        window->layoutIfNeeded();
    }
    if (commandLine.dumpViews)
        std::fputs(dumpViews(*window, UIKit::animationClockNow()).c_str(), stdout);
    if (commandLine.snapshotPath) {
        const double time = commandLine.snapshotAt ? presentedAt + *commandLine.snapshotAt
                                                   : UIKit::animationClockNow();
        UIKit::UIViewRenderer renderer;
        if (const Foundation::Status written = renderer.writePNG(*window, time, *commandLine.snapshotPath)) {
            printError(extension, written->localizedDescription);
            return 1;
        }
    }
    if (context->completionRequestCount() == 0)
        Foundation::print("request open");
    return 0;
}

} // namespace System
