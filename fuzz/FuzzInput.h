#pragma once
// Helpers the fuzz targets share: splitting the fuzzer's bytes into parts, a
// file holding them for code that reads paths, and stopping on a broken
// invariant. Header-only, so each target's file builds
// alone with clang for libFuzzer and with g++ into the corpus replay.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace MorviFuzz {

// The input cut at every NUL byte; a NUL at the end gives an empty last part,
// so the fuzzer can reach empty arguments too.
inline std::vector<std::string> splitAtNul(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    return parts;
}

// abort() rather than an exception or a return code: libFuzzer keeps the
// input as a crash, and the replay test dies with the message, under either
// compiler.
[[noreturn]] inline void invariantFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
    std::abort();
}

// A file in memory (memfd) that takes each input in turn, for code that
// opens a path: its path is /proc/self/fd/N, a regular file to stat() and
// open(), and no disk is written. One per process, for the fuzzer's thread.
class InputFile {
public:
    static InputFile& shared() {
        static InputFile file;
        return file;
    }
    // The file now holds exactly these bytes; its path.
    const std::string& hold(const std::uint8_t* data, std::size_t size) {
        if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
            invariantFailed("the input file can be rewritten", __FILE__, __LINE__);
        for (std::size_t done = 0; done < size;) {
            const ssize_t wrote =
                ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (wrote <= 0)
                invariantFailed("the input file takes the input", __FILE__, __LINE__);
            done += static_cast<std::size_t>(wrote);
        }
        return m_path;
    }

private:
    InputFile() : m_fd(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~InputFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int m_fd;
    std::string m_path;
};

} // namespace MorviFuzz

#define MORVI_FUZZ_CHECK(condition)                                                                \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::MorviFuzz::invariantFailed(#condition, __FILE__, __LINE__))
