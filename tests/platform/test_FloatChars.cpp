/*
 * Compares the text that FloatChars::Shortest writes for a float with the text from std::to_chars.
 * Library and StandIn turn the same value into strings, and the main test compares them over
 * chosen values, powers of two and a sweep of bit patterns. A last test gives the function too
 * little room.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/FloatChars.h"

namespace qm {
namespace {

std::string Library(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text.
    return std::string(buffer, result.ptr);
}

std::string StandIn(float value) {
    char buffer[64];
    auto result = FloatChars::Shortest(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// The browser build writes numbers with the stand-in: it must match the library everywhere.
TEST(FloatCharsTest, StandInWritesWhatTheLibraryWrites) {
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -3.0f,
                           60.0f,
                           1.5f,
                           0.1f,
                           2.1f,
                           209.0f,
                           1e7f,
                           1.5e7f,
                           123456789.0f,
                           1e-5f,
                           0.0001f,
                           0.001f,
                           3.4028235e38f,
                           1.17549435e-38f,
                           1e-45f,
                           16777216.0f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : cases) EXPECT_EQ(StandIn(value), Library(value)) << value;

    // Powers of two have a narrower interval below them than above; a sweep covers the rest.
    for (int power = -149; power <= 127; ++power) {
        // ldexp gives these powers exactly, from the smallest subnormal, 2^-149, to the largest
        // power of two a float holds, 2^127.
        float value = std::ldexp(1.0f, power);
        ASSERT_EQ(StandIn(value), Library(value)) << "2^" << power;
    }
    // 0x7F800000 is the pattern of infinity, so the sweep stays among finite positive floats,
    // about 52,000 of them; the negated value covers the sign.
    for (uint64_t bits = 1; bits < 0x7F800000u; bits += 40961) {
        float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
        ASSERT_EQ(StandIn(value), Library(value)) << "bits " << bits;
        ASSERT_EQ(StandIn(-value), Library(-value)) << "bits " << bits;
    }
}

TEST(FloatCharsTest, TooSmallBufferIsRefused) {
    char buffer[3];
    // The text 1234.5 takes six characters and three are available.
    auto result = FloatChars::Shortest(buffer, buffer + sizeof buffer, 1234.5f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace qm
