/*
 * Turns one share request into stored files and a single closing action. The attachments of all
 * input items are flattened into one list, sorted into image, video, font or audio, and loaded
 * concurrently under a dispatch group. Image bytes wait in a shared state object, while the other
 * kinds go to their savers straight from the load callbacks. When the group empties, the main
 * queue writes the images in attachment order, and their count picks the ending. The state is held
 * by shared pointer and the controller weakly, so a pending load does not keep the controller
 * alive.
 */
#include "ShareViewController.h"

#include <Dispatch/DispatchGroup.h>
#include <Dispatch/DispatchQueue.h>
#include <Foundation/NSExtensionItem.h>
#include <Foundation/NSLock.h>
#include <UIKit/UIColor.h>
#include <UniformTypeIdentifiers/UTType.h>
#include <array>
#include <atomic>
#include <map>

using Dispatch::DispatchGroup;
using Dispatch::DispatchQueue;
using Foundation::Data;
using Foundation::NSExtensionItem;
using Foundation::NSItemProvider;
using Foundation::NSLock;
using Foundation::NSObject;
using Foundation::NSSecureCoding;
using Foundation::URL;
using UIKit::UIColor;
using UIKit::UIImage;
using UniformTypeIdentifiers::UTType;

namespace {

// The order decides which identifier is requested from the provider: one that conforms to the
// general movie type is loaded as that, and the named formats are tried after it.
const std::array<std::string, 7> videoTypeIdentifiers = {UTType::movie().identifier(),
                                                         "public.avi",
                                                         "public.mpeg",
                                                         "public.mpeg-4",
                                                         "com.apple.quicktime-movie",
                                                         "public.matroska-video",
                                                         "com.adobe.flash-video"};

const std::array<std::string, 2> fontTypeIdentifiers = {"public.truetype-ttf-font",
                                                        "public.opentype-font"};

// The general type stands last because the match is passed on to saveAudio: an item conforming to
// both "public.mp3" and "public.audio" is stored as "public.mp3".
const std::array<std::string, 6> audioTypeIdentifiers = {
    "public.mp3",          "org.xiph.ogg-audio",
    "com.apple.m4a-audio", "com.microsoft.waveform-audio",
    "public.aiff-audio",   "public.audio"};

// Returns the array's own entry, not the provider's registered type, so a format conforming to
// just "public.audio" comes back as "public.audio".
template <std::size_t N>
std::optional<std::string> firstConforming(const NSItemProvider& provider,
                                           const std::array<std::string, N>& identifiers) {
    for (const std::string& identifier : identifiers)
        if (provider.hasItemConformingToTypeIdentifier(identifier))
            return identifier;
    return std::nullopt;
}

} // namespace

// What one intake shares between its load callbacks and allLoaded.
struct ShareViewController::IntakeState {
    // Keyed by position in the flat attachment list, since loads may finish in any order.
    std::map<std::int64_t, Data> imagesByIndex;
    // Guards inserts from concurrent image callbacks. allLoaded reads the map without it, because
    // by then each callback has left the group.
    NSLock lock;
    // Atomic because video, font and audio callbacks set it without taking the lock.
    std::atomic<bool> nonImageHandled{false};
    // Each started load enters once and its callback leaves once; a missed leave would keep
    // allLoaded from running.
    std::shared_ptr<DispatchGroup> group = DispatchGroup::make();
};

ShareViewController::ShareViewController(std::optional<std::string> nibName,
                                         std::shared_ptr<Foundation::NSBundle> bundle)
    : UIViewController(std::move(nibName), std::move(bundle)) {
    registerSelector<URL>("openURL:", [this](const URL& url) { openURL(url); });
}

std::shared_ptr<ShareViewController>
ShareViewController::initWithNibName(std::optional<std::string> nibName,
                                     std::shared_ptr<Foundation::NSBundle> bundle) {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<ShareViewController>(
        new ShareViewController(std::move(nibName), std::move(bundle)));
}

std::shared_ptr<ShareViewController>
ShareViewController::initWithCoder(const std::shared_ptr<Foundation::NSCoder>& coder) {
    if (!canInitWithCoder(coder))
        return nullptr;
    return std::shared_ptr<ShareViewController>(new ShareViewController(std::nullopt, nullptr));
}

// The intake comes last because, with no attachments, it ends the request within this very call.
void ShareViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
    startIntake();
}

