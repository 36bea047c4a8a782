/*
 * Runs whole shares through the controller, using scripted attachments whose loads the test
 * finishes itself. A test builds providers with attachment(), passes them to start() grouped by
 * input item, answers the loads through deliver() or deliverHere() in the order it wants, and
 * calls settle() before it looks at results. The outcome is read from the files in the shared
 * container, the controller's savedImageCount, the completion count and the opened URLs. The
 * fixture's file manager can be told to fail certain writes, and one test installs its own manager
 * to watch the container's lock.
 */
#include "LockProbe.h"
#include "ShareFixture.h"

#include <Foundation/NSString.h>
#include <UIKit/UIImage.h>
#include <algorithm>
#include <random>
#include <thread>

using Foundation::Data;
using Foundation::NSError;
using Foundation::NSSecureCoding;
using Foundation::URL;

namespace {
const std::string kImage = "public.image";
const std::string kJPEG = "public.jpeg";
const std::string kText = "public.plain-text";
const std::string kMovie = "public.movie";
const NSError kLoadFailed{"test", 1, "load failed"};
} // namespace

using ShareIntakeTest = ShareFixture;

// The file index counts written images, not attachments: the text sits at position 0, yet a and b
// become sharedImage_0 and sharedImage_1. One image comes as a file and the other as bytes, and
// both are stored under a .png name.
TEST_F(ShareIntakeTest, ImagesAfterTextAreWrittenDenselyAndHandedToCollage) {
    auto text = attachment({kText});
    auto a = attachment({kJPEG});
    auto b = attachment({"public.png"});
    start({{text, a, b}});
    EXPECT_TRUE(text->requestedTypes().empty()) << "plain text matches no identifier";
    a->deliver(fileURL("a.jpg", "AAAA"));
    b->deliver(Data::fromString("BBBB"));
    settle();

    EXPECT_EQ(containerListing(), "sharedImage_0.png sharedImage_1.png");
    EXPECT_EQ(containerFile("sharedImage_0.png"), "AAAA") << "file bytes are stored unchanged";
    EXPECT_EQ(containerFile("sharedImage_1.png"), "BBBB");
    EXPECT_EQ(controller->savedImageCount, 2);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=2"});
}

// Order comes from the flat position over all input items, here a, text, b, c, while the loads
// finish as c, b, a. Writing on arrival would put C into sharedImage_0, so results have to be held
// and sorted first.
TEST_F(ShareIntakeTest, CallbacksInReverseOrderStillFollowAttachmentOrderAcrossItems) {
    auto a = attachment({kImage});
    auto text = attachment({kText});
    auto b = attachment({kImage});
    auto c = attachment({kImage});
    start({{a, text}, {b, c}});
    c->deliver(Data::fromString("C"));
    b->deliver(Data::fromString("B"));
    a->deliver(Data::fromString("A"));
    settle();
    EXPECT_EQ(containerFile("sharedImage_0.png"), "A");
    EXPECT_EQ(containerFile("sharedImage_1.png"), "B");
    EXPECT_EQ(containerFile("sharedImage_2.png"), "C");
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=3"});
}

TEST_F(ShareIntakeTest, ManyImagesArrivingInRandomOrderOnManyThreads) {
    const int count = 60;
    std::vector<std::shared_ptr<TestSupport::ScriptedItemProvider>> images;
    Providers providers;
    for (int i = 0; i < count; ++i) {
        images.push_back(attachment({kImage}));
        providers.push_back(images.back());
    }
    start({providers});
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            // Thread t takes list positions t, t + 6, t + 12 and so on, ten in all; thread 1 gets
            // 1, 7, up to 55. The ranges do not overlap, so no load is answered twice, and the
            // shared vectors are only read.
            for (int i = t; i < count; i += 6)
                images[order[i]]->deliverHere(
                    Data::fromString("image " + std::to_string(order[i])));
        });
    for (auto& thread : threads)
        thread.join();
    settle();
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(containerFile("sharedImage_" + std::to_string(i) + ".png"),
                  "image " + std::to_string(i));
    EXPECT_EQ(controller->savedImageCount, count);
}

