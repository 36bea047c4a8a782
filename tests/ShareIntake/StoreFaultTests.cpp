// The store under faults struck inside the file manager's system calls: a
// source read that fails part-way, a write that runs out of space part-way
// (so the temporary file holds part of the content), a rename that is refused,
// a removal that is refused, a disk that fills up. What must hold each time:
// an earlier file of the name keeps its content, no temporary file is left in
// the container, the console gets the store's one line, and the intake still
// reaches its hand-off.

#include "FaultInjectingFileSteps.h"
#include "ShareFixture.h"

using Foundation::Data;
using Foundation::URL;
using TestSupport::FaultInjectingFileSteps;

namespace {

// Every place that must survive a fault holds this short text, so both a partial copy and a full
// one would show up as a difference.
const std::string kOld = "what an earlier share left";

// Bigger than one copy chunk, so that faults after some bytes strike mid-copy.
std::string sourceContent(char seed) {
    // 3 << 20 is 3145728 bytes, all overwritten by the loop below.
    std::string content(3 << 20, '\0');
    // The pattern repeats every 251 bytes, which is no divisor of a power of two, so a block
    // written twice or at the wrong offset changes the content. With 'a' (97), byte 0 is 97 and
    // byte 1 is 97 + 31 = 128, wrapped into a char. Two different seeds give contents that differ
    // at every position.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(seed + static_cast<char>(i * 31 % 251));
    return content;
}

} // namespace

// Puts a real file manager over steps that can fail. Tests set faults on steps, and the installed
// manager meets them in its system calls.
class StoreFaultTest : public ShareFixture {
protected:
    std::shared_ptr<FaultInjectingFileSteps> steps = FaultInjectingFileSteps::make();
    // Must stay declared after steps: members are initialised in order, and managerOverSteps()
    // reads steps here.
    Foundation::ServiceOverride<Foundation::FileManager> installedPosixFiles{managerOverSteps()};

    // The host's file manager, with the container, over the current steps.
    std::shared_ptr<Foundation::PosixFileManager> managerOverSteps() const {
        auto manager = Foundation::PosixFileManager::make(steps);
        // A new manager knows no container, so each one is told the same path again.
        manager->setContainerURL("group.morvi.sharingExtension",
                                 URL::fileURLWithPath(containerPath.string()));
        return manager;
    }

    // Returns just what is printed while work runs. The text is taken before the recorder goes out
    // of scope.
    std::string captured(const std::function<void()>& work) {
        const TestSupport::ScopedRecordingConsole console;
        work();
        return console.output();
    }
    // Empties the container and drops all faults and counters by making new steps. The manager
    // already installed still runs over the old steps, so a test must install managerOverSteps()
    // again afterwards, or its faults never strike.
    void resetContainer() {
        std::filesystem::remove_all(containerPath);
        std::filesystem::create_directories(containerPath);
        steps = FaultInjectingFileSteps::make();
    }
};

