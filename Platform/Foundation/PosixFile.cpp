#include "PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Foundation::posixfile {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        (void)close(); // the old descriptor is being dropped: no caller to tell
        m_fd = other.release();
    }
    return *this;
}

// A destructor has nobody to tell of a failed close.
FileDescriptor::~FileDescriptor() {
    (void)close();
}

Status FileDescriptor::close() {
    if (m_fd < 0)
        return Status::success();
    const int fd = release();
    if (::close(fd) != 0 && errno != EINTR)
        return NSError::posix(errno);
    return Status::success();
}

Result<FileDescriptor> FileDescriptor::openWithoutWaiting(PosixFileSteps& steps,
                                                          const std::string& path,
                                                          struct stat& info) {
    const int fd = steps.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return NSError::posix(errno);
    FileDescriptor file(fd);
    if (::fstat(fd, &info) != 0)
        return NSError::posix(errno);
    return file;
}

Result<FileDescriptor> FileDescriptor::openForReading(PosixFileSteps& steps,
                                                      const std::string& path, struct stat& info) {
    // Only a regular file has an end to read to. A FIFO would hold open() (and
    // then read()) until some writer came, a device such as /dev/zero never
    // ends, a directory has no bytes. Symbolic links are followed: the check
    // is on what they lead to. O_NONBLOCK keeps open() from waiting on a FIFO
    // (or a device) before the check can refuse it; it is cleared afterwards,
    // though it changes nothing for a regular file.
    auto opened = openWithoutWaiting(steps, path, info);
    if (!opened.ok())
        return opened;
    if (S_ISDIR(info.st_mode))
        return NSError::posix(EISDIR);
    if (!S_ISREG(info.st_mode))
        return notARegularFile();
    const int fd = opened.value().get();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return NSError::posix(errno);
    return opened;
}

Result<FileDescriptor> FileDescriptor::openForReading(PosixFileSteps& steps,
                                                      const std::string& path) {
    struct stat info {};
    return openForReading(steps, path, info);
}

NSError notARegularFile() {
    return NSError{NSCocoaErrorDomain, 256, "The file is not a regular file."};
}

// size: what fstat gave when the file was opened, room to reserve.
static Result<Data> readAll(PosixFileSteps& steps, const FileDescriptor& file, off_t size) {
    std::vector<std::uint8_t> bytes;
    if (size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = steps.read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return NSError::posix(errno);
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return Data(std::move(bytes));
}

Result<Data> readWholeFile(PosixFileSteps& steps, const std::string& path) {
    struct stat info {};
    auto opened = FileDescriptor::openForReading(steps, path, info);
    if (!opened.ok())
        return opened.error();
    const FileDescriptor file = std::move(opened).value();
    // A file larger than the memory this process may take is a read that
    // fails like any other: callers run on pool threads, where an exception
    // would end the process.
    try {
        return readAll(steps, file, info.st_size);
    } catch (const std::bad_alloc&) {
        return NSError::posix(ENOMEM);
    }
}

Status writeAll(PosixFileSteps& steps, int fd, const void* bytes, std::size_t length) {
    const auto* cursor = static_cast<const std::uint8_t*>(bytes);
    while (length > 0) {
        const ssize_t written = steps.write(fd, cursor, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return NSError::posix(errno);
        }
        cursor += written;
        length -= static_cast<std::size_t>(written);
    }
    return Status::success();
}

static Status copyByReadAndWrite(PosixFileSteps& steps, int input, int output) {
    std::vector<std::uint8_t> chunk(1 << 20);
    for (;;) {
        const ssize_t got = steps.read(input, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return NSError::posix(errno);
        }
        if (got == 0)
            return Status::success();
        if (auto error = writeAll(steps, output, chunk.data(), static_cast<std::size_t>(got));
            !error.ok())
            return error;
    }
}

Status copyAll(PosixFileSteps& steps, int input, int output) {
    // copy_file_range lets the kernel move the bytes (or share extents) without
    // them passing through our memory; where it is not supported between these
    // two files, fall back to a plain loop.
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = steps.copyRange(input, output, 1 << 30);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (copied == 0)
            return Status::success();
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                           errno == EOPNOTSUPP || errno == EBADF))
            return copyByReadAndWrite(steps, input, output);
        return NSError::posix(errno);
    }
}

namespace {

struct PathParts {
    std::string directory;
    std::string name;
};

PathParts split(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// ".NAME.XXXXXX", the form mkostemp gives, for a name of our own choosing.
std::string temporaryName(const PathParts& parts, std::minstd_rand& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, 'X');
    for (char& letter : suffix)
        letter = kLetters[random() % (sizeof kLetters - 1)];
    return parts.directory + "/." + parts.name + "." + suffix;
}

// Names the finished unnamed file with a fresh hidden name beside path, which
// the rename that follows takes away again at once.
Result<std::string> linkUnderTemporaryName(PosixFileSteps& steps, int fd, const PathParts& parts) {
    std::minstd_rand random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = temporaryName(parts, random);
        if (steps.linkUnnamed(fd, temporary) == 0)
            return temporary;
        if (errno != EEXIST)
            return NSError::posix(errno);
    }
    return NSError::posix(EEXIST);
}

mode_t processUmask() {
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    return mask;
}

} // namespace

Status replaceAtomically(PosixFileSteps& steps, const std::string& path,
                         const std::function<Status(int fd)>& writer) {
    const PathParts parts = split(path);
    // The content is written into a file that has no name until it is whole,
    // so a process killed part-way (a share the system ends) leaves nothing
    // behind. Where the file system cannot make such a file, a hidden named
    // one takes its place.
    const int unnamed = steps.openUnnamedTemporary(path, O_WRONLY | O_CLOEXEC);
    std::string temporary;
    if (unnamed >= 0) {
        FileDescriptor file(unnamed);
        if (auto error = writer(file.get()); !error.ok())
            return error;
        auto linked = linkUnderTemporaryName(steps, file.get(), parts);
        if (!linked.ok())
            return linked.error();
        temporary = std::move(linked).value();
        if (auto error = file.close(); !error.ok()) {
            steps.remove(temporary);
            return error;
        }
    } else {
        temporary = parts.directory + "/." + parts.name + ".XXXXXX";
        const int fd = steps.makeTemporary(temporary, O_CLOEXEC);
        if (fd < 0)
            return NSError::posix(errno);
        FileDescriptor file(fd);
        auto fail = [&](NSError error) -> Status {
            (void)file.close(); // the first failure is the one reported
            steps.remove(temporary);
            return error;
        };
        // mkstemp makes the file private to us; the main app must be able to read it.
        if (::fchmod(file.get(), 0666 & ~processUmask()) != 0)
            return fail(NSError::posix(errno));
        if (auto error = writer(file.get()); !error.ok())
            return fail(error.error());
        if (auto error = file.close(); !error.ok())
            return fail(error.error());
    }
    if (steps.rename(temporary, path) != 0) {
        const NSError error = NSError::posix(errno);
        steps.remove(temporary);
        return error;
    }
    return Status::success();
}

} // namespace Foundation::posixfile
