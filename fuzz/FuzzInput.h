#pragma once
// Helpers the fuzz targets share: splitting the fuzzer's bytes into parts and
// stopping on a broken invariant. Header-only, so each target's file builds
// alone with clang for libFuzzer and with g++ into the corpus replay.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

} // namespace MorviFuzz

#define MORVI_FUZZ_CHECK(condition)                                                                \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::MorviFuzz::invariantFailed(#condition, __FILE__, __LINE__))
