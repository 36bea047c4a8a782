/*
 * Passes file steps on to the system and returns its raw result, with the reason for a failure
 * left in errno; short counts and interrupted calls are for the caller to handle. A file from
 * openUnnamedTemporary gets its name later through linkUnnamed, while one from makeTemporary has a
 * name from the start.
 */
#include <Foundation/PosixFileSteps.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Foundation {

std::shared_ptr<PosixFileSteps> PosixFileSteps::system() {
    static const auto steps = std::make_shared<PosixFileSteps>();
    return steps;
}

int PosixFileSteps::open(const std::string& path, int flags) {
    return ::open(path.c_str(), flags);
}

// mkostemp writes the chosen name over the trailing XXXXXX, so pathTemplate holds the real path
// afterwards.
int PosixFileSteps::makeTemporary(std::string& pathTemplate, int flags) {
    return ::mkostemp(pathTemplate.data(), flags);
}

int PosixFileSteps::openUnnamedTemporary(const std::string& besidePath, int flags) {
    // The slash is kept, so "/a" gives "/" and not an empty name.
    const auto slash = besidePath.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "." : besidePath.substr(0, slash + 1);
    return ::open(directory.c_str(), flags | O_TMPFILE, 0666);
}

int PosixFileSteps::linkUnnamed(int fd, const std::string& path) {
    // Through /proc, which needs no privilege; AT_EMPTY_PATH on the descriptor
    // itself needs CAP_DAC_READ_SEARCH, so it is only the second choice.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // ENOENT can mean that /proc is not mounted; other errors, such as EEXIST for a taken path,
    // are final.
    if (errno != ENOENT)
        return -1;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
}

ssize_t PosixFileSteps::read(int fd, void* buffer, std::size_t length) {
    return ::read(fd, buffer, length);
}

ssize_t PosixFileSteps::write(int fd, const void* bytes, std::size_t length) {
    return ::write(fd, bytes, length);
}

ssize_t PosixFileSteps::copyRange(int input, int output, std::size_t length) {
    // Null offsets make the kernel use and advance both descriptors' own positions, so repeated
    // calls carry on where the last stopped.
    return ::copy_file_range(input, nullptr, output, nullptr, length, 0);
}

int PosixFileSteps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int PosixFileSteps::remove(const std::string& path) {
    return std::remove(path.c_str());
}

} // namespace Foundation
