#include <Foundation/FileManager.h>

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

using Foundation::Data;
using Foundation::PosixFileManager;
using Foundation::URL;
using TestSupport::TemporaryDirectory;

class PosixFileManagerTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    std::shared_ptr<PosixFileManager> files = PosixFileManager::make();
    URL at(const std::string& name) const { return URL::fileURLWithPath((dir / name).string()); }
};

TEST_F(PosixFileManagerTest, ContainerIsAbsentUntilTheHostNamesOneAndIsCreatedOnUse) {
    EXPECT_FALSE(files->containerURLForSecurityApplicationGroupIdentifier("group.x"));
    files->setContainerURL("group.x", at("deep/container"));
    const auto container = files->containerURLForSecurityApplicationGroupIdentifier("group.x");
    ASSERT_TRUE(container);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep/container"));
    files->setContainerURL("group.x", std::nullopt);
    EXPECT_FALSE(files->containerURLForSecurityApplicationGroupIdentifier("group.x"));
}

TEST_F(PosixFileManagerTest, WriteCreatesThenReplacesAndLeavesNoTemporaryFile) {
    ASSERT_FALSE(files->writeData(Data::fromString("first"), at("f.png")));
    ASSERT_FALSE(files->writeData(Data::fromString("2nd"), at("f.png")));
    EXPECT_EQ(TemporaryDirectory::read(dir / "f.png"), "2nd");
    EXPECT_EQ(dir.listing(), "f.png");
    const auto read = files->contentsOfURL(at("f.png"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), Data::fromString("2nd"));
}

TEST_F(PosixFileManagerTest, FailuresCarryTheCLibraryText) {
    const auto missing = files->contentsOfURL(at("nope"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().localizedDescription, "No such file or directory");
    EXPECT_EQ(missing.error().domain, Foundation::NSPOSIXErrorDomain);

    const auto writeIntoMissingDir = files->writeData(Data::fromString("x"), at("no/such/f"));
    ASSERT_TRUE(writeIntoMissingDir);
    EXPECT_EQ(writeIntoMissingDir->localizedDescription, "No such file or directory");

    const auto removeMissing = files->removeItemAtURL(at("nope"));
    ASSERT_TRUE(removeMissing);
    EXPECT_EQ(removeMissing->code, ENOENT);
}

TEST_F(PosixFileManagerTest, CopyReplacesContentByteForByte) {
    std::string content(3 << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 131 % 251);
    dir.write("source.mov", content);
    dir.write("sharedVideo.mp4", "old");
    ASSERT_FALSE(files->replaceItemAtURLWithCopyOfItemAtURL(at("sharedVideo.mp4"), at("source.mov")));
    EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), content);
    EXPECT_EQ(dir.listing(), "sharedVideo.mp4 source.mov");
}

TEST_F(PosixFileManagerTest, CopyFromAnUnreadableSourceLeavesTheDestination) {
    dir.write("sharedVideo.mp4", "old");
    std::filesystem::create_directory(dir / "a-directory");
    for (const char* source : {"missing.mov", "a-directory"}) {
        const auto error =
            files->replaceItemAtURLWithCopyOfItemAtURL(at("sharedVideo.mp4"), at(source));
        EXPECT_TRUE(error) << source;
        EXPECT_EQ(TemporaryDirectory::read(dir / "sharedVideo.mp4"), "old") << source;
    }
    EXPECT_EQ(dir.listing(), "a-directory sharedVideo.mp4");
}

TEST_F(PosixFileManagerTest, OverlappingCopiesOfOneNameLeaveOneCompleteSource) {
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 19, 'b');
    dir.write("a.mov", a);
    dir.write("b.mov", b);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            files->replaceItemAtURLWithCopyOfItemAtURL(at("sharedVideo.mp4"),
                                                       at(i % 2 ? "a.mov" : "b.mov"));
        });
    for (auto& thread : threads)
        thread.join();
    const std::string result = TemporaryDirectory::read(dir / "sharedVideo.mp4");
    EXPECT_TRUE(result == a || result == b);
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
    const Foundation::ServiceOverride<Foundation::FileManager> installed(counting);
    ASSERT_FALSE(Data::fromString("abc").writeToURL(at("x")));
    EXPECT_TRUE(Data::dataWithContentsOfURL(at("x")));
    EXPECT_EQ(counting->reads, 1);
}
