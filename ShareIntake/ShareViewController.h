#pragma once
// The share extension's principal controller. The system creates it through
// initWithNibName (or initWithCoder), loads its view, and viewDidLoad starts
// the intake of what was shared: every attachment is loaded concurrently,
// video, font and audio files are stored as they arrive, and once all loads
// have called back the images are stored in attachment order and the request
// ends in the choice sheet, a hand-off to the main app, or a plain end.
//
// Main thread: the initialisers, viewDidLoad, startIntake, allLoaded and the
// store's image operations. Load callbacks and the savers they call run on
// the platform's threads. Every callback refers to the controller weakly.

#include <Foundation/Data.h>
#include <Foundation/FileLock.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSCoder.h>
#include <Foundation/NSItemProvider.h>
#include <Foundation/URL.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIViewController.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ShareViewController : public UIKit::UIViewController {
public:
    static std::shared_ptr<ShareViewController>
    initWithNibName(std::optional<std::string> nibName,
                    std::shared_ptr<Foundation::NSBundle> bundle);
    // None when the archive cannot be decoded.
    static std::shared_ptr<ShareViewController>
    initWithCoder(const std::shared_ptr<Foundation::NSCoder>& coder);

    std::string appGroupID = "group.morvi.sharingExtension";
    std::string sharedVideoFileName = "sharedVideo.mp4";
    std::string sharedFontFileName = "sharedFont";
    std::int64_t savedImageCount = 0;

    void viewDidLoad() override;

    // Hand-off to the main app.
    void buildHandoffURL(const std::string& action, std::int64_t count);
    void openViaResponderChain(const Foundation::URL& url);
    void startIntake();
    void presentChoiceSheet();
    void finishRequest();
    void completeAndOpen(const std::string& action, std::int64_t count);
    void openHandoff(const std::string& action, std::int64_t count);
    // Reachable by the selector "openURL:".
    void openURL(const Foundation::URL& url);

    // The shared-file store in the app-group container.
    std::shared_ptr<UIKit::UIImage> loadPreviewImage();
    void clearSharedImages();
    bool saveImage(const Foundation::Data& bytes, std::int64_t index);
    void saveVideo(const Foundation::URL& url);
    void saveFont(const Foundation::URL& url, const std::string& typeId);
    void saveAudio(const Foundation::URL& url, const std::string& typeId);

    static std::optional<Foundation::Data> itemToImageData(const Foundation::NSSecureCoding& item);

private:
    using FileSaver = void (ShareViewController::*)(const Foundation::URL&, const std::string&);
    struct IntakeState;

    ShareViewController(std::optional<std::string> nibName,
                        std::shared_ptr<Foundation::NSBundle> bundle);

    static void imageLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                            const std::shared_ptr<IntakeState>& state, std::int64_t key,
                            const Foundation::NSSecureCoding& item);
    static void videoLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                            const std::shared_ptr<IntakeState>& state,
                            const Foundation::NSSecureCoding& item);
    static void fileLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                           const std::string& typeIdentifier,
                           const std::shared_ptr<IntakeState>& state, FileSaver saver,
                           const Foundation::NSSecureCoding& item);
    static void allLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                          const std::shared_ptr<IntakeState>& state);

    std::optional<Foundation::URL> containerURL() const;
    // The container held against another share's store until the lock goes;
    // none without a container, or when it cannot be locked.
    [[nodiscard]] std::optional<Foundation::FileLock> lockContainer() const;
    void copyIntoContainer(const Foundation::URL& source, const std::string& fileName,
                           const std::string& failurePrefix);
};
