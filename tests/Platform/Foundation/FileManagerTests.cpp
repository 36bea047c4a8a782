/*
 * Exercises PosixFileManager on real files in a temporary directory that belongs to the test's
 * fixture. Much of it concerns replacement: after a write or copy the destination holds the old
 * content or one complete new one, and dir.listing(), the names joined by spaces, shows that
 * nothing else was left behind. Objects derived from PosixFileSteps are handed to make to stage a
 * failure or to look at the directory in the middle of a write. Sources such as FIFOs run under a
 * time limit, because opening one can block until a writer appears.
 */
#include "LockProbe.h"
#include "SpecialFiles.h"
#include "TemporaryDirectory.h"

#include <Foundation/FileManager.h>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Foundation::Data;
using Foundation::PosixFileManager;
using Foundation::URL;
using TestSupport::lockIsFree;
using TestSupport::TemporaryDirectory;

// GoogleTest builds a new fixture for every test, so each starts with its own directory and
// manager. Tests use at for URLs given to the manager, and dir / name for checks that go around
// it.
class PosixFileManagerTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    std::shared_ptr<PosixFileManager> files = PosixFileManager::make();
    URL at(const std::string& name) const { return URL::fileURLWithPath((dir / name).string()); }
};

TEST_F(PosixFileManagerTest, ContainerIsAbsentUntilTheHostNamesOneAndIsCreatedOnUse) {
    EXPECT_FALSE(files->containerURLForSecurityApplicationGroupIdentifier("group.x"));
    // Neither deep nor container exists yet. Looking the container up is what creates both levels.
    files->setContainerURL("group.x", at("deep/container"));
    const auto container = files->containerURLForSecurityApplicationGroupIdentifier("group.x");
    ASSERT_TRUE(container);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep/container"));
    files->setContainerURL("group.x", std::nullopt);
    EXPECT_FALSE(files->containerURLForSecurityApplicationGroupIdentifier("group.x"));
}

TEST_F(PosixFileManagerTest, WriteCreatesThenReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(files->writeData(Data::fromString("first"), at("f.png")).ok());
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave "2ndst".
    ASSERT_TRUE(files->writeData(Data::fromString("2nd"), at("f.png")).ok());
    EXPECT_EQ(TemporaryDirectory::read(dir / "f.png"), "2nd");
    EXPECT_EQ(dir.listing(), "f.png");
    const auto read = files->contentsOfURL(at("f.png"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), Data::fromString("2nd"));
}

TEST_F(PosixFileManagerTest, FailuresCarryTheCLibraryText) {
    const auto missing = files->contentsOfURL(at("nope"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().localizedDescription, "No such file or directory");
    EXPECT_EQ(missing.error().domain, Foundation::NSPOSIXErrorDomain);

    // Missing parent directories are not created by a write, unlike those of a container.
    const auto writeIntoMissingDir = files->writeData(Data::fromString("x"), at("no/such/f"));
    ASSERT_FALSE(writeIntoMissingDir.ok());
    EXPECT_EQ(writeIntoMissingDir.error().localizedDescription, "No such file or directory");

    const auto removeMissing = files->removeItemAtURL(at("nope"));
    ASSERT_FALSE(removeMissing.ok());
    EXPECT_EQ(removeMissing.error().code, ENOENT);
}

TEST_F(PosixFileManagerTest, CopyReplacesContentByteForByte) {
    // Three mebibytes, so that the copy is unlikely to be done in one small piece. The pattern
    // repeats every 251 bytes, which divides no power of two, so a block lost, doubled or swapped
    // at a usual buffer size changes the content.
    std::string content(3 << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 131 % 251);
    dir.write("source.mov", content);
    dir.write("sharedVideo.mp4", "old");
    ASSERT_TRUE(files->copyItemAtURL(at("source.mov"), at("sharedVideo.mp4")).ok());
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), content);
    EXPECT_EQ(dir.listing(), "sharedVideo.mp4 source.mov");
}

TEST_F(PosixFileManagerTest, CopyFromAnUnreadableSourceLeavesTheDestination) {
    dir.write("sharedVideo.mp4", "old");
    std::filesystem::create_directory(dir / "a-directory");
    // The two sources fail at different points: a missing file cannot be opened, while POSIX lets
    // a directory be opened for reading and refuses only the read. Neither may touch the old
    // destination.
    for (const char* source : {"missing.mov", "a-directory"}) {
        const auto error = files->copyItemAtURL(at(source), at("sharedVideo.mp4"));
        EXPECT_FALSE(error.ok()) << source;
        EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), "old") << source;
    }
    EXPECT_EQ(dir.listing(), "a-directory sharedVideo.mp4");
}

