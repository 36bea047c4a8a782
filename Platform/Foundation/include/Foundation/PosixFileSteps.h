#pragma once
// The system calls under PosixFileManager, one virtual method each, so that a
// test can make a chosen step fail (a read, a write after some bytes, a
// rename, a removal) and watch the manager clean up after it. Each method
// keeps the C library's contract: a result of -1 with errno set on failure.
// The calls are made on the caller's thread; the system's own steps keep no
// state, so one instance serves every manager and thread.

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

namespace Foundation {

class PosixFileSteps {
public:
    virtual ~PosixFileSteps() = default;

    // The steps of the host OS, shared by every manager that is given no other.
    static std::shared_ptr<PosixFileSteps> system();

    virtual int open(const std::string& path, int flags);
    // mkostemp: fills in the template's XXXXXX and returns the new file.
    virtual int makeTemporary(std::string& pathTemplate, int flags);
    // open(2) with O_TMPFILE: a file without a name in the directory of
    // besidePath (which names the file it will replace), readable by the main
    // app (0666 less the umask). Fails with EOPNOTSUPP (or EISDIR on old
    // kernels) where the file system cannot make one.
    virtual int openUnnamedTemporary(const std::string& besidePath, int flags);
    // linkat(2): gives the unnamed file fd the name path; fails with EEXIST
    // when path exists.
    virtual int linkUnnamed(int fd, const std::string& path);
    virtual ssize_t read(int fd, void* buffer, std::size_t length);
    virtual ssize_t write(int fd, const void* bytes, std::size_t length);
    // copy_file_range from the current offsets of both files.
    virtual ssize_t copyRange(int input, int output, std::size_t length);
    virtual int rename(const std::string& from, const std::string& to);
    // remove(3): a file, or an empty directory.
    virtual int remove(const std::string& path);
};

} // namespace Foundation
