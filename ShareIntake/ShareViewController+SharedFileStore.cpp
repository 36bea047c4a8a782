// The store in the app-group container: the fixed names of the shared files,
// clearing the previous share's images, and the savers.

#include "ShareChoiceView.h"
#include "ShareViewController.h"

#include <Foundation/FileManager.h>
#include <Foundation/Print.h>

using Foundation::Data;
using Foundation::FileManager;
using Foundation::URL;
using UIKit::UIImage;

namespace {

std::string imageFileName(std::int64_t index) {
    return "sharedImage_" + std::to_string(index) + ".png";
}

std::string fontExtension(const std::string& typeId) {
    return typeId == "public.truetype-ttf-font" ? "ttf" : "otf";
}

std::string audioExtension(const std::string& typeId) {
    static const std::pair<const char*, const char*> table[] = {
        {"public.mp3", "mp3"},          {"org.xiph.ogg-audio", "ogg"},
        {"com.apple.m4a-audio", "m4a"}, {"com.microsoft.waveform-audio", "wav"},
        {"public.aiff-audio", "aiff"},
    };
    for (const auto& [identifier, extension] : table)
        if (typeId == identifier)
            return extension;
    return "audio";
}

} // namespace

std::optional<URL> ShareViewController::containerURL() const {
    return FileManager::defaultManager()->containerURLForSecurityApplicationGroupIdentifier(
        appGroupID);
}

std::optional<Foundation::FileLock> ShareViewController::lockContainer() const {
    const auto container = containerURL();
    if (!container)
        return std::nullopt;
    // A container that cannot be locked is still written to: losing the share
    // would be worse than the rare mix with another one.
    return FileManager::defaultManager()->lockItemAtURL(*container).optional();
}

void ShareViewController::clearSharedImages() {
    const auto container = containerURL();
    if (!container)
        return;
    const auto files = FileManager::defaultManager();
    // Stop at the first index without a file; a file that will not go is
    // skipped, so every index is visited once.
    for (std::int64_t i = 0;; ++i) {
        const URL file = container->URLByAppendingPathComponent(imageFileName(i));
        if (!files->fileExistsAtPath(file.path()))
            return;
        (void)files->removeItemAtURL(file); // skipped, as said above
    }
}

bool ShareViewController::saveImage(const Data& bytes, std::int64_t index) {
    const auto container = containerURL();
    if (!container)
        return false;
    if (const auto error =
            bytes.writeToURL(container->URLByAppendingPathComponent(imageFileName(index)));
        !error.ok()) {
        Foundation::print("Ошибка сохранения изображения: " + error.error().localizedDescription);
        return false;
    }
    return true;
}

void ShareViewController::copyIntoContainer(const URL& source, const std::string& fileName,
                                            const std::string& failurePrefix) {
    const auto container = containerURL();
    if (!container)
        return;
    // The copy goes in pieces through a temporary file, so a source of any size
    // is stored without holding it in memory, and a failed read or write leaves
    // an earlier file of the same name as it was.
    const URL destination = container->URLByAppendingPathComponent(fileName);
    if (const auto error = FileManager::defaultManager()->copyItemAtURL(source, destination);
        !error.ok())
        Foundation::print(failurePrefix + error.error().localizedDescription);
}

void ShareViewController::saveVideo(const URL& url) {
    copyIntoContainer(url, sharedVideoFileName, "Ошибка сохранения видео: ");
}

void ShareViewController::saveFont(const URL& url, const std::string& typeId) {
    const std::string extension = fontExtension(typeId);
    copyIntoContainer(url, sharedFontFileName + "." + extension,
                      "Ошибка сохранения шрифта (" + extension + "): ");
}

void ShareViewController::saveAudio(const URL& url, const std::string& typeId) {
    const std::string extension = audioExtension(typeId);
    copyIntoContainer(url, "sharedAudio." + extension,
                      "Ошибка сохранения аудио (" + extension + "): ");
}

std::shared_ptr<UIImage> ShareViewController::loadPreviewImage() {
    const auto container = containerURL();
    if (!container)
        return nullptr;
    auto bytes =
        Data::dataWithContentsOfURL(container->URLByAppendingPathComponent(imageFileName(0)));
    if (!bytes.ok())
        return nullptr;
    const auto image = UIImage::imageWithData(bytes.value());
    if (!image)
        return nullptr;
    // initWithData: reads the header alone, which a file cut short still has;
    // the sheet would show an empty preview. The pixels are decoded now, at
    // the size the preview shows them, and bytes that do not decode are none.
    return image->preparingThumbnailOfSize(
        {ShareChoiceView::kPreviewPixels, ShareChoiceView::kPreviewPixels});
}
