// Replays a fuzz target's seed corpus and its saved crashes through the
// target's LLVMFuzzerTestOneInput, the way libFuzzer would run one input.
// The target stops the program on a broken invariant, and the sanitizer
// builds catch memory errors; a corpus that went missing fails here instead
// of passing silently.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The regular files of a folder, in name order so that a failure is found
// again at the same file.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t replay(const std::filesystem::path& folder) {
    const auto files = filesIn(folder);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
    return files.size();
}

} // namespace

TEST(MORVI_FUZZ_SUITE, corpus) {
    EXPECT_GE(replay(std::filesystem::path(MORVI_FUZZ_TARGET_DIR) / "corpus"), 3u);
}

TEST(MORVI_FUZZ_SUITE, crashes) {
    replay(std::filesystem::path(MORVI_FUZZ_TARGET_DIR) / "crashes");
}
