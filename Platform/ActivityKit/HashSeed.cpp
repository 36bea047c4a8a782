/*
 * Supplies the two-word key that seeds hashing. current() reads a slot that has random() as its
 * factory, while withKey() fixes the key so that hashes can be repeated.
 */
#include <ActivityKit/HashSeed.h>
#include <random>

namespace ActivityKit {

std::shared_ptr<HashSeed> HashSeed::withKey(std::uint64_t k0, std::uint64_t k1) {
    return std::make_shared<HashSeed>(Passkey{}, k0, k1);
}

std::shared_ptr<HashSeed> HashSeed::random() {
    std::random_device device;
    const auto word = [&device] {
        // random_device yields 32 bits a call, so two calls fill the word's high and low halves.
        return (std::uint64_t{device()} << 32) | std::uint64_t{device()};
    };
    const std::uint64_t k0 = word();
    const std::uint64_t k1 = word();
    return withKey(k0, k1);
}

std::shared_ptr<HashSeed> HashSeed::current() {
    return serviceSlot().current();
}

Foundation::ServiceSlot<HashSeed>& HashSeed::serviceSlot() {
    static Foundation::ServiceSlot<HashSeed> slot([] { return random(); });
    return slot;
}

} // namespace ActivityKit
