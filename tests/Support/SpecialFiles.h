#pragma once
// Things at a path that are not regular files, for tests of readers that must
// refuse them at once instead of waiting on them or reading them for ever.

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace TestSupport::specialFiles {

// A FIFO with no writer: opening or reading it waits.
inline void fifo(const std::filesystem::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}
// A character device, through a link to /dev/null.
inline void device(const std::filesystem::path& path) {
    std::filesystem::create_symlink("/dev/null", path);
}
inline void directory(const std::filesystem::path& path) {
    std::filesystem::create_directory(path);
}
// A symbolic link to a FIFO made beside it.
inline void linkToFifo(const std::filesystem::path& path) {
    fifo(path.string() + ".target");
    std::filesystem::create_symlink(path.string() + ".target", path);
}

} // namespace TestSupport::specialFiles
