// The ShareIntake executable on what a hostile or unlucky share brings: files
// that are not regular files, images cut short, a memory limit as tight in
// address space as a phone's, and two shares into one container at once.
// Every run is bounded in time: a share that waits for ever is killed and fails.

#include "ProcessRunner.h"
#include "SpecialFiles.h"
#include "TemporaryDirectory.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using HostRun = TestSupport::ProcessOutput;
using TestSupport::TemporaryDirectory;

const std::string kSamples = SAMPLES_DIR;

// The sanitizers reserve terabytes of shadow memory, so a child built with
// them cannot start under an address-space limit at all.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// `ulimit -v 4000000`.
constexpr unsigned long long kAddressSpace = 4'000'000ull * 1024;

TestSupport::ProcessLimits boundedInTime() {
    TestSupport::ProcessLimits limits;
    limits.timeout = std::chrono::seconds(kSanitized ? 60 : 15);
    return limits;
}

TestSupport::ProcessLimits underAddressSpaceLimit() {
    TestSupport::ProcessLimits limits = boundedInTime();
    limits.addressSpaceBytes = kAddressSpace;
    return limits;
}

class ShareHostileInputTest : public ::testing::Test {
protected:
    TemporaryDirectory scratch;
    std::string container = (scratch / "container").string();

    HostRun share(std::vector<std::string> arguments,
                  const TestSupport::ProcessLimits& limits = boundedInTime()) const {
        arguments.insert(arguments.begin(), {"--container", container});
        return TestSupport::runProcess(SHARE_INTAKE_PATH, arguments, {}, {}, limits);
    }
    std::string listing() const {
        return std::filesystem::exists(container) ? TemporaryDirectory::listingOf(container)
                                                  : "(none)";
    }
    std::string sharedVideo() const {
        return TemporaryDirectory::read(container + "/sharedVideo.mp4");
    }
};

} // namespace

// ---- sources that are not regular files ----

namespace {

struct HostileSource {
    const char* name;
    // Makes the source at path.
    void (*make)(const std::filesystem::path& path);
    // How the platform words the failure.
    const char* description;
};

namespace special = TestSupport::specialFiles;

const HostileSource kHostileSources[] = {
    {"Fifo", special::fifo, "The file is not a regular file."},
    {"Device", special::device, "The file is not a regular file."},
    {"Directory", special::directory, "Is a directory"},
    {"SymlinkToFifo", special::linkToFifo, "The file is not a regular file."},
};

void PrintTo(const HostileSource& source, std::ostream* out) {
    *out << source.name;
}

} // namespace

class ShareOfAHostileSource : public ShareHostileInputTest,
                              public ::testing::WithParamInterface<HostileSource> {};

