#include <Foundation/FileLock.h>
#include <unistd.h>
#include <utility>

namespace Foundation {

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

// Closing the last descriptor of the open file releases its flock.
FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace Foundation
