// Typing by content, with libmagic. A magic handle is not safe to share between
// threads, and loading the database costs a few milliseconds, so handles are
// kept in a small pool: a call borrows one for itself and gives it back.

#include <UniformTypeIdentifiers/UTType.h>
#include <fcntl.h>
#include <magic.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace UniformTypeIdentifiers {

namespace {

// One libmagic handle, closed when its owner goes.
struct CloseMagic {
    void operator()(magic_t handle) const { magic_close(handle); }
};
using MagicHandle = std::unique_ptr<std::remove_pointer_t<magic_t>, CloseMagic>;

class MagicPool {
public:
    // A handle the caller alone uses until release; null when libmagic cannot
    // open its database.
    MagicHandle acquire() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                MagicHandle handle = std::move(m_idle.back());
                m_idle.pop_back();
                return handle;
            }
        }
        // MAGIC_ERROR: an unreadable file is an error, not a description of one.
        MagicHandle handle(magic_open(MAGIC_MIME_TYPE | MAGIC_SYMLINK | MAGIC_ERROR));
        if (handle && magic_load(handle.get(), nullptr) != 0)
            handle.reset();
        // Every format we tell apart shows itself in its first bytes; by
        // default libmagic reads megabytes of a large file to be sure.
        if (handle) {
            const std::size_t bytesMax = kBytesExamined;
            magic_setparam(handle.get(), MAGIC_PARAM_BYTES_MAX, &bytesMax);
        }
        return handle;
    }

    static constexpr std::size_t kBytesExamined = 256 * 1024;

    // Kept for the next caller, or closed when the pool is full.
    void release(MagicHandle handle) {
        std::lock_guard lock(m_mutex);
        if (m_idle.size() < kMaxIdle)
            m_idle.push_back(std::move(handle));
    }

private:
    static constexpr std::size_t kMaxIdle = 8;
    std::mutex m_mutex;
    std::vector<MagicHandle> m_idle;
};

MagicPool& pool() {
    // Never destroyed: a thread may still be typing a file while the process exits.
    static MagicPool* const kPool = new MagicPool;
    return *kPool;
}

template <class Ask> std::optional<UTType> askMagic(Ask ask) {
    MagicHandle handle = pool().acquire();
    if (!handle)
        return std::nullopt;
    const char* answer = ask(handle.get());
    // Copied before the handle goes back: the answer lives in the handle.
    std::optional<std::string> mimeType;
    if (answer)
        mimeType = answer;
    pool().release(std::move(handle));
    if (!mimeType)
        return std::nullopt;
    return typeForContentMIMEType(*mimeType);
}

// A file opened for reading without waiting (on a FIFO or a device), closed
// when it goes; fd is -1 when it could not be opened.
struct OpenFile {
    explicit OpenFile(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

} // namespace

std::optional<UTType> typeForContentMIMEType(std::string_view mimeType) {
    if (const auto type = UTType::typeWithMIMEType(mimeType))
        return type;
    // libmagic's "application/octet-stream" (bytes it cannot tell),
    // "inode/x-empty", "inode/directory" and the like name no content.
    const std::string_view kind = mimeType.substr(0, mimeType.find('/'));
    if (kind == "image")
        return UTType::image();
    if (kind == "video")
        return UTType::movie();
    if (kind == "audio")
        return UTType::audio();
    if (kind == "font")
        return UTType::font();
    if (kind == "text")
        return UTType::text();
    return std::nullopt;
}

std::optional<UTType> typeOfFileContent(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    // Opened here rather than by libmagic, without waiting (a FIFO would hold
    // open() until a writer came), and typed only if it is a regular file:
    // a FIFO, a device or a directory has no content to tell.
    const OpenFile file(path);
    const int fd = file.fd;
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return askMagic([&](magic_t handle) { return magic_descriptor(handle, fd); });
}

std::optional<UTType> typeOfFileContent(const Foundation::URL& fileURL) {
    if (!fileURL.isFileURL())
        return std::nullopt;
    return typeOfFileContent(fileURL.path());
}

std::optional<UTType> typeOfDataContent(const Foundation::Data& data) {
    if (data.empty())
        return std::nullopt;
    return askMagic(
        [&](magic_t handle) { return magic_buffer(handle, data.bytes(), data.length()); });
}

} // namespace UniformTypeIdentifiers
