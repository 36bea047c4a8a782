#pragma once
// The file services the extensions use. FileManager::defaultManager() returns
// the installed manager (a PosixFileManager unless a host or a test installed
// another with ServiceOverride<FileManager>). Every method may be called from
// any thread; none throws.

#include <Foundation/Data.h>
#include <Foundation/FileLock.h>
#include <Foundation/PosixFileSteps.h>
#include <Foundation/Result.h>
#include <Foundation/ServiceOverride.h>
#include <Foundation/URL.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Foundation {

class FileManager {
public:
    virtual ~FileManager() = default;

    static std::shared_ptr<FileManager> defaultManager();
    static ServiceSlot<FileManager>& serviceSlot();

    // The directory shared by the processes of an app group, or none when
    // this process has no container for the group.
    virtual std::optional<URL>
    containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) = 0;
    virtual bool fileExistsAtPath(const std::string& path) = 0;
    virtual Status removeItemAtURL(const URL& url) = 0;

    // Reads a whole file.
    virtual Result<Data> contentsOfURL(const URL& url) = 0;
    // Creates or replaces the file at url with data. The new content appears
    // at once and whole: readers see either the old file or the new one.
    virtual Status writeData(const Data& data, const URL& url) = 0;
    // Copies the file at source to toURL, replacing what is there in one step
    // (the platform's copyItemAtURL:toURL: refuses an existing destination;
    // a caller here stores over its earlier file, so this one replaces it).
    // The copy goes in pieces, so memory stays flat whatever the size, and as
    // writeData does, whole or not at all: a source that cannot be read or a
    // failed write leave toURL as it was.
    virtual Status copyItemAtURL(const URL& source, const URL& toURL) = 0;

    // Waits for, then holds, an exclusive lock on the file or directory at
    // url, shared with every process that locks the same item this way; the
    // lock adds no file. Fails when the item cannot be opened.
    [[nodiscard]] virtual Result<FileLock> lockItemAtURL(const URL& url) = 0;
};

// The file manager of the host OS, with a table of app-group containers that
// the host fills in. Its system calls go through steps (the OS's own unless a
// test passes steps that fail on purpose).
class PosixFileManager : public FileManager {
public:
    explicit PosixFileManager(std::shared_ptr<PosixFileSteps> steps = PosixFileSteps::system());
    static std::shared_ptr<PosixFileManager>
    make(std::shared_ptr<PosixFileSteps> steps = PosixFileSteps::system()) {
        return std::make_shared<PosixFileManager>(std::move(steps));
    }

    // A container directory for a group; it is created when missing. Without
    // an entry the process has no container for that group.
    void setContainerURL(const std::string& groupIdentifier, std::optional<URL> directory);

    std::optional<URL>
    containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) override;
    bool fileExistsAtPath(const std::string& path) override;
    Status removeItemAtURL(const URL& url) override;
    Result<Data> contentsOfURL(const URL& url) override;
    Status writeData(const Data& data, const URL& url) override;
    Status copyItemAtURL(const URL& source, const URL& toURL) override;
    Result<FileLock> lockItemAtURL(const URL& url) override;

private:
    const std::shared_ptr<PosixFileSteps> m_steps;
    std::mutex m_mutex;
    std::map<std::string, URL> m_containers;
};

} // namespace Foundation
