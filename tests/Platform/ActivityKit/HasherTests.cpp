/*
 * Tests the hashing of activity states from the bottom up: first the SipHash core against known
 * results, then how Hasher feeds values into it, then where the seed comes from. Hash values
 * depend on the current HashSeed, so tests that compare them fix it with a ServiceOverride, which
 * lasts for its scope. Comparing hashes made under different seeds says nothing about whether the
 * values are equal.
 */
#include "ParcelActivityAttributes.h"

#include <ActivityKit/HashSeed.h>
#include <ActivityKit/Hasher.h>
#include <ActivityKit/SipHasher.h>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using ActivityKit::Hasher;
using ActivityKit::HashSeed;
using State = ParcelActivityAttributes::ContentState;

namespace {

const Foundation::Date kArrival = Foundation::Date::withTimeIntervalSinceReferenceDate(740000000);

// The values would wrap to 0 after 255; the longest sequence used here has 63 bytes.
std::vector<std::uint8_t> sequence(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

// The reference key 00 01 ... 0f as two little-endian words.
constexpr std::uint64_t kReferenceK0 = 0x0706050403020100ULL;
// Little-endian puts the first byte lowest, so the bytes 08 09 ... 0f read as 0x0f0e...08.
constexpr std::uint64_t kReferenceK1 = 0x0f0e0d0c0b0a0908ULL;

} // namespace

// SipHash works on words of eight bytes, and the lengths sit around that limit: nothing, a part of
// a word, one byte short of a word, exactly one, and whole words with seven bytes left (15 = 8 +
// 7, 63 = 56 + 7).
TEST(SipHasher, MatchesTheAuthorsVectors) {
    struct VectorCase {
        std::size_t length;
        std::uint64_t hash;
    };
    // SipHash-2-4 of the bytes 00 01 02 ... (length of them) under the key 00 ... 0f.
    const VectorCase cases[] = {
        {0, 0x726fdb47dd0e0e31ULL}, {1, 0x74f839c593dc67fdULL},  {7, 0xab0200f58b01d137ULL},
        {8, 0x93f5f5799a932462ULL}, {15, 0xa129ca6149be45e5ULL}, {63, 0x958a324ceb064572ULL},
    };
    for (const auto& testCase : cases) {
        ActivityKit::SipHasher24 hasher(kReferenceK0, kReferenceK1);
        const auto bytes = sequence(testCase.length);
        hasher.append(bytes.data(), bytes.size());
        EXPECT_EQ(hasher.finalize(), testCase.hash) << testCase.length;
    }
}

// Tries each split of each length up to 40, so a piece can end inside a word: 3 bytes and then 37
// must fill the same five words as 40 at once. Splits at 0 and at the full length append an empty
// piece. As whole is finalized once per split, finalize must leave its state as it was.
TEST(SipHasher, FeedingInPiecesEqualsFeedingAtOnce) {
    const auto bytes = sequence(40);
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        ActivityKit::SipHasher13 whole(1, 2);
        whole.append(bytes.data(), length);
        for (std::size_t split = 0; split <= length; ++split) {
            ActivityKit::SipHasher13 pieces(1, 2);
            pieces.append(bytes.data(), split);
            pieces.append(bytes.data() + split, length - split);
            EXPECT_EQ(pieces.finalize(), whole.finalize()) << length << " split at " << split;
        }
    }
}

TEST(Hasher, EqualStatesHashEqualUnderOneSeed) {
    const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(11, 22));
    const State state{"Kurier", 3, 2.5, kArrival, false};
    EXPECT_EQ(ActivityKit::hashValue(state), ActivityKit::hashValue(State(state)));
    EXPECT_EQ(ActivityKit::hashValue(state),
              ActivityKit::hashValue(State{"Kurier", 3, 2.5, kArrival, false}));
}

