#pragma once
// The platform's hasher: a record's hash feeds its fields into one in
// declaration order (hash(into:)) and the hasher mixes them with SipHash-1-3
// under the process's HashSeed. Each value is fed in a form that cannot run
// into its neighbour: a String as its UTF-8 bytes and a 0xFF terminator, an
// Int64 as its eight bytes, a Date as the bits of its seconds since the
// reference date (0 and -0 the same), a Bool as one byte.
//
// Equal values hash equal within one process; across processes the seed, and
// so every hash, changes. A Hasher is a plain value used by one thread.

#include <ActivityKit/SipHasher.h>
#include <Foundation/Date.h>
#include <concepts>
#include <cstdint>
#include <string_view>

namespace ActivityKit {

class Hasher;
class HashSeed;

// A type with `void hash(Hasher&) const` and equality: hashes equal when
// equal.
template <class T>
concept Hashable = std::equality_comparable<T> && requires(const T& value, Hasher& hasher) {
    value.hash(hasher);
};

class Hasher {
public:
    // Keyed by HashSeed::current().
    Hasher();
    explicit Hasher(const HashSeed& seed);

    void combine(std::string_view value);
    void combine(std::int64_t value);
    void combine(Foundation::Date value);
    void combine(bool value);
    // A string literal would otherwise be taken as a Bool.
    void combine(const char*) = delete;
    template <Hashable T> void combine(const T& value) { value.hash(*this); }

    // combine(bytes:): the bytes as they are, with nothing to delimit them.
    void combineBytes(const void* bytes, std::size_t count) { m_state.append(bytes, count); }

    // The hash of what was combined so far.
    std::int64_t finalize() const;

private:
    SipHasher13 m_state;
};

// hashValue: a fresh hasher fed with the value.
template <Hashable T> std::int64_t hashValue(const T& value) {
    Hasher hasher;
    hasher.combine(value);
    return hasher.finalize();
}

} // namespace ActivityKit