TEST_F(PosixFileManagerTest, OverlappingCopiesOfOneNameLeaveOneCompleteSource) {
    // The sources differ in letter and in length, so a mixture, or the shorter one with the tail
    // of the longer behind it, equals neither.
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 19, 'b');
    dir.write("a.mov", a);
    dir.write("b.mov", b);
    std::vector<std::thread> threads;
    // Odd threads copy a.mov and even ones b.mov, four of each, all to the same name.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Racing copies may each win or lose; what counts is the file they leave.
            (void)files->copyItemAtURL(at(i % 2 ? "a.mov" : "b.mov"), at("sharedVideo.mp4"));
        });
    for (auto& thread : threads)
        thread.join();
    const std::string result = TemporaryDirectory::read(dir / "sharedVideo.mp4");
    EXPECT_TRUE(result == a || result == b);
    // Shows that the copies which lost the race also cleared away their temporary files.
    EXPECT_EQ(dir.listing(), "a.mov b.mov sharedVideo.mp4");
}

TEST_F(PosixFileManagerTest, DataReadsAndWritesThroughTheDefaultManager) {
    struct CountingManager : PosixFileManager {
        int reads = 0;
        Foundation::Result<Data> contentsOfURL(const URL& url) override {
            ++reads;
            return PosixFileManager::contentsOfURL(url);
        }
    };
    auto counting = std::make_shared<CountingManager>();
    // A named object, since a temporary would be destroyed at the end of this statement, before
    // the reads and writes below.
    const Foundation::ServiceOverride<Foundation::FileManager> installed(counting);
    ASSERT_TRUE(Data::fromString("abc").writeToURL(at("x")).ok());
    EXPECT_TRUE(Data::dataWithContentsOfURL(at("x")).ok());
    // Data reached the installed manager for its read, and the write before it did not go through
    // contentsOfURL.
    EXPECT_EQ(counting->reads, 1);
}

// ---- sources that are not regular files ----

namespace {

struct SourceKind {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Makes the source at path (a FIFO, a device, a directory, a link to a FIFO).
    void (*make)(const std::filesystem::path& path);
    // Whether opening the source for writing would let a blocked reader go.
    bool fifo;
};

namespace special = TestSupport::specialFiles;

const SourceKind kSourceKinds[] = {
    {"Fifo", special::fifo, true},
    {"Device", special::device, false},
    {"Directory", special::directory, false},
    {"SymlinkToFifo", special::linkToFifo, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SourceKind. Without it, failures would show the parameter as raw bytes.
void PrintTo(const SourceKind& kind, std::ostream* out) {
    *out << kind.name;
}

} // namespace

class NotARegularFileTest : public PosixFileManagerTest,
                            public ::testing::WithParamInterface<SourceKind> {
protected:
    // Runs call on a thread of its own and waits a few seconds for it. A call
    // still blocked on a FIFO by then is let go by opening the FIFO for
    // writing (and closing it at once, an end of file), and the test fails.
    template <class Call> auto bounded(const std::filesystem::path& source, Call call) {
        // The async policy guarantees a thread; a deferred call would not start until get. The
        // future's destructor waits for that thread, so a blocked call has to be released and
        // cannot simply be abandoned.
        auto pending = std::async(std::launch::async, call);
        if (pending.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "the call waited on the source";
            // Repeated because a non-blocking open for writing fails while no reader has the FIFO
            // open, and because the call may open the source more than once. For the other kinds
            // the loop only goes on waiting.
            while (pending.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout)
                if (GetParam().fifo)
                    if (const int writer = ::open(source.c_str(), O_WRONLY | O_NONBLOCK);
                        writer >= 0)
                        ::close(writer);
        }
        return pending.get();
    }
};

TEST_P(NotARegularFileTest, ReadingItFailsAtOnce) {
    const auto source = dir / "shared.png";
    GetParam().make(source);
    // The return type is spelled out because the two returns have different types. The data itself
    // is dropped, as only the outcome matters here.
    const Foundation::Status error = bounded(source, [&]() -> Foundation::Status {
        auto read = files->contentsOfURL(at("shared.png"));
        if (read.ok())
            return Foundation::Status::success();
        return read.error();
    });
    ASSERT_FALSE(error.ok()) << "the read succeeded";
    // The kind is recognised by its function pointer. A directory gives the system's own error
    // code, while the FIFO, the device and the link to a FIFO share the manager's text.
    if (GetParam().make == special::directory)
        EXPECT_EQ(error.error().code, EISDIR);
    else
        EXPECT_EQ(error.error().localizedDescription, "The file is not a regular file.");
}

TEST_P(NotARegularFileTest, CopyingItFailsAtOnceAndLeavesTheDestination) {
    const auto source = dir / "shared.mp4";
    GetParam().make(source);
    dir.write("sharedVideo.mp4", "old");
    // Taken after both files are in place, so any later difference is something the failed copy
    // added or removed.
    const auto before = dir.listing();
    const auto error = bounded(
        source, [&] { return files->copyItemAtURL(at("shared.mp4"), at("sharedVideo.mp4")); });
    EXPECT_FALSE(error.ok());
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), "old");
    EXPECT_EQ(dir.listing(), before);
}

