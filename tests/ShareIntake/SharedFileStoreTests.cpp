/*
 * Checks the controller's storing functions one at a time, by calling them directly instead of
 * running a share. A typical test prepares the container directory, calls a save, clear or preview
 * function, then compares the listing, the file contents and the console text. Faults are injected
 * through the fixture's files object, whose count of existence tests also shows how far a search
 * went.
 */
#include "ShareFixture.h"

#include <Foundation/BundleInfo.h>

using Foundation::Data;
using Foundation::URL;

class SharedFileStoreTest : public ShareFixture {
protected:
    std::string captured(const std::function<void()>& work) {
        const TestSupport::ScopedRecordingConsole console;
        work();
        return console.output();
    }
};

// The container is looked up before the source is read: the font and audio paths do not exist, yet
// no read error is printed, while a missing source does print one once there is a container.
TEST_F(SharedFileStoreTest, WithoutAContainerEverythingIsASilentNoOp) {
    files->setContainerURL("group.morvi.sharingExtension", std::nullopt);
    const std::string console = captured([&] {
        EXPECT_FALSE(controller->saveImage(Data::fromString("x"), 0));
        EXPECT_FALSE(controller->loadPreviewImage());
        controller->clearSharedImages();
        controller->saveVideo(fileURL("v.mov", "v"));
        controller->saveFont(URL::fileURLWithPath("/nonexistent.ttf"), "public.truetype-ttf-font");
        controller->saveAudio(URL::fileURLWithPath("/nonexistent.mp3"), "public.mp3");
    });
    EXPECT_EQ(console, "");
    EXPECT_EQ(files->existenceTests(), 0);
}

