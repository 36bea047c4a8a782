#include "PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Foundation::posixfile {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() { close(); }

Status FileDescriptor::close() {
    if (m_fd < 0)
        return std::nullopt;
    const int fd = release();
    if (::close(fd) != 0 && errno != EINTR)
        return NSError::posix(errno);
    return std::nullopt;
}

Result<FileDescriptor> FileDescriptor::openForReading(PosixFileSteps& steps, const std::string& path) {
    const int fd = steps.open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return NSError::posix(errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return NSError::posix(EISDIR);
    }
    return FileDescriptor(fd);
}

Result<Data> readWholeFile(PosixFileSteps& steps, const std::string& path) {
    auto opened = FileDescriptor::openForReading(steps, path);
    if (!opened)
        return opened.error();
    const FileDescriptor file = std::move(opened).value();
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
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
    return std::nullopt;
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
            return std::nullopt;
        if (auto error = writeAll(steps, output, chunk.data(), static_cast<std::size_t>(got)))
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
            return std::nullopt;
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                           errno == EOPNOTSUPP || errno == EBADF))
            return copyByReadAndWrite(steps, input, output);
        return NSError::posix(errno);
    }
}

Status replaceAtomically(PosixFileSteps& steps, const std::string& path,
                         const std::function<Status(int fd)>& writer) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = directory + "/." + name + ".XXXXXX";
    const int fd = steps.makeTemporary(temporary, O_CLOEXEC);
    if (fd < 0)
        return NSError::posix(errno);
    FileDescriptor file(fd);

    auto fail = [&](NSError error) -> Status {
        file.close();
        steps.remove(temporary);
        return error;
    };
    // mkstemp makes the file private to us; the main app must be able to read it.
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    if (::fchmod(file.get(), 0666 & ~mask) != 0)
        return fail(NSError::posix(errno));
    if (auto error = writer(file.get()))
        return fail(*error);
    if (auto error = file.close())
        return fail(*error);
    if (steps.rename(temporary, path) != 0)
        return fail(NSError::posix(errno));
    return std::nullopt;
}

} // namespace Foundation::posixfile
