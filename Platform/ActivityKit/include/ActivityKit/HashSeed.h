#pragma once
// The per-process key of every Hasher. Like the platform's, it is random, so
// hash values differ from one process to the next and nothing may store them;
// it is drawn from std::random_device the first time a hash is computed and
// then kept for the life of the process. A test fixes it for a scope with
// Foundation::ServiceOverride<HashSeed>. Immutable once made; safe from any
// thread.

#include <Foundation/ServiceOverride.h>
#include <cstdint>
#include <memory>

namespace ActivityKit {

class HashSeed {
public:
    static std::shared_ptr<HashSeed> withKey(std::uint64_t k0, std::uint64_t k1);
    static std::shared_ptr<HashSeed> random();

    // The installed seed.
    static std::shared_ptr<HashSeed> current();
    static Foundation::ServiceSlot<HashSeed>& serviceSlot();

    std::uint64_t k0() const { return m_k0; }
    std::uint64_t k1() const { return m_k1; }

private:
    // Only the makers above construct one (through std::make_shared).
    struct Passkey {};

public:
    HashSeed(Passkey, std::uint64_t k0, std::uint64_t k1) : m_k0(k0), m_k1(k1) {}

private:
    std::uint64_t m_k0;
    std::uint64_t m_k1;
};

} // namespace ActivityKit