INSTANTIATE_TEST_SUITE_P(Sources, NotARegularFileTest, ::testing::ValuesIn(kSourceKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PosixFileManagerTest, ALinkToARegularFileIsStillFollowed) {
    dir.write("real.mov", "movie");
    // The counterpart of the SymlinkToFifo source: a link is judged by what it points to and is
    // not refused for being a link.
    std::filesystem::create_symlink(dir / "real.mov", dir / "link.mov");
    const auto read = files->contentsOfURL(at("link.mov"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), Data::fromString("movie"));
    ASSERT_TRUE(files->copyItemAtURL(at("link.mov"), at("sharedVideo.mp4")).ok());
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), "movie");
}

// ---- memory, temporaries, locks ----

namespace {

// Steps whose reads find no memory left after the first piece of a file: the
// allocation that fails while a large file is read whole.
class OutOfMemorySteps final : public Foundation::PosixFileSteps {
public:
    ssize_t read(int fd, void* buffer, std::size_t length) override {
        // The counter is compared before it goes up, so the first call reads normally and the
        // second and later ones throw.
        if (m_reads++ > 0)
            throw std::bad_alloc();
        return PosixFileSteps::read(fd, buffer, length);
    }

private:
    std::atomic<int> m_reads{0};
};

// Steps that look at the destination's directory each time bytes go into
// the temporary file, as a process killed at that moment would leave it.
class ListingSteps final : public Foundation::PosixFileSteps {
public:
    explicit ListingSteps(std::filesystem::path directory, bool unnamedTemporaries = true)
        : m_directory(std::move(directory)), m_unnamed(unnamedTemporaries) {}
    // With m_unnamed false this fails the way open does on a file system without unnamed temporary
    // files. It sets errno itself, because no system call is made that would, and the manager then
    // falls back to a named file.
    int openUnnamedTemporary(const std::string& besidePath, int flags) override {
        if (!m_unnamed) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return PosixFileSteps::openUnnamedTemporary(besidePath, flags);
    }
    // Both write and copyRange are watched, so the look happens whichever of them carries the
    // bytes, and it happens before they are passed on.
    ssize_t write(int fd, const void* bytes, std::size_t length) override {
        look();
        return PosixFileSteps::write(fd, bytes, length);
    }
    ssize_t copyRange(int input, int output, std::size_t length) override {
        look();
        return PosixFileSteps::copyRange(input, output, length);
    }
    // Returns a copy made under the lock, so the caller never reads the set while look adds to it.
    std::set<std::string> seenMidWrite() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    // Lists the directory before taking the lock, which then guards only the set. Equal listings
    // fall together, so the size of the set counts the different states seen.
    void look() {
        const std::string listing = TemporaryDirectory::listingOf(m_directory);
        std::lock_guard lock(m_mutex);
        m_seen.insert(listing);
    }
    const std::filesystem::path m_directory;
    const bool m_unnamed;
    mutable std::mutex m_mutex;
    std::set<std::string> m_seen;
};

} // namespace

TEST_F(PosixFileManagerTest, AFileTooLargeForMemoryIsAFailedRead) {
    // The file need not take two reads for its content: even if the first returned all 131072
    // bytes, the read that looks for the end of the file would throw.
    dir.write("huge.png", std::string(1 << 17, 'x'));
    const auto manager = PosixFileManager::make(std::make_shared<OutOfMemorySteps>());
    // An optional lets the result be created inside EXPECT_NO_THROW and still be there for the
    // checks after it.
    std::optional<Foundation::Result<Data>> read;
    EXPECT_NO_THROW(read.emplace(manager->contentsOfURL(at("huge.png"))));
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->ok());
    // The bad_alloc thrown by the steps must arrive as an ordinary error result and not leave
    // contentsOfURL as an exception.
    EXPECT_EQ(read->error().code, ENOMEM);
}

