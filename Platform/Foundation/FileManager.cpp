/*
 * Carries out file operations on POSIX calls and keeps a table of container directories by group
 * identifier. Reads, writes, copies and removals go through the shared m_steps object, while the
 * existence check and the lock call the system directly. Writing and copying both hand
 * replaceAtomically a callback that fills the descriptor it is given. The mutex guards the
 * container table alone.
 */
#include "PosixFile.h"

#include <Foundation/FileManager.h>
#include <cerrno>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Foundation {

ServiceSlot<FileManager>& FileManager::serviceSlot() {
    static ServiceSlot<FileManager> slot([] { return PosixFileManager::make(); });
    return slot;
}

std::shared_ptr<FileManager> FileManager::defaultManager() {
    return serviceSlot().current();
}

void PosixFileManager::setContainerURL(const std::string& groupIdentifier,
                                       std::optional<URL> directory) {
    std::lock_guard lock(m_mutex);
    // An empty directory removes the group's entry; a second call for the same group replaces the
    // first.
    if (directory)
        m_containers.insert_or_assign(groupIdentifier, *directory);
    else
        m_containers.erase(groupIdentifier);
}

std::optional<URL> PosixFileManager::containerURLForSecurityApplicationGroupIdentifier(
    const std::string& groupIdentifier) {
    std::optional<URL> directory;
    {
        // The lock ends with this block, so the slow directory creation below does not hold up
        // other users of the table.
        std::lock_guard lock(m_mutex);
        const auto found = m_containers.find(groupIdentifier);
        if (found == m_containers.end())
            return std::nullopt;
        // Copied out because another thread may change or erase the entry once the mutex is
        // released.
        directory = found->second;
    }
    // The OS makes the container on first use; so do we.
    std::error_code ignored;
    // A failure here does not reach the caller, who still gets the URL and meets the error on
    // using the directory.
    std::filesystem::create_directories(directory->path(), ignored);
    return directory;
}

bool PosixFileManager::fileExistsAtPath(const std::string& path) {
    // stat follows symbolic links, so a link whose target is gone counts as absent.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

PosixFileManager::PosixFileManager(std::shared_ptr<PosixFileSteps> steps)
    : m_steps(std::move(steps)) {}

Status PosixFileManager::removeItemAtURL(const URL& url) {
    if (m_steps->remove(url.path()) != 0)
        return NSError::posix(errno);
    return Status::success();
}

Result<Data> PosixFileManager::contentsOfURL(const URL& url) {
    if (!url.isFileURL())
        return NSError{NSCocoaErrorDomain, 262, "The URL is not a file URL."};
    return posixfile::readWholeFile(*m_steps, url.path());
}

Status PosixFileManager::writeData(const Data& data, const URL& url) {
    return posixfile::replaceAtomically(*m_steps, url.path(), [&](int fd) {
        return posixfile::writeAll(*m_steps, fd, data.bytes(), data.length());
    });
}

Status PosixFileManager::copyItemAtURL(const URL& source, const URL& toURL) {
    if (!source.isFileURL())
        return NSError{NSCocoaErrorDomain, 262, "The URL is not a file URL."};
    // Opened before the replacement starts, so an unreadable source returns its error with the
    // destination untouched.
    auto input = posixfile::FileDescriptor::openForReading(*m_steps, source.path());
    if (!input.ok())
        return input.error();
    return posixfile::replaceAtomically(*m_steps, toURL.path(), [&](int fd) {
        return posixfile::copyAll(*m_steps, input.value().get(), fd);
    });
}

Result<FileLock> PosixFileManager::lockItemAtURL(const URL& url) {
    if (!url.isFileURL())
        return NSError{NSCocoaErrorDomain, 262, "The URL is not a file URL."};
    // A read-only open takes a directory as well as a file; flock locks the open
    // file description, so two locks of one item in this process exclude
    // each other as two processes' do.
    struct stat info {};
    auto item = posixfile::FileDescriptor::openWithoutWaiting(*m_steps, url.path(), info);
    if (!item.ok())
        return item.error();
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return posixfile::notARegularFile();
    // flock blocks until the lock is free; a signal can interrupt the wait with EINTR, which is no
    // failure, so the call is repeated.
    while (::flock(item.value().get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return NSError::posix(errno);
    // Ownership of the descriptor passes to the FileLock, whose destructor closes it and so ends
    // the lock.
    return FileLock(std::move(item).value().release());
}

} // namespace Foundation
