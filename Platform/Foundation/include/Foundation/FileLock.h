#pragma once
// An exclusive advisory lock on a file or directory (flock), held from the
// moment FileManager::lockItemAtURL returns it until it is destroyed or
// moved from. Other holders of a lock on the same item, in this process or
// another, wait meanwhile; nothing is written to the item, and the system
// lets go of the lock when its process ends, however it ends.

namespace Foundation {

class FileLock {
public:
    FileLock() = default;
    // Takes over fd, which holds the lock.
    explicit FileLock(int fd) : m_fd(fd) {}
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace Foundation