// The index advances only after a successful write. A is tried as sharedImage_0 and fails, so B is
// tried under the same name and lands there. The failure is tied to the content, because one tied
// to the name would stop B as well.
TEST_F(ShareIntakeTest, AFailedImageWriteLeavesNoGapAndTheNextImageTakesItsIndex) {
    files->failWritesOfContent("A");
    auto a = attachment({kImage});
    auto b = attachment({kImage});
    start({{a, b}});
    a->deliver(Data::fromString("A"));
    b->deliver(Data::fromString("B"));
    // Installed after the deliveries and still expected to catch the message, because the images
    // are written while settle() runs, not inside deliver().
    const TestSupport::ScopedRecordingConsole console;
    settle();
    EXPECT_EQ(console.output(), "Ошибка сохранения изображения: No space left on device\n");
    EXPECT_EQ(containerListing(), "sharedImage_0.png");
    EXPECT_EQ(containerFile("sharedImage_0.png"), "B");
    EXPECT_EQ(controller->savedImageCount, 1);
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=igtext&count=1"})
        << "one image, whose bytes are no picture: the sheet hands off the editor";
}

// A load that succeeds but cannot be stored counts for nothing: the request is completed once and
// no URL is opened, the same end as for a share with only text.
TEST_F(ShareIntakeTest, WhenNoImageCanBeWrittenTheShareEndsAsIfNoneCame) {
    files->failWritesTo("sharedImage_0.png");
    auto a = attachment({kImage});
    start({{a}});
    a->deliver(Data::fromString("A"));
    const TestSupport::ScopedRecordingConsole console;
    settle();
    EXPECT_EQ(controller->savedImageCount, 0);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(application->opened().empty());
}

