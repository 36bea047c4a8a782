#include "ShareHost.h"

#include "DesktopWindow.h"
#include "HostApplication.h"
#include "ShareAttachments.h"
#include "ViewDump.h"

#include <Dispatch/DispatchQueue.h>
#include <Foundation/Date.h>
#include <Foundation/FileManager.h>
#include <Foundation/Print.h>
#include <UIKit/UIViewAnimation.h>
#include <UIKit/UIViewRenderer.h>
#include <UIKit/UIWindow.h>
#include <cstdio>
#include <functional>

namespace System {

namespace {

// The view whose automation name is identifier, depth first.
std::shared_ptr<UIKit::UIView> findView(const std::shared_ptr<UIKit::UIView>& view,
                                        const std::string& identifier) {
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
        const auto row = findView(
            std::static_pointer_cast<UIKit::UIView>(window.shared_from_this()), input.action);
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

// Step 1: the services the share runs with, installed for as long as this
// lives: the file manager with the app group's container, the OS version,
// and the host's clock.
class HostServices {
public:
    explicit HostServices(const ShareCommandLine& commandLine)
        : m_files(makeFileManager(commandLine)),
          m_process(std::make_shared<Foundation::ProcessInfo>(commandLine.osVersion)),
          m_clock(std::make_shared<Foundation::FixedClock>(Foundation::Date::now())) {
        // The host's clock: animations run on it, and it moves on by half a
        // second before each scripted input so that they have settled. A
        // window is played by a person, in real time: it keeps the system's
        // clock.
        if (!commandLine.window)
            m_installedClock.emplace(m_clock);
    }

    Foundation::FixedClock& clock() const { return *m_clock; }

private:
    static std::shared_ptr<Foundation::FileManager>
    makeFileManager(const ShareCommandLine& commandLine) {
        const auto& groups = commandLine.extension.applicationGroups;
        auto files = Foundation::PosixFileManager::make();
        if (commandLine.containerDirectory && !groups.empty())
            files->setContainerURL(
                groups.front(), Foundation::URL::fileURLWithPath(*commandLine.containerDirectory));
        return files;
    }

    const Foundation::ServiceOverride<Foundation::FileManager> m_files;
    const Foundation::ServiceOverride<Foundation::ProcessInfo> m_process;
    const std::shared_ptr<Foundation::FixedClock> m_clock;
    std::optional<Foundation::ServiceOverride<Foundation::Clock>> m_installedClock;
};

// Step 2, with --window: the desktop window, opened before the share starts
// so that the sheet's slide is seen. None, with the error printed, when it
// cannot be opened.
std::shared_ptr<DesktopWindow> openDesktopWindow(const ShareCommandLine& commandLine) {
    auto opened = DesktopWindow::open(commandLine.extension.bundleName, commandLine.screenWidth,
                                      commandLine.screenHeight);
    if (!opened.ok()) {
        printError(commandLine.extension, opened.error().localizedDescription);
        return nullptr;
    }
    return std::move(opened).value();
}

// The share as the host plays it: the request, the application object at the
// end of the responder chain, the screen's window and the principal
// controller in it.
struct Share {
    std::shared_ptr<Foundation::NSExtensionContext> context;
    std::shared_ptr<HostApplication> application;
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<UIKit::UIViewController> controller;
};

// Step 3: builds the request and the window, creates the principal controller
// as the window's root and queues its viewDidLoad on the main queue. None,
// with the error printed, when the principal class cannot be created.
std::optional<Share> startShare(const ShareCommandLine& commandLine,
                                const UIKit::NSExtensionPrincipalClass& principalClass) {
    Share share;
    share.context = Foundation::NSExtensionContext::make(makeInputItems(commandLine.items));
    share.application =
        HostApplication::make(commandLine.extension.bundleName, commandLine.openWith);
    share.window =
        UIKit::UIWindow::make(share.application, UIKit::CGRectMake(0, 0, commandLine.screenWidth,
                                                                   commandLine.screenHeight));
    share.window->screenSafeAreaInsets = {commandLine.safeAreaTop, 0, commandLine.safeAreaBottom,
                                          0};
    share.window->userInterfaceStyle = commandLine.darkAppearance
                                           ? UIKit::UIUserInterfaceStyle::dark
                                           : UIKit::UIUserInterfaceStyle::light;

    share.controller = principalClass(std::nullopt, Foundation::NSBundle::mainBundle());
    if (!share.controller) {
        printError(commandLine.extension, "the principal class could not be created");
        return std::nullopt;
    }
    share.controller->setExtensionContext(share.context);
    share.window->setRootViewController(share.controller);
    Dispatch::DispatchQueue::main()->async(
        [controller = share.controller] { controller->viewDidLoad(); });
    return share;
}

// Says so when the request was never completed.
void reportOpenRequest(const Share& share) {
    if (share.context->completionRequestCount() == 0)
        Foundation::print("request open");
}

// Step 4, with --window: a person plays the share in the desktop window
// until the request is completed or the window is closed. The exit status.
int playInDesktopWindow(const ShareCommandLine& commandLine, DesktopWindow& desktop,
                        const Share& share) {
    const Foundation::Status shown = desktop.run(
        *share.window, [&share] { return share.context->completionRequestCount() > 0; });
    // The hand-off opens its URL in the completion, on the main queue.
    Dispatch::runMainQueueUntilIdle();
    if (!shown.ok()) {
        printError(commandLine.extension, shown.error().localizedDescription);
        return 1;
    }
    reportOpenRequest(share);
    return 0;
}

// Step 4: lets the share settle, then plays the scripted inputs in order,
// each half a second of the host's clock after the last. The moment the
// sheet, if there is one, was presented; none, with the error printed, when
// an input cannot be played.
std::optional<double> playScriptedInputs(const ShareCommandLine& commandLine, const Share& share,
                                         Foundation::FixedClock& clock) {
    UIKit::UIWindow& window = *share.window;
    Dispatch::runMainQueueUntilIdle();
    window.layoutIfNeeded();
    // The sheet, if there is one, was presented while the share settled: its
    // slide began at this moment of the host's clock.
    const double presentedAt = UIKit::animationClockNow();

    for (const ScriptedInput& input : commandLine.inputs) {
        clock.advance(0.5);
        window.layoutIfNeeded();
        if (!play(window, input)) {
            printError(commandLine.extension, "nothing on screen has the action " + input.action);
            return std::nullopt;
        }
        Dispatch::runMainQueueUntilIdle();
        window.layoutIfNeeded();
    }
    return presentedAt;
}

// Step 5: the dump of the views and the picture the command line asks for,
// then whether the request is still open. The exit status.
int showOutcome(const ShareCommandLine& commandLine, const Share& share,
                Foundation::FixedClock& clock, double presentedAt) {
    UIKit::UIWindow& window = *share.window;
    if (commandLine.dumpViews || (commandLine.snapshotPath && !commandLine.snapshotAt)) {
        // Like an input, the dump and the picture wait for the animations to
        // settle.
        clock.advance(0.5);
        window.layoutIfNeeded();
    }
    if (commandLine.dumpViews)
        std::fputs(dumpViews(window, UIKit::animationClockNow()).c_str(), stdout);
    if (commandLine.snapshotPath) {
        const double time = commandLine.snapshotAt ? presentedAt + *commandLine.snapshotAt
                                                   : UIKit::animationClockNow();
        UIKit::UIViewRenderer renderer;
        if (const Foundation::Status written =
                renderer.writePNG(window, time, *commandLine.snapshotPath);
            !written.ok()) {
            printError(commandLine.extension, written.error().localizedDescription);
            return 1;
        }
    }
    reportOpenRequest(share);
    return 0;
}

} // namespace

int runShare(const ShareCommandLine& commandLine,
             const UIKit::NSExtensionPrincipalClass& principalClass) {
    const HostServices services(commandLine);

    std::shared_ptr<DesktopWindow> desktop;
    if (commandLine.window) {
        desktop = openDesktopWindow(commandLine);
        if (!desktop)
            return 1;
    }

    const std::optional<Share> share = startShare(commandLine, principalClass);
    if (!share)
        return 1;

    if (desktop)
        return playInDesktopWindow(commandLine, *desktop, *share);
    const std::optional<double> presentedAt =
        playScriptedInputs(commandLine, *share, services.clock());
    if (!presentedAt)
        return 2;
    return showOutcome(commandLine, *share, services.clock(), *presentedAt);
}

} // namespace System