// Each kind of file the share takes, named as that kind, beside a real video:
// the hostile one fails with its saver's line (an image that cannot be
// loaded is simply absent), and the share goes on to its hand-off.
TEST_P(ShareOfAHostileSource, FailsItsLoadOrSaveAndTheShareHandsOff) {
    const struct {
        const char* fileName;
        std::string consoleLine;
    } kinds[] = {
        {"shared.mp4", std::string("Ошибка сохранения видео: ") + GetParam().description + "\n"},
        {"shared.png", ""},
        {"shared.ttf",
         std::string("Ошибка сохранения шрифта (ttf): ") + GetParam().description + "\n"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.fileName);
        std::filesystem::remove_all(container);
        const auto source = scratch / kind.fileName;
        std::filesystem::remove_all(source);
        GetParam().make(source);
        const HostRun run = share({source.string(), kSamples + "/clip.mp4"});
        EXPECT_FALSE(run.timedOut) << "the share waited on the source";
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, kind.consoleLine + "open morvi://test\n");
        EXPECT_EQ(listing(), "sharedVideo.mp4");
        EXPECT_EQ(sharedVideo(), TemporaryDirectory::read(kSamples + "/clip.mp4"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ShareOfAHostileSource, ::testing::ValuesIn(kHostileSources),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- images cut short ----

TEST_F(ShareHostileInputTest, AnImageCutShortOpensTheEditorWithoutTheSheet) {
    const struct {
        const char* sample;
        std::size_t keptBytes;
    } cases[] = {{"beach.png", 1000}, {"mountains.jpg", 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::string whole = TemporaryDirectory::read(kSamples + "/" + c.sample);
        ASSERT_GT(whole.size(), c.keptBytes);
        const auto cut =
            scratch.write(std::string("cut-") + c.sample, whole.substr(0, c.keptBytes));
        const HostRun run = share({cut.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "open morvi://share?action=igtext&count=1\n");
        // The whole image still gets its sheet.
        EXPECT_EQ(share({kSamples + "/" + c.sample}).out, "request open\n");
    }
}

// ---- an address space as tight as a phone's ----

TEST_F(ShareHostileInputTest, TwelveImageObjectsAreAllStoredUnderAnAddressSpaceLimit) {
    if (kSanitized)
        GTEST_SKIP() << "a sanitized child cannot run under an address-space limit";
    const std::string jpeg = kSamples + "/mountains.jpg"; // 160 x 120
    std::vector<std::string> arguments;
    std::set<std::string> names; // in the order listingOf sorts them: 0 1 10 11 2 ...
    for (int i = 0; i < 12; ++i) {
        arguments.push_back("image:" + jpeg);
        names.insert("sharedImage_" + std::to_string(i) + ".png");
    }
    std::string expectedListing;
    for (const auto& name : names)
        expectedListing += (expectedListing.empty() ? "" : " ") + name;

    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::filesystem::remove_all(container);
        const HostRun shared = share(arguments, underAddressSpaceLimit());
        EXPECT_EQ(shared.status, 0) << shared.err;
        EXPECT_EQ(shared.out, "open morvi://share?action=collage&count=12\n");
        EXPECT_EQ(listing(), expectedListing);
    }
}

TEST_F(ShareHostileInputTest, AnImageTooLargeForMemoryIsAbsentAndTheVideoBesideItIsStored) {
    if (kSanitized)
        GTEST_SKIP() << "a sanitized child cannot run under an address-space limit";
    // 4 GB that take no disk: a sparse file.
    const auto huge = scratch / "huge.png";
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 4'000'000'000LL), 0);
        ::close(fd);
    }
    // Endless bytes named as an image.
    const auto zero = scratch / "zero.png";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& image : {huge, zero}) {
        SCOPED_TRACE(image.filename().string());
        std::filesystem::remove_all(container);
        const HostRun run =
            share({image.string(), kSamples + "/clip.mp4"}, underAddressSpaceLimit());
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "open morvi://test\n");
        EXPECT_EQ(listing(), "sharedVideo.mp4") << "no temporary file is left behind";
        EXPECT_EQ(sharedVideo(), TemporaryDirectory::read(kSamples + "/clip.mp4"));
    }
}

// ---- two shares into one container at once ----

TEST_F(ShareHostileInputTest, TwoSharesAtOnceLeaveTheImagesOfOneOfThem) {
    // Files stored byte for byte, each named by its first two bytes, large
    // enough that writing a share's images takes a while; the second share's
    // are twice as large, so that both shares take as long to load theirs and
    // reach their image step together.
    auto image = [&](const std::string& name, std::size_t size) {
        return scratch.write(name + ".jpg", name + std::string(size, '.')).string();
    };
    const std::size_t size = 16 << 20;
    const std::vector<std::string> first = {image("a0", size), image("a1", size), image("a2", size),
                                            image("a3", size)};
    const std::vector<std::string> second = {image("b0", 2 * size), image("b1", 2 * size)};
    const std::string onlyFirst = "a0 a1 a2 a3";
    const std::string onlySecond = "b0 b1";

    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::filesystem::remove_all(container);
        HostRun runs[2];
        std::thread other([&] { runs[1] = share(second); });
        runs[0] = share(first);
        other.join();
        EXPECT_EQ(runs[0].out, "open morvi://share?action=collage&count=4\n");
        EXPECT_EQ(runs[1].out, "open morvi://share?action=collage&count=2\n");
        std::string stored;
        for (int i = 0;
             std::filesystem::exists(container + "/sharedImage_" + std::to_string(i) + ".png"); ++i)
            stored += (i ? " " : "") + TemporaryDirectory::read(container + "/sharedImage_" +
                                                                std::to_string(i) + ".png")
                                           .substr(0, 2);
        EXPECT_TRUE(stored == onlyFirst || stored == onlySecond) << stored;
        EXPECT_EQ(listing().find(".sharedImage"), std::string::npos) << listing();
    }
}
