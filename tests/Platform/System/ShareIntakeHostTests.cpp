// The ShareIntake executable end to end, as a person runs it.

#include "ProcessRunner.h"
#include "TemporaryDirectory.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using HostRun = TestSupport::ProcessOutput;

const std::string kSamples = SAMPLES_DIR;

} // namespace

// Every test gets its own fixture object and so its own scratch directory, but runs within one
// test share a container. A later run therefore starts with the files an earlier one stored, and a
// listing taken at the end covers all of them.
class ShareHostTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory scratch;
    // Built from scratch, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string container = (scratch / "container").string();

    // The container option goes in front, so a test passes just its own options and items, whose
    // order is kept.
    HostRun share(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--container", container});
        return TestSupport::runProcess(SHARE_INTAKE_PATH, arguments);
    }
    std::string listing() const { return TestSupport::TemporaryDirectory::listingOf(container); }
};

TEST_F(ShareHostTest, TwoPhotosOpenTheCollage) {
    const HostRun run = share({kSamples + "/beach.png", kSamples + "/mountains.jpg"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "open morvi://share?action=collage&count=2\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(listing(), "sharedImage_0.png sharedImage_1.png");
    // The photo given second gets index 1. A photo shared as a file is copied unchanged, so the
    // JPEG's bytes sit under a .png name.
    EXPECT_EQ(TestSupport::TemporaryDirectory::read(container + "/sharedImage_1.png"),
              TestSupport::TemporaryDirectory::read(kSamples + "/mountains.jpg"));
}

TEST_F(ShareHostTest, AVideoAndAnAudioFileOpenThePlainURL) {
    // Both system versions must lead to the same URL. The second run stores into the container the
    // first one filled, so the listing after the loop also shows that repeating a share adds no
    // further names.
    for (const char* os : {"17.5", "18.2"}) {
        const HostRun run =
            share({"--os-version", os, kSamples + "/clip.mp4", kSamples + "/chime.wav"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "open morvi://test\n") << os;
    }
    EXPECT_EQ(listing(), "sharedAudio.wav sharedVideo.mp4");
}

TEST_F(ShareHostTest, OneImageAsksWhatToDoAndWaitsForTheAnswer) {
    const HostRun run = share({"image:" + kSamples + "/beach.png", "text:caption"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "request open\n");
    const std::string stored =
        TestSupport::TemporaryDirectory::read(container + "/sharedImage_0.png");
    // The PNG signature is one non-text byte followed by "PNG", hence the start at 1. An empty
    // file would make substr throw, which also fails the test.
    EXPECT_EQ(stored.substr(1, 3), "PNG") << "an image object is stored as PNG";
}

TEST_F(ShareHostTest, ChoosingARowOpensItsAction) {
    // Declared as std::string so that it can be joined to the literals of the expected URL.
    for (const std::string action : {"removebg", "removeobject", "igtext", "filter"}) {
        const HostRun run = share({kSamples + "/mountains.jpg", "--choose", action});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "open morvi://share?action=" + action + "&count=1\n");
    }
}

TEST_F(ShareHostTest, ScriptedTouchesOnTheSheet) {
    // Where the preview stands depends on the question's line height, so the
    // tap goes to the centre of the 76-point square the view dump shows.
    const HostRun dumped = share({kSamples + "/beach.png", "--dump-views"});
    // A view's frame is printed as (x, y, width, height), so this finds the end of the square's
    // frame. The backward search from there finds the view it belongs to.
    const std::size_t square = dumped.out.find(", 76, 76)");
    ASSERT_NE(square, std::string::npos) << dumped.out;
    const std::size_t open = dumped.out.rfind("UIImageView (", square);
    ASSERT_NE(open, std::string::npos) << dumped.out;
    double x = 0;
    double y = 0;
    // Both numbers must be read: with x and y left at 0 the tap would go to 38,38 instead of the
    // preview.
    ASSERT_EQ(std::sscanf(dumped.out.c_str() + open, "UIImageView (%lf, %lf", &x, &y), 2)
        << dumped.out;
    // Half of 76 is 38, so a preview at (20, 400) is tapped at "58,438". Dropping the fraction
    // moves the tap less than a point.
    const std::string onPreview =
        std::to_string(static_cast<int>(x + 38)) + "," + std::to_string(static_cast<int>(y + 38));

    struct Case {
        const char* name;
        std::vector<std::string> inputs;
        std::string out;
    } cases[] = {
        {"a tap above the card ends the share", {"--tap", "200,100"}, ""},
        {"a tap on the preview does nothing", {"--tap", onPreview}, "request open\n"},
        {"a row pressed and dragged off sends nothing",
         {"--touch-down", "196,700", "--touch-move", "196,100", "--touch-up", "196,100"},
         "request open\n"},
    };
    for (const Case& c : cases) {
        auto arguments = c.inputs;
        arguments.insert(arguments.begin(), kSamples + "/beach.png");
        const HostRun run = share(arguments);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
    }
}

TEST_F(ShareHostTest, TheViewDumpShowsTheLaidOutSheet) {
    const HostRun run = share(
        {"--screen", "320x700", "--appearance", "dark", kSamples + "/beach.png", "--dump-views"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("UIWindow (0, 0, 320, 700)"), std::string::npos) << run.out;
    // An alpha of 0.35 is 89.25 of 255, which is 59 in hexadecimal, the last two digits of the
    // colour.
    EXPECT_NE(run.out.find("background=blackColor(alpha 0.35) #00000059"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"What do you want to do?\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("secondarySystemBackgroundColor #1C1C1EFF"), std::string::npos)
        << "dark" << run.out;
    // The dump and the request share standard output, and the request comes last.
    EXPECT_TRUE(run.out.ends_with("request open\n"));
}

TEST_F(ShareHostTest, AnImageThatCannotBeReadBackOpensTheEditor) {
    // The escape ends at 89 because P is not a hexadecimal digit. The file begins like a PNG but
    // holds no picture, so the share skips the question and opens the editor, still counting one
    // image.
    const std::string bogus = scratch.write("bogus.png", "\x89PNG but not really").string();
    const HostRun run = share({bogus});
    EXPECT_EQ(run.out, "open morvi://share?action=igtext&count=1\n");
}

TEST_F(ShareHostTest, FailingLoadsAndTextEndTheShare) {
    // The fail: prefix makes the item's load fail. The hand-off still happens, while text alone
    // ends with status 0 and no URL.
    const HostRun failed = share({"fail:" + kSamples + "/clip.mp4"});
    EXPECT_EQ(failed.out, "open morvi://test\n");
    const HostRun text = share({"text:just words"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(listing(), "");
}

TEST_F(ShareHostTest, WithoutAContainerNothingIsStoredButTheHandOffHappens) {
    // Calls runProcess directly, since share() would add a container.
    const HostRun run =
        TestSupport::runProcess(SHARE_INTAKE_PATH, {"--no-container", kSamples + "/clip.mp4"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "open morvi://test\n");
}

TEST_F(ShareHostTest, OpenWithRunsTheCommandWithTheURLAsItsOneArgument) {
    // Writes its argument count and first argument to a file beside itself. A count of 1 shows
    // that the & in the URL did not split it or cut it short.
    const std::string script =
        scratch.write("opener.sh", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"$0.out\"\n")
            .string();
    // The script is run as a program, so it needs execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const HostRun run =
        share({"--open-with", script, kSamples + "/beach.png", kSamples + "/beach.png"});
    // The same photo given twice counts as two images.
    EXPECT_EQ(run.out, "open morvi://share?action=collage&count=2\n");
    EXPECT_EQ(TestSupport::TemporaryDirectory::read(script + ".out"),
              "1|morvi://share?action=collage&count=2\n");
}

TEST_F(ShareHostTest, BadCommandLinesExitWithStatusTwo) {
    // The messages are compared whole, so extra text on standard error would fail too. A screen of
    // zero width is refused just like a malformed one, and nothing is handed off.
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--bogus"}, "ShareIntake: unknown option: --bogus\n"},
        {{"/no/such/photo.jpg"}, "ShareIntake: no such file: /no/such/photo.jpg\n"},
        {{"--tap", "1;2"}, "ShareIntake: --tap needs X,Y in points\n"},
        {{"--screen", "0x100"}, "ShareIntake: --screen needs WIDTHxHEIGHT in points\n"},
        {{"--appearance", "sepia"}, "ShareIntake: --appearance needs light or dark\n"},
    };
    for (const Case& c : cases) {
        const HostRun run = share(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}
