#include <Foundation/PosixFileSteps.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Foundation {

std::shared_ptr<PosixFileSteps> PosixFileSteps::system() {
    static const auto steps = std::make_shared<PosixFileSteps>();
    return steps;
}

int PosixFileSteps::open(const std::string& path, int flags) { return ::open(path.c_str(), flags); }

int PosixFileSteps::makeTemporary(std::string& pathTemplate, int flags) {
    return ::mkostemp(pathTemplate.data(), flags);
}

ssize_t PosixFileSteps::read(int fd, void* buffer, std::size_t length) { return ::read(fd, buffer, length); }

ssize_t PosixFileSteps::write(int fd, const void* bytes, std::size_t length) {
    return ::write(fd, bytes, length);
}

ssize_t PosixFileSteps::copyRange(int input, int output, std::size_t length) {
    return ::copy_file_range(input, nullptr, output, nullptr, length, 0);
}

int PosixFileSteps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int PosixFileSteps::remove(const std::string& path) { return std::remove(path.c_str()); }

} // namespace Foundation