TEST_F(PosixFileManagerTest, NoTemporaryFileIsVisibleWhileTheContentIsWritten) {
    dir.write("source.mov", std::string(3 << 20, 'v'));
    dir.write("sharedVideo.mp4", "old");
    const auto steps = std::make_shared<ListingSteps>(dir.path());
    const auto manager = PosixFileManager::make(steps);
    ASSERT_TRUE(manager->copyItemAtURL(at("source.mov"), at("sharedVideo.mp4")).ok());
    ASSERT_TRUE(manager->writeData(Data::fromString("png"), at("sharedImage_0.png")).ok());
    // One listing covers both operations. While the image was being written its name was still
    // absent, and during the copy the old sharedVideo.mp4 stood in its place.
    EXPECT_EQ(steps->seenMidWrite(), std::set<std::string>{"sharedVideo.mp4 source.mov"});
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), std::string(3 << 20, 'v'));
    EXPECT_EQ(dir.listing(), "sharedImage_0.png sharedVideo.mp4 source.mov");
}

TEST_F(PosixFileManagerTest, WithoutUnnamedFilesAHiddenTemporaryServesAndGoes) {
    dir.write("source.mov", "movie");
    // Passing false refuses unnamed temporaries and so forces the fallback to a named one.
    const auto steps = std::make_shared<ListingSteps>(dir.path(), false);
    const auto manager = PosixFileManager::make(steps);
    ASSERT_TRUE(manager->copyItemAtURL(at("source.mov"), at("sharedVideo.mp4")).ok());
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), "movie");
    EXPECT_EQ(dir.listing(), "sharedVideo.mp4 source.mov");
    // The fallback shows its hidden file while it writes, and nothing after.
    ASSERT_EQ(steps->seenMidWrite().size(), 1u);
    // The set is a temporary that lives to the end of this expression, so its iterator is still
    // valid. The hidden name comes first in the listing.
    EXPECT_TRUE(steps->seenMidWrite().begin()->starts_with(".sharedVideo.mp4."));
}

TEST_F(PosixFileManagerTest, StoredFilesAreReadableByOtherProcessesOfTheGroup) {
    // The mask belongs to the whole process, so it is set to a known value here and the old one is
    // put back after the write. A mode of 0666 under mask 022 gives the 0644 expected below; the
    // 0600 usual for private temporary files would shut other users out.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(files->writeData(Data::fromString("png"), at("sharedImage_0.png")).ok());
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "sharedImage_0.png").c_str(), &info), 0);
    // The mask 0777 drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(PosixFileManagerTest, ALockOnTheContainerExcludesOthersUntilItGoesAndAddsNoFile) {
    dir.write("sharedImage_0.png", "a0");
    {
        auto lock = files->lockItemAtURL(URL::fileURLWithPath(dir.path().string()));
        ASSERT_TRUE(lock.ok());
        EXPECT_TRUE(lock.value().held());
        // Asks from outside the FileLock object, so it tests the lock itself and not just what
        // held() says.
        EXPECT_FALSE(lockIsFree(dir.path()));
        EXPECT_EQ(dir.listing(), "sharedImage_0.png");
        // Moving hands the lock on without a gap: it is still taken below, and goes only when
        // moved is destroyed at the end of the block.
        const Foundation::FileLock moved = std::move(lock).value();
        EXPECT_FALSE(lockIsFree(dir.path()));
    }
    EXPECT_TRUE(lockIsFree(dir.path()));
    // Locking a path that does not exist fails.
    EXPECT_FALSE(files->lockItemAtURL(at("missing")).ok());
}

// A FIFO or a device is refused at once, without waiting for a writer; a file
// is locked as a directory is.
TEST_F(PosixFileManagerTest, OnlyAFileOrADirectoryIsLocked) {
    dir.write("sharedImage_0.png", "a0");
    // The result is a temporary, so this lock is gone again at the end of the statement.
    EXPECT_TRUE(files->lockItemAtURL(at("sharedImage_0.png")).ok());
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path& path);
    } refused[] = {{"pipe", special::fifo}, {"null", special::device}};
    for (const auto& item : refused) {
        item.make(dir / item.name);
        // Called directly and not through bounded, so a lock that waited for a FIFO's writer would
        // hang the test here.
        const auto lock = files->lockItemAtURL(at(item.name));
        ASSERT_FALSE(lock.ok()) << item.name;
        EXPECT_EQ(lock.error().localizedDescription, "The file is not a regular file.")
            << item.name;
    }
}
