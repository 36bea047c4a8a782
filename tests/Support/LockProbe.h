#pragma once
// Whether another open of path could take an exclusive flock on it now,
// without waiting: how a test sees, from outside, that a lock is held.

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace TestSupport {

inline bool lockIsFree(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

} // namespace TestSupport
