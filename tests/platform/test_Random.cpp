/*
 * Pins down the static, seeded generator. Each test calls InitState first, because the draws come
 * from shared state and would otherwise depend on what ran before. The argument types pick the
 * overload of Range, and the two differ at the upper end: integers exclude it, floats may reach
 * it.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Random.h"

namespace qm {
namespace {

TEST(RandomTest, SameSeedGivesSameDraws) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, WholeRangeExcludesItsUpperEnd) {
    Random::InitState(7);
    // With 8 values and 2000 draws, a missing value points to a wrong range rather than to chance.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 8);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width is 2^32 - 1, so a span computed as int would overflow.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FractionalRangeStaysInsideBothEnds) {
    Random::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(0.5f, 0.8f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 0.8f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, MatchesTheReferencePcg32Sequence) {
    // Replays by seed depend on the generator never changing; these are PCG32's published outputs
    // for state 42 on stream 54.
    Random::InitState(42);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(Random::NextUInt(), expected);
    }
}

}  // namespace
}  // namespace qm
