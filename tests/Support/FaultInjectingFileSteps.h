#pragma once
// System calls that fail where a test says: reads of a file, writes to a file
// after some bytes (so that the temporary file beside it holds part of the
// content when the write fails), renames onto a name, removals, or a disk
// that fills after a number of bytes in all. Files are named by their last
// path component; a temporary file ".NAME.XXXXXX", or an unnamed one made to
// replace NAME, counts as NAME. Give it to
// PosixFileManager::make. Safe to use from many threads.

#include <Foundation/PosixFileSteps.h>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace TestSupport {

class FaultInjectingFileSteps final : public Foundation::PosixFileSteps {
public:
    static std::shared_ptr<FaultInjectingFileSteps> make() {
        return std::make_shared<FaultInjectingFileSteps>();
    }

    void failReadsOf(const std::string& name, std::size_t afterBytes = 0, int errorNumber = EIO) {
        std::lock_guard lock(m_mutex);
        m_readFaults[name] = {afterBytes, errorNumber};
    }
    // times: how many writes of the name fail before the name writes again (0: all).
    void failWritesTo(const std::string& name, std::size_t afterBytes = 0, int errorNumber = ENOSPC,
                      int times = 0) {
        std::lock_guard lock(m_mutex);
        m_writeFaults[name] = {afterBytes, errorNumber, times};
    }
    // Every write fails with ENOSPC once this many bytes have been written in all.
    void fillDiskAfter(std::size_t bytes) {
        std::lock_guard lock(m_mutex);
        m_diskSpace = bytes;
    }
    void failRenamesTo(const std::string& name, int errorNumber = EACCES) {
        std::lock_guard lock(m_mutex);
        m_renameFaults[name] = errorNumber;
    }
    void failRemovalsOf(const std::string& name, int errorNumber = EACCES) {
        std::lock_guard lock(m_mutex);
        m_removalFaults[name] = errorNumber;
    }
    // The most bytes a file held when a write to it was failed: proof that the
    // fault struck part-way rather than before anything was written.
    std::size_t largestPartialFile() const {
        std::lock_guard lock(m_mutex);
        return m_largestPartialFile;
    }
    int injectedFaults() const {
        std::lock_guard lock(m_mutex);
        return m_injected;
    }

    // The name a path counts as.
    static std::string targetName(const std::string& path) {
        std::string name = path.substr(path.rfind('/') + 1);
        if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.')
            name = name.substr(1, name.size() - 8);
        return name;
    }

    int open(const std::string& path, int flags) override {
        const int fd = PosixFileSteps::open(path, flags);
        remember(fd, path);
        return fd;
    }
    int makeTemporary(std::string& pathTemplate, int flags) override {
        const int fd = PosixFileSteps::makeTemporary(pathTemplate, flags);
        remember(fd, pathTemplate);
        return fd;
    }
    // An unnamed temporary file counts as the file it is to replace.
    int openUnnamedTemporary(const std::string& besidePath, int flags) override {
        const int fd = PosixFileSteps::openUnnamedTemporary(besidePath, flags);
        remember(fd, besidePath);
        return fd;
    }
    ssize_t read(int fd, void* buffer, std::size_t length) override {
        std::size_t allowed = length;
        if (const auto fault = budget(m_readFaults, fd, allowed))
            return failRead(*fault);
        const ssize_t got = PosixFileSteps::read(fd, buffer, allowed);
        charge(m_readFaults, fd, got);
        return got;
    }
    ssize_t write(int fd, const void* bytes, std::size_t length) override {
        std::size_t allowed = length;
        if (const auto fault = writeBudget(fd, allowed))
            return failWrite(fd, *fault);
        const ssize_t written = PosixFileSteps::write(fd, bytes, allowed);
        chargeWrite(fd, written);
        return written;
    }
    ssize_t copyRange(int input, int output, std::size_t length) override {
        std::size_t allowed = length;
        if (const auto fault = budget(m_readFaults, input, allowed))
            return failRead(*fault);
        if (const auto fault = writeBudget(output, allowed))
            return failWrite(output, *fault);
        const ssize_t copied = PosixFileSteps::copyRange(input, output, allowed);
        charge(m_readFaults, input, copied);
        chargeWrite(output, copied);
        return copied;
    }
    int rename(const std::string& from, const std::string& to) override {
        if (const auto fault = lookUp(m_renameFaults, targetName(to)))
            return fail(*fault);
        return PosixFileSteps::rename(from, to);
    }
    int remove(const std::string& path) override {
        // Only the file itself: the clean-up of a temporary file is not a removal of NAME.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (const auto fault = lookUp(m_removalFaults, name))
            return fail(*fault);
        return PosixFileSteps::remove(path);
    }

private:
    struct Fault {
        std::size_t bytesLeft = 0;
        int errorNumber = 0;
        int timesLeft = 0; // 0: for ever
    };

