// Which list decides an attachment that conforms to several kinds, when the
// video, font and audio files are in place, and the archive initialiser.

#include "ShareFixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

using Foundation::Data;
using Answer = TestSupport::ScriptedItemProvider::Answer;

namespace {

struct CascadeCase {
    std::string name;
    std::vector<std::string> types; // what the attachment conforms to
    std::string request;            // the identifier its load is asked for
    std::string stored;             // the container afterwards
};

void PrintTo(const CascadeCase& c, std::ostream* out) {
    *out << c.name;
}

class CascadeTest : public ShareFixture, public testing::WithParamInterface<CascadeCase> {};

} // namespace

TEST_P(CascadeTest, TheFirstMatchingListAndIdentifierDecide) {
    const CascadeCase& c = GetParam();
    auto provider = attachment(c.types);
    start({{provider}});
    ASSERT_EQ(provider->requestedTypes(), std::vector<std::string>{c.request});
    if (c.request == "public.image")
        provider->deliver(Data::fromString("CONTENT"));
    else
        provider->deliver(fileURL("source", "CONTENT"));
    settle();
    EXPECT_EQ(containerListing(), c.stored);
    EXPECT_EQ(containerFile(c.stored), "CONTENT");
}

INSTANTIATE_TEST_SUITE_P(
    SeveralKinds, CascadeTest,
    testing::Values(
        // Across the lists: image, then video, then font, then audio.
        CascadeCase{"ImageBeatsFontAndAudio",
                    {"public.mp3", "public.truetype-ttf-font", "public.png"},
                    "public.image",
                    "sharedImage_0.png"},
        CascadeCase{"VideoBeatsFontAndAudio",
                    {"public.mp3", "public.opentype-font", "public.mpeg-4"},
                    "public.movie",
                    "sharedVideo.mp4"},
        CascadeCase{"FontBeatsAudio",
                    {"com.microsoft.waveform-audio", "public.opentype-font"},
                    "public.opentype-font",
                    "sharedFont.otf"},
        // Within a list, its own order.
        CascadeCase{"TrueTypeBeforeOpenType",
                    {"public.opentype-font", "public.truetype-ttf-font"},
                    "public.truetype-ttf-font",
                    "sharedFont.ttf"},
        CascadeCase{
            "Mp3BeforeOgg", {"org.xiph.ogg-audio", "public.mp3"}, "public.mp3", "sharedAudio.mp3"},
        CascadeCase{"OggBeforeM4a",
                    {"com.apple.m4a-audio", "org.xiph.ogg-audio"},
                    "org.xiph.ogg-audio",
                    "sharedAudio.ogg"},
        CascadeCase{"M4aBeforeWave",
                    {"com.microsoft.waveform-audio", "com.apple.m4a-audio"},
                    "com.apple.m4a-audio",
                    "sharedAudio.m4a"},
        CascadeCase{"WaveBeforeAiff",
                    {"public.aiff-audio", "com.microsoft.waveform-audio"},
                    "com.microsoft.waveform-audio",
                    "sharedAudio.wav"},
        CascadeCase{
            "AiffBeforeAnyAudio", {"public.aiff-audio"}, "public.aiff-audio", "sharedAudio.aiff"},
        CascadeCase{
            "OtherAudioIsLoadedAsAudio", {"org.xiph.flac"}, "public.audio", "sharedAudio.audio"}),
    [](const auto& info) { return info.param.name; });

namespace {

struct AnswerCase {
    std::string name;
    std::string type;   // what the one attachment is
    std::string stored; // the file it is saved as
    Answer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

// A share of one video, font or audio file whose provider answers on its own.
// The main app is opened while the saver may still be held at its copy: the
// copy waits (a little while at most) for the hand-off, so a saver that still
// runs once its load has been reported finished is caught in the act instead
// of winning a race.
class FilesBeforeHandoffTest : public ShareFixture, public testing::WithParamInterface<AnswerCase> {
protected:
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    std::string listingAtOpen;

    void SetUp() override {
        application->whenOpened = [this](const std::string&) {
            std::lock_guard lock(mutex);
            listingAtOpen = containerListing();
            opened = true;
            changed.notify_all();
        };
        files->beforeEachCopy([this] {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::milliseconds(200), [this] { return opened; });
        });
    }
};

} // namespace

TEST_P(FilesBeforeHandoffTest, TheFileIsInPlaceWhenTheMainAppIsOpened) {
    const AnswerCase& c = GetParam();
    auto provider = attachment({c.type});
    provider->answerEveryLoad(fileURL("source", "CONTENT"), c.answer);
    start({{provider}});
    settle();
    EXPECT_EQ(application->openedURLs(), std::vector<std::string>{"morvi://test"});
    std::lock_guard lock(mutex);
    EXPECT_EQ(listingAtOpen, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Providers, FilesBeforeHandoffTest,
    testing::Values(AnswerCase{"VideoInsideTheLoadCall", "com.apple.quicktime-movie",
                               "sharedVideo.mp4", Answer::insideTheLoad},
                    AnswerCase{"FontInsideTheLoadCall", "public.truetype-ttf-font",
                               "sharedFont.ttf", Answer::insideTheLoad},
                    AnswerCase{"AudioInsideTheLoadCall", "public.mp3", "sharedAudio.mp3",
                               Answer::insideTheLoad},
                    AnswerCase{"VideoLaterOnAPoolThread", "com.apple.quicktime-movie",
                               "sharedVideo.mp4", Answer::laterOnThePool},
                    AnswerCase{"FontLaterOnAPoolThread", "public.truetype-ttf-font",
                               "sharedFont.ttf", Answer::laterOnThePool},
                    AnswerCase{"AudioLaterOnAPoolThread", "public.mp3", "sharedAudio.mp3",
                               Answer::laterOnThePool}),
    [](const auto& info) { return info.param.name; });

TEST(ShareViewControllerArchiveTest, DecodesWithTheDefaultsOrNotAtAll) {
    const auto controller = ShareViewController::initWithCoder(Foundation::NSCoder::make(true));
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->appGroupID, "group.morvi.sharingExtension");
    EXPECT_EQ(controller->sharedVideoFileName, "sharedVideo.mp4");
    EXPECT_EQ(controller->sharedFontFileName, "sharedFont");
    EXPECT_EQ(controller->savedImageCount, 0);
    EXPECT_FALSE(ShareViewController::initWithCoder(Foundation::NSCoder::make(false)));
}
