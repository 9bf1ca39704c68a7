/*
 * Tests two helpers: SetComma, which groups the digits of numbers and of text holding a number,
 * and bProbability, which answers whether a percentage chance came true. The number cases
 * concentrate on sign, group boundaries and the limits of the integer types. The probability tests
 * record the generator's draws, restart it with the same seed and compare each answer with the
 * recorded draw.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "services/Utility.h"

namespace qm {
namespace {

TEST(UtilityTest, SetCommaGroupsEveryThreeDigits) {
    struct Case {
        int64_t num;
        const char* expected;
    };
    // 999 and 1000 lie on either side of the first comma, and -999 must not become "-,999".
    // INT64_MIN is included because its positive counterpart does not fit in 64 bits, so simply
    // negating it would overflow.
    for (Case c :
         {Case{999, "999"}, Case{1000, "1,000"}, Case{2147483647, "2,147,483,647"}, Case{0, "0"},
          Case{-4290, "-4,290"}, Case{1320, "1,320"}, Case{7700, "7,700"}, Case{-999, "-999"},
          Case{-1000, "-1,000"}, Case{100000, "100,000"}, Case{INT64_MIN, "-9,223,372,036,854,775,808"},
          Case{INT64_MAX, "9,223,372,036,854,775,807"}}) {
        EXPECT_EQ(Utility::SetComma(static_cast<long>(c.num)), c.expected) << c.num;
        EXPECT_EQ(Utility::SetComma(static_cast<long long>(c.num)), c.expected) << c.num;
        // Outside this range the cast would change the number and the expected text would no
        // longer apply.
        if (c.num >= INT_MIN && c.num <= INT_MAX) {
            EXPECT_EQ(Utility::SetComma(static_cast<int>(c.num)), c.expected) << c.num;
        }
    }
    EXPECT_EQ(Utility::SetComma(INT_MIN), "-2,147,483,648");
}

// Surrounding white space, one leading sign and leading zeros are accepted and vanish from the
// result. If anything else is in the text, or the number does not fit in 64 bits, it comes back
// untouched, blanks included.
TEST(UtilityTest, SetCommaOfTextReadsAWholeNumberOrKeepsTheText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (Case c : {
             Case{"0012", "12"},
             Case{"1320", "1,320"},
             Case{"-4290", "-4,290"},
             Case{"+7", "7"},
             Case{"-0", "0"},
             Case{"  1000\t", "1,000"},
             Case{"\n42 ", "42"},
             Case{"-9223372036854775808", "-9,223,372,036,854,775,808"},
             Case{"9223372036854775807", "9,223,372,036,854,775,807"},
             // Not a whole number: given back as it stands.
             Case{"", ""},
             Case{"   ", "   "},
             Case{"abc", "abc"},
             Case{"12a", "12a"},
             Case{"1.5", "1.5"},
             Case{"1,000", "1,000"},
             Case{"- 5", "- 5"},
             Case{"+-5", "+-5"},
             Case{"--5", "--5"},
             Case{"+", "+"},
             Case{"-", "-"},
             Case{"1 2", "1 2"},
             Case{"9223372036854775808", "9223372036854775808"},
             Case{"-9223372036854775809", "-9223372036854775809"},
         }) {
        // The quotes in the message make blanks and empty text visible when a case fails.
        EXPECT_EQ(Utility::SetComma(std::string(c.text)), c.expected) << '"' << c.text << '"';
    }
}

// bProbability must answer Prob >= draw for exactly the draw the generator gives, one per call.
TEST(UtilityTest, ProbabilityComparesWithOneDrawFrom1To100) {
    constexpr int kTrials = 2000;
    // Includes values far outside 0 to 100, which need no clamping by the caller: with draws from
    // 1 to 100, zero or less never succeeds and 100 or more always does.
    for (int prob : {INT_MIN, -5, 0, 2, 37, 99, 100, 101, INT_MAX}) {
        Random::InitState(777);
        std::vector<int> draws;
        // The upper bound of Range is exclusive, so the draws run from 1 to 100.
        for (int i = 0; i < kTrials; ++i) draws.push_back(Random::Range(1, 101));

        // The same seed replays the same draws. If bProbability drew twice, or skipped a draw for
        // extreme values, its answers would fall out of step with the list.
        Random::InitState(777);
        int trues = 0;
        for (int i = 0; i < kTrials; ++i) {
            bool result = Utility::bProbability(prob);
            // The comparison includes equality: with a chance of 37, a draw of 37 is a success and
            // 38 is not.
            ASSERT_EQ(result, prob >= draws[i]) << "prob " << prob << " trial " << i;
            trues += result ? 1 : 0;
        }
        if (prob <= 0) {
            EXPECT_EQ(trues, 0) << prob;
        }
        if (prob >= 100) {
            EXPECT_EQ(trues, kTrials) << prob;
        }
    }
}

// The smallest chance above zero gets a test of its own because an off-by-one, such as > in place
// of >=, would turn it into never.
TEST(UtilityTest, ProbabilityOfOneIsTrueExactlyWhenTheDrawIsOne) {
    constexpr int kTrials = 5000;
    Random::InitState(2024);
    std::vector<int> draws;
    for (int i = 0; i < kTrials; ++i) draws.push_back(Random::Range(1, 101));
    // Without a single 1 among the draws, a function that always answered false would pass the
    // loop below.
    ASSERT_NE(std::count(draws.begin(), draws.end(), 1), 0);  // the seed must reach a 1

    Random::InitState(2024);
    for (int i = 0; i < kTrials; ++i) ASSERT_EQ(Utility::bProbability(1), draws[i] == 1) << i;
}

}  // namespace
}  // namespace qm