struct NonImageCase {
    std::string name;
    std::vector<std::string> types;
    std::string expectedRequest; // the identifier the load is asked for
    enum class Delivery { fileURL, failure, bytes } delivery;
    std::string expectedFile; // empty: nothing saved
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's own
// namespace; without it a failing case would be printed as raw bytes.
void PrintTo(const NonImageCase& c, std::ostream* out) {
    *out << c.name;
}

class NonImageIntakeTest : public ShareFixture, public testing::WithParamInterface<NonImageCase> {};

TEST_P(NonImageIntakeTest, SavesWhatCameAndHandsOffLegacy) {
    const NonImageCase& c = GetParam();
    auto provider = attachment(c.types);
    start({{provider}});
    // Exactly one request shows that the search through the types stops at its first match.
    ASSERT_EQ(provider->requestedTypes(), std::vector<std::string>{c.expectedRequest});
    switch (c.delivery) {
    case NonImageCase::Delivery::fileURL:
        provider->deliver(fileURL("source", "CONTENT"));
        break;
    case NonImageCase::Delivery::failure:
        provider->deliver(std::monostate{}, kLoadFailed);
        break;
    case NonImageCase::Delivery::bytes:
        provider->deliver(Data::fromString("CONTENT"));
        break;
    }
    settle();
    EXPECT_EQ(containerListing(), c.expectedFile);
    if (!c.expectedFile.empty()) {
        EXPECT_EQ(containerFile(c.expectedFile), "CONTENT");
    }
    EXPECT_EQ(controller->savedImageCount, 0);
    EXPECT_EQ(application->openedURLs(), std::vector<std::string>{"morvi://test"});
}

// Videos are asked for the general public.movie, while fonts and audio are asked for their own
// identifier, which also decides the stored extension. Specific audio types have to be tried
// before public.audio, to which MP3 also conforms; otherwise an MP3 would end up as
// sharedAudio.audio, as in the PlainAudio row.
INSTANTIATE_TEST_SUITE_P(Cascade, NonImageIntakeTest,
                         testing::Values(NonImageCase{"Video",
                                                      {"com.apple.quicktime-movie"},
                                                      kMovie,
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedVideo.mp4"},
                                         NonImageCase{"MovieAndMpeg4AskForMovie",
                                                      {"public.mpeg-4"},
                                                      kMovie,
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedVideo.mp4"},
                                         NonImageCase{"FailedVideoLoad",
                                                      {"public.mpeg-4"},
                                                      kMovie,
                                                      NonImageCase::Delivery::failure,
                                                      ""},
                                         NonImageCase{"FontAsBytesIsNotSaved",
                                                      {"public.truetype-ttf-font"},
                                                      "public.truetype-ttf-font",
                                                      NonImageCase::Delivery::bytes,
                                                      ""},
                                         NonImageCase{"OpenTypeFont",
                                                      {"public.opentype-font"},
                                                      "public.opentype-font",
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedFont.otf"},
                                         NonImageCase{"Mp3BeforeAudio",
                                                      {"public.mp3"},
                                                      "public.mp3",
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedAudio.mp3"},
                                         NonImageCase{"WaveAudio",
                                                      {"com.microsoft.waveform-audio"},
                                                      "com.microsoft.waveform-audio",
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedAudio.wav"},
                                         NonImageCase{"PlainAudio",
                                                      {"public.audio"},
                                                      "public.audio",
                                                      NonImageCase::Delivery::fileURL,
                                                      "sharedAudio.audio"}),
                         [](const auto& info) { return info.param.name; });

// The image check comes before the video check and ends the search, so the movie representation is
// not requested and no sharedVideo.mp4 appears.
TEST_F(ShareIntakeTest, AnAttachmentThatIsImageAndVideoLoadsAsImageOnly) {
    auto both = attachment({kJPEG, "public.mpeg-4"});
    start({{both}});
    EXPECT_EQ(both->requestedTypes(), std::vector<std::string>{kImage});
    both->deliver(Data::fromString("X"));
    settle();
    EXPECT_EQ(containerListing(), "sharedImage_0.png");
}

// One written image is enough to leave the legacy URL. The video arrives first and is stored too,
// but does not enter the count: two files, count=1.
TEST_F(ShareIntakeTest, AnImageAndAVideoWriteBothAndGoToTheSheet) {
    auto image = attachment({kImage});
    auto video = attachment({kMovie});
    start({{image, video}});
    video->deliver(fileURL("clip.mov", "MOVIE"));
    image->deliver(Data::fromString("IMG"));
    settle();
    EXPECT_EQ(containerListing(), "sharedImage_0.png sharedVideo.mp4");
    EXPECT_EQ(controller->savedImageCount, 1);
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=igtext&count=1"})
        << "not legacy: an image was written, and the sheet's road was taken";
}

// Having an attachment at all is what triggers the clearing, even when its type matches nothing.
// In the next test there is no usable attachment and the old files stay.
TEST_F(ShareIntakeTest, OnlyPlainTextClearsEarlierImagesAndEndsPlainly) {
    dir.write("container/sharedImage_0.png", "old");
    dir.write("container/sharedImage_1.png", "old");
    start({{attachment({kText})}});
    settle();
    EXPECT_EQ(containerListing(), "");
    EXPECT_EQ(controller->savedImageCount, 0);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(application->opened().empty());
}

// Without a usable attachment list the controller finishes before it touches the container;
// existenceTests staying at 0 shows that it did not even look for old images.
TEST_F(ShareIntakeTest, NoAttachmentsEndAtOnceAndKeepEarlierImages) {
    dir.write("container/sharedImage_0.png", "old");
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Foundation::NSExtensionContext>()> makeContext;
    } cases[] = {
        {"items without attachments",
         [] {
             return Foundation::NSExtensionContext::make(
                 {Foundation::NSExtensionItem::make(), Foundation::NSExtensionItem::make()});
         }},
        {"an input item that is not an extension item",
         [&] {
             // This item does carry an image, so the case shows that one foreign object among the
             // inputs discards the whole list, not just itself.
             auto item = Foundation::NSExtensionItem::make();
             item->attachments = Providers{attachment({kImage})};
             return Foundation::NSExtensionContext::make(
                 {item, Foundation::NSString::stringWithString("stray")});
         }},
        {"no context", [] { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller = ShareViewController::initWithNibName(std::nullopt, nullptr);
        auto requestContext = c.makeContext();
        // Keeps the context readable after the start. It is empty in the last case, where there is
        // no request to complete and 0 is compared with 0.
        const auto kept = requestContext;
        startWithContext(requestContext);
        EXPECT_EQ(kept ? kept->completionRequestCount() : 0, kept ? 1 : 0);
        EXPECT_EQ(containerListing(), "sharedImage_0.png");
        EXPECT_EQ(files->existenceTests(), 0);
    }
}

// An item can also be a decoded picture with no file bytes to copy, so it has to be encoded before
// it is stored. Only the eight signature bytes are compared, as the rest depends on the encoder.
TEST_F(ShareIntakeTest, AnImageObjectIsStoredAsPNG) {
    auto image = attachment({kImage});
    start({{image}});
    const std::string pngSignature = "\x89PNG\r\n\x1a\n";
    // A 1x1 PNG made from pixels, delivered as an image object.
    const auto decoded = UIKit::UIImage::imageWithData(*UIKit::UIImagePNGRepresentation(
        UIKit::UIImage::imageWithPixels(2, 1, std::vector<std::uint8_t>(8, 200))));
    ASSERT_TRUE(decoded);
    image->deliver(std::static_pointer_cast<Foundation::NSObject>(decoded));
    settle();
    EXPECT_EQ(containerFile("sharedImage_0.png").substr(0, 8), pngSignature);
}

// Three different failures: a URL whose file does not exist, an object that is no image, and a
// load error. None of them takes an index, and with no image left the share ends without a
// hand-off.
TEST_F(ShareIntakeTest, UnusableImageItemsStoreNothing) {
    auto missingFile = attachment({kImage});
    auto text = attachment({kImage});
    auto nothing = attachment({kImage});
    start({{missingFile, text, nothing}});
    missingFile->deliver(URL::fileURLWithPath((dir / "gone.jpg").string()));
    text->deliver(Foundation::NSString::stringWithString("not an image"));
    nothing->deliver(std::monostate{}, kLoadFailed);
    settle();
    EXPECT_EQ(containerListing(), "");
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(application->opened().empty());
}

// The requested loads outlive the controller here, so their callbacks must not own it and must
// cope with its absence. Late results are dropped entirely: nothing is stored, the request is not
// completed and no URL is opened.
TEST_F(ShareIntakeTest, ControllerReleasedBeforeTheGroupCompletesDoesNothingMore) {
    auto image = attachment({kImage});
    auto video = attachment({kMovie});
    start({{image, video}});
    // The window holds its own reference to the controller, so resetting the fixture's pointer
    // alone would not destroy it.
    window->setRootViewController(nullptr);
    std::weak_ptr<ShareViewController> weak = controller;
    controller.reset();
    // Proves that no pending load keeps the controller alive; if one did, the rest would test an
    // ordinary share.
    ASSERT_TRUE(weak.expired());
    image->deliver(Data::fromString("IMG"));
    video->deliver(fileURL("clip.mov", "MOVIE"));
    settle();
    EXPECT_EQ(containerListing(), "");
    EXPECT_EQ(completions(), 0);
    EXPECT_TRUE(application->opened().empty());
}

namespace {

// The host's file manager, noting each removal and write made while no one
// holds the lock on the container (as another share's store would see it).
class LockWatchingFileManager final : public Foundation::PosixFileManager {
public:
    explicit LockWatchingFileManager(std::filesystem::path container)
        : m_container(std::move(container)) {
        // Registers the test's directory under the group the controller asks for. The URL is built
        // from m_container because the parameter has already been moved from.
        setContainerURL("group.morvi.sharingExtension", URL::fileURLWithPath(m_container.string()));
    }
    // The note comes before the base call, so the lock is probed at the point where the file is
    // about to change.
    Foundation::Status removeItemAtURL(const URL& url) override {
        note("remove " + url.lastPathComponent());
        return PosixFileManager::removeItemAtURL(url);
    }
    Foundation::Status writeData(const Data& data, const URL& url) override {
        note("write " + url.lastPathComponent());
        return PosixFileManager::writeData(data, url);
    }
    // Whether another open of the container could lock it now.
    bool containerIsFree() const { return TestSupport::lockIsFree(m_container); }
    std::vector<std::string> steps;
    // The part of steps made while the lock was free; it has to stay empty for the locking to
    // hold.
    std::vector<std::string> unlockedSteps;

private:
    void note(const std::string& step) {
        steps.push_back(step);
        if (containerIsFree())
            unlockedSteps.push_back(step);
    }
    const std::filesystem::path m_container;
};

} // namespace

// Each removal and each write must happen under the lock, or another share could mix its images
// with these. Both old images go first, then A and B are written from index 0.
TEST_F(ShareIntakeTest, TheImagesAreClearedAndWrittenUnderTheContainersLock) {
    dir.write("container/sharedImage_0.png", "old");
    dir.write("container/sharedImage_1.png", "old");
    const auto watching = std::make_shared<LockWatchingFileManager>(containerPath);
    // Installed after the two old files are in place and before start(), so the list holds only
    // the controller's own steps.
    const Foundation::ServiceOverride<Foundation::FileManager> installed(watching);
    auto a = attachment({kJPEG});
    auto b = attachment({kJPEG});
    start({{a, b}});
    a->deliver(Data::fromString("A"));
    b->deliver(Data::fromString("B"));
    settle();
    EXPECT_EQ(watching->steps,
              (std::vector<std::string>{"remove sharedImage_0.png", "remove sharedImage_1.png",
                                        "write sharedImage_0.png", "write sharedImage_1.png"}));
    EXPECT_EQ(watching->unlockedSteps, std::vector<std::string>{});
    EXPECT_TRUE(watching->containerIsFree()) << "the lock goes with the image step";
    EXPECT_EQ(containerListing(), "sharedImage_0.png sharedImage_1.png");
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=2"});
}