// Each row plants an old file, arms one fault, runs one saver and then checks the container. The
// image rows have no read fault because saveImage is given its bytes in memory and reads no source
// file.
TEST_F(StoreFaultTest, EverySaverKeepsTheOldFileAndLeavesNoTemporaryFile) {
    enum class Fault { readPartWay, writePartWay, rename, diskFull };
    enum class Saver { image, video, font, audio };
    struct Case {
        const char* name;
        Saver saver;
        Fault fault;
        // The exact console output, newline included: one line that ends in the system's text for
        // the injected error number.
        std::string console;
    } cases[] = {
        {"image, write out of space part-way", Saver::image, Fault::writePartWay,
         "Ошибка сохранения изображения: No space left on device\n"},
        {"image, rename refused", Saver::image, Fault::rename,
         "Ошибка сохранения изображения: Permission denied\n"},
        {"image, disk full", Saver::image, Fault::diskFull,
         "Ошибка сохранения изображения: No space left on device\n"},
        {"video, source read fails part-way", Saver::video, Fault::readPartWay,
         "Ошибка сохранения видео: Input/output error\n"},
        {"video, write out of space part-way", Saver::video, Fault::writePartWay,
         "Ошибка сохранения видео: No space left on device\n"},
        {"video, rename refused", Saver::video, Fault::rename,
         "Ошибка сохранения видео: Permission denied\n"},
        {"video, disk full", Saver::video, Fault::diskFull,
         "Ошибка сохранения видео: No space left on device\n"},
        {"font, source read fails part-way", Saver::font, Fault::readPartWay,
         "Ошибка сохранения шрифта (ttf): Input/output error\n"},
        {"font, write out of space part-way", Saver::font, Fault::writePartWay,
         "Ошибка сохранения шрифта (ttf): No space left on device\n"},
        {"font, rename refused", Saver::font, Fault::rename,
         "Ошибка сохранения шрифта (ttf): Permission denied\n"},
        {"audio, source read fails part-way", Saver::audio, Fault::readPartWay,
         "Ошибка сохранения аудио (wav): Input/output error\n"},
        {"audio, write out of space part-way", Saver::audio, Fault::writePartWay,
         "Ошибка сохранения аудио (wav): No space left on device\n"},
        {"audio, disk full", Saver::audio, Fault::diskFull,
         "Ошибка сохранения аудио (wav): No space left on device\n"},
    };
    const std::string content = sourceContent('a');
    const URL source = fileURL("source.bin", content);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetContainer();
        // Made after resetContainer(), since it has to be built over the new steps, and undone at
        // the end of each round.
        const Foundation::ServiceOverride<Foundation::FileManager> installed(managerOverSteps());
        // The ttf and wav endings follow from the type identifiers passed to saveFont and
        // saveAudio below.
        const std::string destination = c.saver == Saver::image   ? "sharedImage_0.png"
                                        : c.saver == Saver::video ? "sharedVideo.mp4"
                                        : c.saver == Saver::font  ? "sharedFont.ttf"
                                                                  : "sharedAudio.wav";
        dir.write("container/" + destination, kOld);
        // 1048576 + 4097 = 1052673 bytes, well inside the 3145728 of the content. It is one more
        // than a multiple of 4096, so a transfer has to be cut short to end exactly there, and the
        // next one finds nothing left and fails.
        const std::size_t partWay = (1 << 20) + 4097;
        switch (c.fault) {
        case Fault::readPartWay:
            steps->failReadsOf("source.bin", partWay);
            break;
        case Fault::writePartWay:
            // Armed under the final name, although the bytes go to a temporary file first: the
            // steps count that file as the one it replaces.
            steps->failWritesTo(destination, partWay);
            break;
        case Fault::rename:
            // Strikes after the whole content has been written, so this case tests the clean-up of
            // a complete temporary file.
            steps->failRenamesTo(destination);
            break;
        case Fault::diskFull:
            // Counts bytes over all files, whatever their names, unlike the write fault above.
            steps->fillDiskAfter(partWay);
            break;
        }
        // Only saveImage reports success. For the other savers this stays true, and the check
        // below looks at it for images alone.
        bool saved = true;
        const std::string console = captured([&] {
            switch (c.saver) {
            case Saver::image:
                saved = controller->saveImage(Data::fromString(content), 0);
                break;
            case Saver::video:
                controller->saveVideo(source);
                break;
            case Saver::font:
                controller->saveFont(source, "public.truetype-ttf-font");
                break;
            case Saver::audio:
                controller->saveAudio(source, "com.microsoft.waveform-audio");
                break;
            }
        });
        EXPECT_EQ(console, c.console);
        EXPECT_FALSE(saved && c.saver == Saver::image);
        EXPECT_EQ(containerFile(destination), kOld);
        // The listing must equal the one name, so any additional file fails the comparison.
        EXPECT_EQ(containerListing(), destination) << "no temporary file is left behind";
        // Zero would mean that the fault never struck, two that the saver tried again after the
        // error.
        EXPECT_EQ(steps->injectedFaults(), 1);
        // The steps record a file's size only when they fail a write, so the read and rename cases
        // have nothing to compare here.
        if (c.fault == Fault::writePartWay || c.fault == Fault::diskFull) {
            EXPECT_EQ(steps->largestPartialFile(), partWay) << "the fault struck mid-write";
        }
    }
}

// Runs all four savers into one container over steps with no fault set, which shows that the
// failures in the test above come from the faults.
TEST_F(StoreFaultTest, TheSameSaversSucceedWithoutFaults) {
    // The seam itself must not change a thing when nothing fails.
    const std::string content = sourceContent('z');
    const URL source = fileURL("source.bin", content);
    // The video alone has an earlier file, so this run covers replacing a file as well as creating
    // one.
    dir.write("container/sharedVideo.mp4", kOld);
    EXPECT_EQ(captured([&] {
                  EXPECT_TRUE(controller->saveImage(Data::fromString(content), 0));
                  controller->saveVideo(source);
                  controller->saveFont(source, "public.opentype-font");
                  controller->saveAudio(source, "public.mp3");
              }),
              "");
    // The otf and mp3 endings come from the type identifiers given above, which differ from those
    // in the fault test.
    EXPECT_EQ(containerListing(),
              "sharedAudio.mp3 sharedFont.otf sharedImage_0.png sharedVideo.mp4");
    for (const char* name :
         {"sharedAudio.mp3", "sharedFont.otf", "sharedImage_0.png", "sharedVideo.mp4"})
        EXPECT_EQ(containerFile(name), content) << name;
}