// The fixed key makes the outcome repeatable, so a chance collision cannot come and go between
// runs. The two changed dates show that fractions count: near 740000000 neighbouring doubles are
// about 1.2e-7 apart, so adding 1e-6 does give another value.
TEST(Hasher, EveryFieldCounts) {
    const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(11, 22));
    const State base{"Kurier", 3, 2.5, kArrival, false};
    const State changed[] = {
        {"kurier", 3, 2.5, kArrival, false},
        {"Kurier", 2, 2.5, kArrival, false},
        {"Kurier", 3, 2.25, kArrival, false},
        {"Kurier", 3, 2.5, kArrival.addingTimeInterval(1), false},
        {"Kurier", 3, 2.5, kArrival.addingTimeInterval(1e-6), false},
        {"Kurier", 3, 2.5, kArrival, true},
    };
    for (const auto& state : changed)
        EXPECT_NE(ActivityKit::hashValue(state), ActivityKit::hashValue(base)) << state.courier;
}

TEST(Hasher, OrderAndBoundariesMatter) {
    const auto seed = HashSeed::withKey(5, 6);
    // Starts a new Hasher from the same seed for each feed, so a difference can come only from
    // what was fed.
    const auto hashOf = [&seed](auto feed) {
        Hasher hasher(*seed);
        feed(hasher);
        return hasher.finalize();
    };
    EXPECT_NE(hashOf([](Hasher& h) {
                  h.combine(std::int64_t{1});
                  h.combine(std::int64_t{2});
              }),
              hashOf([](Hasher& h) {
                  h.combine(std::int64_t{2});
                  h.combine(std::int64_t{1});
              }));
    // Both feeds hold the letters abc, so the hasher must also mark where a string ends.
    EXPECT_NE(hashOf([](Hasher& h) {
                  h.combine(std::string_view("ab"));
                  h.combine(std::string_view("c"));
              }),
              hashOf([](Hasher& h) {
                  h.combine(std::string_view("a"));
                  h.combine(std::string_view("bc"));
              }));
    EXPECT_NE(hashOf([](Hasher& h) {
                  h.combine(true);
                  h.combine(false);
              }),
              hashOf([](Hasher& h) {
                  h.combine(false);
                  h.combine(true);
              }));
    // -0 and 0 are the same date.
    EXPECT_EQ(hashOf([](Hasher& h) {
                  h.combine(Foundation::Date::withTimeIntervalSinceReferenceDate(-0.0));
              }),
              hashOf([](Hasher& h) { h.combine(Foundation::Date()); }));
}

// The keys differ in their second word alone, and that must be enough. Going back to (1, 2)
// restores the first hash, so nothing is carried over from the seed in between.
TEST(Hasher, TheSeedChangesEveryHash) {
    const State state{"Kurier", 3, 2.5, kArrival, false};
    std::int64_t first = 0;
    {
        const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(1, 2));
        first = ActivityKit::hashValue(state);
    }
    {
        const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(1, 3));
        EXPECT_NE(ActivityKit::hashValue(state), first);
    }
    {
        const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(1, 2));
        EXPECT_EQ(ActivityKit::hashValue(state), first);
    }
}

// An override hides the process seed without replacing it: the same seed must be back once the
// inner scope ends. Hashes are therefore comparable within a run, but must not be stored for
// another one.
TEST(Hasher, TheProcessSeedIsRandomAndStays) {
    const auto processSeed = HashSeed::current();
    EXPECT_EQ(HashSeed::current(), processSeed);
    {
        const Foundation::ServiceOverride<HashSeed> seed(HashSeed::withKey(1, 2));
        EXPECT_EQ(HashSeed::current()->k0(), 1u);
    }
    EXPECT_EQ(HashSeed::current(), processSeed);
    const auto a = HashSeed::random();
    const auto b = HashSeed::random();
    // One differing word is enough. With 128 random bits two equal keys are too unlikely to upset
    // the test.
    EXPECT_FALSE(a->k0() == b->k0() && a->k1() == b->k1());
}
