#pragma once
// File descriptor helpers behind PosixFileManager: whole-file reads, copies in
// pieces, and replacing a file through a temporary file and a rename. Every
// system call goes through the manager's PosixFileSteps.

#include <Foundation/Data.h>
#include <Foundation/PosixFileSteps.h>
#include <Foundation/Result.h>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace Foundation::posixfile {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    // Whatever path leads to, opened read-only without waiting (a FIFO or a
    // device does not hold open()), and what fstat says it is; which kinds
    // are taken is the caller's choice.
    static Result<FileDescriptor> openWithoutWaiting(PosixFileSteps& steps, const std::string& path,
                                                     struct stat& info);
    // A regular file (or a symbolic link to one), opened without waiting:
    // directories, FIFOs, devices and sockets are refused. The second form
    // also gives what fstat says of the file.
    static Result<FileDescriptor> openForReading(PosixFileSteps& steps, const std::string& path);
    static Result<FileDescriptor> openForReading(PosixFileSteps& steps, const std::string& path,
                                                 struct stat& info);

    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now and reports what close said (a late write error on some
    // file systems).
    Status close();

private:
    int m_fd = -1;
};

// What opening anything but a regular file (a FIFO, a device, a socket) for
// reading reports.
NSError notARegularFile();

// Fails, as any failed read, when the content does not fit in memory.
Result<Data> readWholeFile(PosixFileSteps& steps, const std::string& path);
Status writeAll(PosixFileSteps& steps, int fd, const void* bytes, std::size_t length);
// Copies from the current offset of input to the end, into output.
Status copyAll(PosixFileSteps& steps, int input, int output);
// Writes a temporary file beside path with writer, then renames it over path.
// The temporary file has no name while writer runs (O_TMPFILE), where the file
// system allows; elsewhere it is a hidden ".NAME.XXXXXX". On any failure the
// temporary file is removed and path is untouched.
Status replaceAtomically(PosixFileSteps& steps, const std::string& path,
                         const std::function<Status(int fd)>& writer);

} // namespace Foundation::posixfile