// Four images are planted and some refuse removal. With {1, 3} refused, images 0 and 2 must go and
// 1 and 3 stay, so the loop may not stop at the first error.
TEST_F(StoreFaultTest, ClearingGoesOnPastFilesThatWillNotGo) {
    struct Case {
        const char* name;
        // Indices of the planted images, from 0 to 3, whose removal fails.
        std::vector<int> refused;
        int errorNumber;
        std::string remaining;
    } cases[] = {
        {"the first refuses", {0}, EACCES, "sharedImage_0.png"},
        {"a middle one is busy", {2}, EBUSY, "sharedImage_2.png"},
        {"two refuse", {1, 3}, EPERM, "sharedImage_1.png sharedImage_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetContainer();
        const Foundation::ServiceOverride<Foundation::FileManager> installed(managerOverSteps());
        for (int i = 0; i < 4; ++i)
            dir.write("container/sharedImage_" + std::to_string(i) + ".png", kOld);
        // Removal faults match the exact file name, so the other images are removed normally.
        for (int index : c.refused)
            steps->failRemovalsOf("sharedImage_" + std::to_string(index) + ".png", c.errorNumber);
        EXPECT_EQ(captured([&] { controller->clearSharedImages(); }), "")
            << "a refused removal is silent";
        EXPECT_EQ(containerListing(), c.remaining);
    }
}

// Attachments a, b and c are saved in that order: a takes index 0, b fails at index 1, and c is
// then written to index 1. The planted image 2 must be gone at the end, although nothing new
// replaces it.
TEST_F(StoreFaultTest, AnImageThatFailsPartWayGivesItsIndexToTheNext) {
    for (int i = 0; i < 3; ++i)
        dir.write("container/sharedImage_" + std::to_string(i) + ".png", kOld);
    auto a = attachment({"public.jpeg"});
    auto b = attachment({"public.jpeg"});
    auto c = attachment({"public.jpeg"});
    start({{a, b, c}});
    const std::string imageA = sourceContent('A'), imageB = sourceContent('B'),
                      imageC = sourceContent('C');
    // Only the first write of image 1 fails; the next image takes that index.
    steps->failWritesTo("sharedImage_1.png", 100000, ENOSPC, 1);
    const std::string console = captured([&] {
        // Delivered out of order, c first. The checks below still expect a at index 0, so the
        // order of the attachments decides the numbering, not the order of arrival.
        c->deliver(Data::fromString(imageC));
        a->deliver(fileURL("a.jpg", imageA));
        b->deliver(Data::fromString(imageB));
        settle();
    });
    EXPECT_EQ(console, "Ошибка сохранения изображения: No space left on device\n");
    EXPECT_EQ(containerListing(), "sharedImage_0.png sharedImage_1.png");
    // EXPECT_TRUE on the comparison reports a mismatch without printing two strings of 3 MiB each.
    EXPECT_TRUE(containerFile("sharedImage_0.png") == imageA);
    EXPECT_TRUE(containerFile("sharedImage_1.png") == imageC);
    EXPECT_EQ(controller->savedImageCount, 2);
    EXPECT_EQ(completions(), 1);
    // The count is the number of images saved, 2, and not the 3 attached.
    EXPECT_EQ(application->openedURLs(),
              std::vector<std::string>{"morvi://share?action=collage&count=2"});
}

// Two faults in one share: the video's source breaks while there is still space, then the disk is
// full for both images. Only the font gets through.
TEST_F(StoreFaultTest, AShareOnAFillingDiskStillHandsOff) {
    dir.write("container/sharedVideo.mp4", kOld);
    dir.write("container/sharedImage_0.png", kOld);
    dir.write("container/sharedImage_1.png", kOld);
    auto image = attachment({"public.png"});
    auto video = attachment({"public.movie"});
    auto font = attachment({"public.truetype-ttf-font"});
    auto secondImage = attachment({"public.image"});
    start({{image, video}, {font, secondImage}});

    // The video source is 3 MiB, so the error comes after its first 65536 bytes.
    steps->failReadsOf("clip.mov", 65536);
    const std::string fontContent = sourceContent('f');
    std::string console = captured([&] {
        video->deliver(fileURL("clip.mov", sourceContent('v')));
        font->deliver(fileURL("font.ttf", fontContent));
    });
    EXPECT_EQ(console, "Ошибка сохранения видео: Input/output error\n");
    // The disk fills before the images' turn comes.
    steps->fillDiskAfter(0);
    // With no space left even these few bytes fail at the first write. The font's bytes do not
    // count, as the limit was set after it was saved.
    console = captured([&] {
        secondImage->deliver(Data::fromString("second"));
        image->deliver(Data::fromString("first"));
        settle();
    });
    EXPECT_EQ(console, "Ошибка сохранения изображения: No space left on device\n"
                       "Ошибка сохранения изображения: No space left on device\n");
    EXPECT_EQ(containerListing(), "sharedFont.ttf sharedVideo.mp4")
        << "the old images are cleared, no new one and no temporary file stays";
    // The failed video leaves its earlier file alone, whereas the old images were cleared although
    // no new one could take their place.
    EXPECT_EQ(containerFile("sharedVideo.mp4"), kOld);
    EXPECT_TRUE(containerFile("sharedFont.ttf") == fontContent);
    EXPECT_EQ(controller->savedImageCount, 0);
    EXPECT_EQ(completions(), 1);
    // With no image saved, the host gets this URL and not the collage one with a count.
    EXPECT_EQ(application->openedURLs(), std::vector<std::string>{"morvi://test"})
        << "the legacy hand-off";
}
