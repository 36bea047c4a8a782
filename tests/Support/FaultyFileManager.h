/*
 * Each override first compares its request with the sets of chosen names or contents and, on a
 * match, returns an error without touching the disk; otherwise the call goes on to
 * PosixFileManager. A fault therefore replaces a whole operation and leaves no partial file. The
 * sets, the hook and the error number are filled in by the test, while savers may call the
 * overrides on other threads, so the sets and the hook are read under one mutex.
 */
#pragma once
// The host's file manager with faults on chosen files: writes or removals of
// a name fail with a chosen error, and existence tests are counted. A hook
// may run at the start of every copy, on the copying thread, to hold a saver
// at that point while the test looks at what else happens meanwhile.

#include <Foundation/FileManager.h>
#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace TestSupport {

// Names are compared by last path component, so a fault applies in every directory. Faults add up
// and stay for the life of the object.
class FaultyFileManager final : public Foundation::PosixFileManager {
public:
    static std::shared_ptr<FaultyFileManager> make() {
        return std::make_shared<FaultyFileManager>();
    }

    // Covers both writeData and copies onto the name. One error number serves all failing writes:
    // a later call, here or in failWritesOfContent, changes it for the names already set.
    void failWritesTo(const std::string& fileName, int errorNumber = ENOSPC) {
        std::lock_guard lock(m_faultMutex);
        m_failingWrites.insert(fileName);
        m_writeError = errorNumber;
    }
    // Matches only when the whole content is equal, and only in writeData; a copy of a file with
    // this content is not stopped.
    void failWritesOfContent(const std::string& content, int errorNumber = ENOSPC) {
        std::lock_guard lock(m_faultMutex);
        m_failingContents.insert(content);
        m_writeError = errorNumber;
    }
    // Affects contentsOfURL alone. Copying from a file of this name still works.
    void failReadsOf(const std::string& fileName) {
        std::lock_guard lock(m_faultMutex);
        m_failingReads.insert(fileName);
    }
    void failRemovalOf(const std::string& fileName) {
        std::lock_guard lock(m_faultMutex);
        m_failingRemovals.insert(fileName);
    }
    // Holds one hook; a second call replaces the first, and an empty function turns it off.
    void beforeEachCopy(std::function<void()> hook) {
        std::lock_guard lock(m_faultMutex);
        m_beforeCopy = std::move(hook);
    }
    int existenceTests() const { return m_existenceTests; }
    int containerLookups() const { return m_containerLookups; }

    std::optional<Foundation::URL>
    containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) override {
        ++m_containerLookups;
        return PosixFileManager::containerURLForSecurityApplicationGroupIdentifier(groupIdentifier);
    }
    bool fileExistsAtPath(const std::string& path) override {
        ++m_existenceTests;
        return PosixFileManager::fileExistsAtPath(path);
    }
    // Returns before the real removal, so the file is still there afterwards.
    Foundation::Status removeItemAtURL(const Foundation::URL& url) override {
        if (matches(m_failingRemovals, url))
            return Foundation::NSError::posix(EACCES);
        return PosixFileManager::removeItemAtURL(url);
    }
    Foundation::Result<Foundation::Data> contentsOfURL(const Foundation::URL& url) override {
        if (matches(m_failingReads, url))
            return Foundation::NSError::posix(EIO);
        return PosixFileManager::contentsOfURL(url);
    }
    Foundation::Status writeData(const Foundation::Data& data,
                                 const Foundation::URL& url) override {
        if (matches(m_failingWrites, url) || failsContent(data))
            return Foundation::NSError::posix(m_writeError);
        return PosixFileManager::writeData(data, url);
    }
    Foundation::Status copyItemAtURL(const Foundation::URL& source,
                                     const Foundation::URL& toURL) override {
        // The hook is copied under the lock but run outside it. It may block for long, and if it
        // held the mutex, every other call that looks up a fault would wait with it.
        std::function<void()> hook;
        {
            std::lock_guard lock(m_faultMutex);
            hook = m_beforeCopy;
        }
        if (hook)
            hook();
        // Checked after the hook, so a fault set while the hook holds the copy still takes effect.
        if (matches(m_failingWrites, toURL))
            return Foundation::NSError::posix(m_writeError);
        return PosixFileManager::copyItemAtURL(source, toURL);
    }

private:
    bool matches(const std::set<std::string>& names, const Foundation::URL& url) {
        std::lock_guard lock(m_faultMutex);
        return names.contains(url.lastPathComponent());
    }
    bool failsContent(const Foundation::Data& data) {
        std::lock_guard lock(m_faultMutex);
        // The set holds std::string keys, so each lookup makes a copy of the data.
        return m_failingContents.contains(std::string(data.view()));
    }
    std::mutex m_faultMutex;
    std::set<std::string> m_failingContents;
    std::set<std::string> m_failingWrites;
    std::set<std::string> m_failingRemovals;
    std::set<std::string> m_failingReads;
    std::function<void()> m_beforeCopy;
    int m_writeError = ENOSPC;
    // Atomic because calls may come from several threads at once, and the getters read without the
    // mutex.
    std::atomic<int> m_existenceTests{0};
    std::atomic<int> m_containerLookups{0};
};

} // namespace TestSupport