// Clearing walks up from index 0 and ends at the first index that has no file, so it relies on
// images being written without gaps. A removal that fails does not end the walk; the next index is
// still tried.
TEST_F(SharedFileStoreTest, ClearingStopsAtTheFirstMissingIndex) {
    struct Case {
        const char* name;
        std::vector<int> present;
        std::vector<int> failingRemoval;
        std::string remaining;
        // Files found plus the one miss that ends the walk: three files give 4, a gap at 1 gives 2
        // and an empty container 1. In the last row both files are found, though only one goes, so
        // 3.
        int existenceTests;
    } cases[] = {
        {"three files", {0, 1, 2}, {}, "", 4},
        {"a gap keeps what lies beyond it", {0, 2}, {}, "sharedImage_2.png", 2},
        {"no files", {}, {}, "", 1},
        {"a file that will not go is skipped", {0, 1}, {0}, "sharedImage_0.png", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave files behind on purpose, so each starts from an empty directory, and
        // from a new manager with a zero count and no failures set.
        std::filesystem::remove_all(containerPath);
        std::filesystem::create_directories(containerPath);
        files = TestSupport::FaultyFileManager::make();
        files->setContainerURL("group.morvi.sharingExtension",
                               URL::fileURLWithPath(containerPath.string()));
        const Foundation::ServiceOverride<Foundation::FileManager> installed(files);
        for (int index : c.present)
            dir.write("container/sharedImage_" + std::to_string(index) + ".png", "old");
        for (int index : c.failingRemoval)
            files->failRemovalOf("sharedImage_" + std::to_string(index) + ".png");
        controller->clearSharedImages();
        EXPECT_EQ(containerListing(), c.remaining);
        EXPECT_EQ(files->existenceTests(), c.existenceTests);
    }
}

// Earlier indices are not checked: image 10 is stored in an empty container. Keeping the numbers
// dense is therefore up to the caller.
TEST_F(SharedFileStoreTest, ImageNamesUseThePlainDecimalIndex) {
    EXPECT_TRUE(controller->saveImage(Data::fromString("ten"), 10));
    EXPECT_EQ(containerListing(), "sharedImage_10.png");
    EXPECT_EQ(containerFile("sharedImage_10.png"), "ten");
}

TEST_F(SharedFileStoreTest, FontAndAudioNamesFollowTheTypeTheyWereLoadedWith) {
    struct Case {
        bool font;
        std::string typeId;
        std::string fileName;
    } cases[] = {
        {true, "public.truetype-ttf-font", "sharedFont.ttf"},
        {true, "public.opentype-font", "sharedFont.otf"},
        {false, "public.mp3", "sharedAudio.mp3"},
        {false, "org.xiph.ogg-audio", "sharedAudio.ogg"},
        {false, "com.apple.m4a-audio", "sharedAudio.m4a"},
        {false, "com.microsoft.waveform-audio", "sharedAudio.wav"},
        {false, "public.aiff-audio", "sharedAudio.aiff"},
        {false, "public.audio", "sharedAudio.audio"},
    };
    for (const Case& c : cases) {
        // The source name has no extension, so the stored one can only come from the type. Using
        // the type as content shows which row wrote a file.
        const URL source = fileURL("source", c.typeId);
        if (c.font)
            controller->saveFont(source, c.typeId);
        else
            controller->saveAudio(source, c.typeId);
        EXPECT_EQ(containerFile(c.fileName), c.typeId) << c.fileName;
    }
    // Files of other extensions from earlier saves stay beside each other.
    EXPECT_EQ(containerListing(),
              "sharedAudio.aiff sharedAudio.audio sharedAudio.m4a sharedAudio.mp3 "
              "sharedAudio.ogg sharedAudio.wav sharedFont.otf sharedFont.ttf");
}

// The video field is a complete file name, used as it is even for an .mkv source, while the font
// field is a base name that gets the extension added: customFont becomes customFont.ttf.
TEST_F(SharedFileStoreTest, TheFieldsAreReadAtEachSave) {
    controller->sharedVideoFileName = "other.mov";
    controller->sharedFontFileName = "customFont";
    controller->saveVideo(fileURL("clip.mkv", "MKV"));
    controller->saveFont(fileURL("f.ttf", "TTF"), "public.truetype-ttf-font");
    EXPECT_EQ(containerListing(), "customFont.ttf other.mov");
}

TEST_F(SharedFileStoreTest, AVideoOfAnyFormatIsStoredUnderTheMp4NameByteForByte) {
    // Binary bytes and a total length of 100004 would expose a copy that is cut short or treated
    // as text.
    const std::string matroska = std::string("\x1a\x45\xdf\xa3", 4) + std::string(100000, '\x07');
    controller->saveVideo(fileURL("clip.mkv", matroska));
    EXPECT_EQ(containerFile("sharedVideo.mp4"), matroska);
}

// The new content must be at hand before the old file is replaced; deleting first would lose the
// earlier save when the source cannot be read. The final listing also shows that no partial file
// is left.
TEST_F(SharedFileStoreTest, AFailedSavePrintsItsMessageAndKeepsTheEarlierFile) {
    dir.write("container/sharedVideo.mp4", "earlier video");
    dir.write("container/sharedFont.ttf", "earlier font");
    dir.write("container/sharedAudio.mp3", "earlier audio");
    const URL missing = URL::fileURLWithPath((dir / "missing").string());
    const std::string console = captured([&] {
        controller->saveVideo(missing);
        controller->saveFont(missing, "public.truetype-ttf-font");
        controller->saveAudio(missing, "public.mp3");
    });
    EXPECT_EQ(console, "Ошибка сохранения видео: No such file or directory\n"
                       "Ошибка сохранения шрифта (ttf): No such file or directory\n"
                       "Ошибка сохранения аудио (mp3): No such file or directory\n");
    EXPECT_EQ(containerFile("sharedVideo.mp4"), "earlier video");
    EXPECT_EQ(containerFile("sharedFont.ttf"), "earlier font");
    EXPECT_EQ(containerFile("sharedAudio.mp3"), "earlier audio");
    EXPECT_EQ(containerListing(), "sharedAudio.mp3 sharedFont.ttf sharedVideo.mp4");
}

// Reading works here and only the storing fails, so the message keeps its opening and just the
// system's reason changes.
TEST_F(SharedFileStoreTest, AFailedWritePrintsTheSameMessageAsAFailedRead) {
    files->failWritesTo("sharedFont.otf");
    const std::string console =
        captured([&] { controller->saveFont(fileURL("f.otf", "OTF"), "public.opentype-font"); });
    EXPECT_EQ(console, "Ошибка сохранения шрифта (otf): No space left on device\n");
}

TEST_F(SharedFileStoreTest, ThePreviewIsImageZeroDecoded) {
    EXPECT_FALSE(controller->loadPreviewImage()) << "no file";
    dir.write("container/sharedImage_0.png", "not an image at all");
    EXPECT_FALSE(controller->loadPreviewImage()) << "bytes that do not decode";
    // 3 by 2 pixels at four bytes each; the unequal sides would show a swapped width and height.
    const auto png = UIKit::UIImagePNGRepresentation(
        UIKit::UIImage::imageWithPixels(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 90)));
    ASSERT_TRUE(png);
    ASSERT_TRUE(controller->saveImage(*png, 0));
    const auto preview = controller->loadPreviewImage();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size().width, 3);
    EXPECT_EQ(preview->size().height, 2);
}

// imageWithData reads no more than the header, which survives a cut; the
// preview must not be an image with nothing to show.
TEST_F(SharedFileStoreTest, ThePreviewOfAnImageCutShortIsNone) {
    // The JPEG is also stored under the .png name, so decoding has to go by content and not by
    // extension.
    const struct {
        const char* sample;
        std::size_t keptBytes;
    } cases[] = {{"beach.png", 1000}, {"mountains.jpg", 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::string whole =
            TestSupport::TemporaryDirectory::read(std::string(SAMPLES_DIR) + "/" + c.sample);
        // A sample no longer than the cut would be written whole, and the check below would then
        // fail for the wrong reason.
        ASSERT_GT(whole.size(), c.keptBytes);
        dir.write("container/sharedImage_0.png", whole.substr(0, c.keptBytes));
        EXPECT_FALSE(controller->loadPreviewImage());
        // The same sample in full must decode, which ties the refusal above to the cut and not to
        // the sample.
        dir.write("container/sharedImage_0.png", whole);
        const auto preview = controller->loadPreviewImage();
        ASSERT_TRUE(preview) << "the whole file";
        EXPECT_EQ(preview->size(), (UIKit::CGSize{160, 120}));
    }
}

// The host makes the container for the first group the bundle declares; the
// controller must look in that one.
TEST_F(SharedFileStoreTest, TheControllersGroupIsTheFirstItsBundleDeclares) {
    const auto groups = Foundation::BundleInfo::main().applicationGroups;
    // front() on an empty list is undefined, so the test has to stop here if the bundle declares
    // no group.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(controller->appGroupID, groups.front());
}