    void remember(int fd, const std::string& path) {
        if (fd < 0)
            return;
        std::lock_guard lock(m_mutex);
        m_names[fd] = targetName(path); // a reused descriptor names its new file
    }
    std::optional<int> lookUp(const std::map<std::string, int>& faults, const std::string& name) {
        std::lock_guard lock(m_mutex);
        const auto found = faults.find(name);
        if (found == faults.end())
            return std::nullopt;
        ++m_injected;
        return found->second;
    }
    static int fail(int errorNumber) {
        errno = errorNumber;
        return -1;
    }
    // Trims length to what the fault on fd's file still lets through; the
    // error number when nothing may pass.
    std::optional<int> budget(std::map<std::string, Fault>& faults, int fd, std::size_t& length) {
        std::lock_guard lock(m_mutex);
        const auto fault = faultFor(faults, fd);
        if (!fault)
            return std::nullopt;
        if (fault->bytesLeft == 0)
            return fault->errorNumber;
        length = std::min(length, fault->bytesLeft);
        return std::nullopt;
    }
    void charge(std::map<std::string, Fault>& faults, int fd, ssize_t bytes) {
        if (bytes <= 0)
            return;
        std::lock_guard lock(m_mutex);
        if (auto* fault = faultFor(faults, fd))
            fault->bytesLeft -= std::min(fault->bytesLeft, static_cast<std::size_t>(bytes));
    }
    std::optional<int> writeBudget(int fd, std::size_t& length) {
        if (const auto fault = budget(m_writeFaults, fd, length))
            return fault;
        std::lock_guard lock(m_mutex);
        if (!m_diskSpace)
            return std::nullopt;
        if (*m_diskSpace == 0)
            return ENOSPC;
        length = std::min(length, *m_diskSpace);
        return std::nullopt;
    }
    void chargeWrite(int fd, ssize_t bytes) {
        charge(m_writeFaults, fd, bytes);
        std::lock_guard lock(m_mutex);
        if (m_diskSpace && bytes > 0)
            *m_diskSpace -= std::min(*m_diskSpace, static_cast<std::size_t>(bytes));
    }
    ssize_t failRead(int errorNumber) {
        std::lock_guard lock(m_mutex);
        ++m_injected;
        return fail(errorNumber);
    }
    ssize_t failWrite(int fd, int errorNumber) {
        struct stat info {};
        const bool sized = ::fstat(fd, &info) == 0;
        std::lock_guard lock(m_mutex);
        ++m_injected;
        if (sized)
            m_largestPartialFile =
                std::max(m_largestPartialFile, static_cast<std::size_t>(info.st_size));
        if (auto* fault = faultFor(m_writeFaults, fd);
            fault && fault->bytesLeft == 0 && fault->timesLeft > 0 && --fault->timesLeft == 0)
            m_writeFaults.erase(m_names[fd]);
        errno = errorNumber;
        return -1;
    }
    Fault* faultFor(std::map<std::string, Fault>& faults, int fd) {
        const auto name = m_names.find(fd);
        if (name == m_names.end())
            return nullptr;
        const auto found = faults.find(name->second);
        return found == faults.end() ? nullptr : &found->second;
    }

    mutable std::mutex m_mutex;
    std::map<int, std::string> m_names;
    std::map<std::string, Fault> m_readFaults;
    std::map<std::string, Fault> m_writeFaults;
    std::map<std::string, int> m_renameFaults;
    std::map<std::string, int> m_removalFaults;
    std::optional<std::size_t> m_diskSpace;
    std::size_t m_largestPartialFile = 0;
    int m_injected = 0;
};

} // namespace TestSupport
