#include <ActivityKit/HashSeed.h>
#include <ActivityKit/Hasher.h>
#include <bit>
#include <cstring>

namespace ActivityKit {
namespace {

// Eight bytes, least significant first, whatever the machine's byte order.
void appendWord(SipHasher13& state, std::uint64_t word) {
    std::uint8_t bytes[8];
    for (int index = 0; index < 8; ++index)
        bytes[index] = static_cast<std::uint8_t>(word >> (8 * index));
    state.append(bytes, sizeof bytes);
}

} // namespace

Hasher::Hasher() : Hasher(*HashSeed::current()) {}

Hasher::Hasher(const HashSeed& seed) : m_state(seed.k0(), seed.k1()) {}

void Hasher::combine(std::string_view value) {
    m_state.append(value.data(), value.size());
    // 0xFF never occurs in UTF-8, so it ends the string unambiguously.
    const std::uint8_t terminator = 0xff;
    m_state.append(&terminator, 1);
}

void Hasher::combine(std::int64_t value) {
    appendWord(m_state, static_cast<std::uint64_t>(value));
}

void Hasher::combine(Foundation::Date value) {
    double seconds = value.timeIntervalSinceReferenceDate();
    // -0 and 0 are the same date, so they must hash the same.
    if (seconds == 0)
        seconds = 0;
    appendWord(m_state, std::bit_cast<std::uint64_t>(seconds));
}

void Hasher::combine(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    m_state.append(&byte, 1);
}

std::int64_t Hasher::finalize() const {
    return static_cast<std::int64_t>(m_state.finalize());
}

} // namespace ActivityKit
