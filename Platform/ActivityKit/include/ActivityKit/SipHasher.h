#pragma once
// SipHash (Aumasson and Bernstein), keyed by 128 bits, fed incrementally: the
// keyed hash behind Hasher. SipHasher13 (one compression round, three
// finalisation rounds) is the variant the platform's hasher uses; SipHasher24
// is the one the authors' test vectors check. A plain value; copy it to hash
// the same prefix twice.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace ActivityKit {

template <int CompressionRounds, int FinalizationRounds> class SipHasher {
public:
    SipHasher(std::uint64_t k0, std::uint64_t k1)
        : m_v0(k0 ^ 0x736f6d6570736575ULL), m_v1(k1 ^ 0x646f72616e646f6dULL),
          m_v2(k0 ^ 0x6c7967656e657261ULL), m_v3(k1 ^ 0x7465646279746573ULL) {}

    void append(const void* bytes, std::size_t count) {
        const auto* byte = static_cast<const std::uint8_t*>(bytes);
        for (std::size_t index = 0; index < count; ++index) {
            m_tail |= std::uint64_t{byte[index]} << (8 * (m_length % 8));
            ++m_length;
            if (m_length % 8 == 0) {
                compress(m_tail);
                m_tail = 0;
            }
        }
    }

    // The hash of everything appended so far; appending may go on after.
    std::uint64_t finalize() const {
        SipHasher state = *this;
        const std::uint64_t last = state.m_tail | (std::uint64_t{state.m_length & 0xff} << 56);
        state.compress(last);
        state.m_v2 ^= 0xff;
        for (int round = 0; round < FinalizationRounds; ++round)
            state.round();
        return state.m_v0 ^ state.m_v1 ^ state.m_v2 ^ state.m_v3;
    }

private:
    void compress(std::uint64_t word) {
        m_v3 ^= word;
        for (int round = 0; round < CompressionRounds; ++round)
            this->round();
        m_v0 ^= word;
    }

    void round() {
        m_v0 += m_v1;
        m_v1 = std::rotl(m_v1, 13);
        m_v1 ^= m_v0;
        m_v0 = std::rotl(m_v0, 32);
        m_v2 += m_v3;
        m_v3 = std::rotl(m_v3, 16);
        m_v3 ^= m_v2;
        m_v0 += m_v3;
        m_v3 = std::rotl(m_v3, 21);
        m_v3 ^= m_v0;
        m_v2 += m_v1;
        m_v1 = std::rotl(m_v1, 17);
        m_v1 ^= m_v2;
        m_v2 = std::rotl(m_v2, 32);
    }

    std::uint64_t m_v0;
    std::uint64_t m_v1;
    std::uint64_t m_v2;
    std::uint64_t m_v3;
    std::uint64_t m_tail = 0; // bytes not yet compressed, little-endian
    std::uint64_t m_length = 0;
};

using SipHasher13 = SipHasher<1, 3>;
using SipHasher24 = SipHasher<2, 4>;

} // namespace ActivityKit