void ShareViewController::startIntake() {
    // 1. The input items, all of which must be extension items.
    std::vector<std::shared_ptr<NSExtensionItem>> inputItems;
    if (const auto context = extensionContext()) {
        for (const auto& object : context->inputItems()) {
            auto item = std::dynamic_pointer_cast<NSExtensionItem>(object);
            if (!item) {
                // One foreign object discards the items already collected too, so the request ends
                // with nothing loaded.
                inputItems.clear();
                break;
            }
            inputItems.push_back(std::move(item));
        }
    }

    // 2. One flat list of attachments.
    std::vector<std::shared_ptr<NSItemProvider>> attachments;
    // Positions run on across items: with two attachments in the first item and three in the
    // second, the keys are 0 to 4.
    for (const auto& item : inputItems)
        if (item->attachments)
            attachments.insert(attachments.end(), item->attachments->begin(),
                               item->attachments->end());

    // 3. Nothing to take.
    if (attachments.empty()) {
        // Ends before any state exists, so allLoaded does not run and the stored images are not
        // cleared.
        finishRequest();
        return;
    }

    // 4. The per-intake state.
    auto state = std::make_shared<IntakeState>();
    // shared_from_this needs an owning shared_ptr, which both initialisers provide; the intake
    // therefore cannot be started from the constructor.
    const std::weak_ptr<ShareViewController> weakSelf =
        std::static_pointer_cast<ShareViewController>(shared_from_this());

    // 5. Classify and load each attachment; the first identifier that matches decides.
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const auto& provider = attachments[i];
        const auto key = static_cast<std::int64_t>(i);
        if (provider->hasItemConformingToTypeIdentifier(UTType::image().identifier())) {
            // Entering before the load starts keeps the count right even if the callback runs at
            // once.
            state->group->enter();
            provider->loadItemForTypeIdentifier(
                UTType::image().identifier(), {},
                [weakSelf, state, key](NSSecureCoding item, std::optional<Foundation::NSError>) {
                    imageLoaded(weakSelf, state, key, item);
                });
        } else if (const auto video = firstConforming(*provider, videoTypeIdentifiers)) {
            state->group->enter();
            provider->loadItemForTypeIdentifier(
                *video, {},
                [weakSelf, state](NSSecureCoding item, std::optional<Foundation::NSError>) {
                    videoLoaded(weakSelf, state, item);
                });
        } else if (const auto font = firstConforming(*provider, fontTypeIdentifiers)) {
            // The callback below copies the identifier, since the local one is gone once this loop
            // pass ends.
            state->group->enter();
            provider->loadItemForTypeIdentifier(
                *font, {},
                [weakSelf, state, id = *font](NSSecureCoding item,
                                              std::optional<Foundation::NSError>) {
                    fileLoaded(weakSelf, id, state, &ShareViewController::saveFont, item);
                });
        } else if (const auto audio = firstConforming(*provider, audioTypeIdentifiers)) {
            state->group->enter();
            provider->loadItemForTypeIdentifier(
                *audio, {},
                [weakSelf, state, id = *audio](NSSecureCoding item,
                                               std::optional<Foundation::NSError>) {
                    fileLoaded(weakSelf, id, state, &ShareViewController::saveAudio, item);
                });
        }
        // Anything else is dropped; its index stays used.
    }

    // 6. Decide once every started load has called back.
    state->group->notify(DispatchQueue::main(), [weakSelf, state] { allLoaded(weakSelf, state); });
}

void ShareViewController::imageLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                                      const std::shared_ptr<IntakeState>& state, std::int64_t key,
                                      const NSSecureCoding& item) {
    // Only tests that the controller still exists, to spare the conversion when nobody will use
    // the bytes; no strong reference is kept.
    if (weakSelf.lock()) {
        if (auto bytes = itemToImageData(item)) {
            state->lock.lock();
            state->imagesByIndex.emplace(key, std::move(*bytes));
            state->lock.unlock();
        }
    }
    // Outside both conditions, so a failed load still balances its enter, and after the insert, so
    // allLoaded sees the image.
    state->group->leave();
}

void ShareViewController::videoLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                                      const std::shared_ptr<IntakeState>& state,
                                      const NSSecureCoding& item) {
    if (const auto* url = std::get_if<URL>(&item))
        if (const auto self = weakSelf.lock())
            self->saveVideo(*url);
    // Set even when no URL arrived: it records that a non-image load called back, not that a file
    // was stored. It must precede the leave, as allLoaded reads it.
    state->nonImageHandled = true;
    state->group->leave();
}

// Shared by fonts and audio; the member pointer selects the saver, which also receives the matched
// identifier.
void ShareViewController::fileLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                                     const std::string& typeIdentifier,
                                     const std::shared_ptr<IntakeState>& state, FileSaver saver,
                                     const NSSecureCoding& item) {
    if (const auto* url = std::get_if<URL>(&item))
        if (const auto self = weakSelf.lock())
            ((*self).*saver)(*url, typeIdentifier);
    state->nonImageHandled = true;
    state->group->leave();
}

// File contents and raw data pass through unchanged; an image object is encoded as PNG.
std::optional<Data> ShareViewController::itemToImageData(const NSSecureCoding& item) {
    if (std::holds_alternative<std::monostate>(item))
        return std::nullopt;
    if (const auto* url = std::get_if<URL>(&item))
        return Data::dataWithContentsOfURL(*url).optional();
    if (const auto* bytes = std::get_if<Data>(&item))
        return *bytes;
    // std::get throws on another alternative, so the empty, URL and data cases must be handled
    // first. A null or non-image object falls through to none.
    if (const auto image =
            std::dynamic_pointer_cast<UIImage>(std::get<std::shared_ptr<NSObject>>(item)))
        return UIKit::UIImagePNGRepresentation(image);
    return std::nullopt;
}

void ShareViewController::allLoaded(const std::weak_ptr<ShareViewController>& weakSelf,
                                    const std::shared_ptr<IntakeState>& state) {
    // Held to the end, so the controller survives the writes and the closing action. If it is
    // already gone, the loaded images are dropped.
    const auto self = weakSelf.lock();
    if (!self)
        return;

    // Another share may be storing into the same container at this moment; the
    // clearing and the writing are one step against it, so the container
    // holds the images of one share.
    std::int64_t n = 0;
    {
        const auto containerLock = self->lockContainer();
        self->clearSharedImages();

        // The map's keys are ascending: images keep attachment order, and a
        // failed write leaves no gap in the numbering.
        for (const auto& [key, bytes] : state->imagesByIndex)
            if (self->saveImage(bytes, n))
                ++n;
    }
    // With images at keys 0, 2 and 3 and a failed write for key 2, the others are saved as 0 and 1
    // and the count is 2.
    self->savedImageCount = n;

    // Images take precedence: one image plus a video still gives the choice sheet, and "legacy"
    // needs zero saved images.
    if (n == 1)
        self->presentChoiceSheet();
    else if (n >= 2)
        self->completeAndOpen("collage", n);
    else if (state->nonImageHandled)
        self->completeAndOpen("legacy", 0);
    else
        self->finishRequest();
}
