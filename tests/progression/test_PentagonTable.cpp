/*
 * Pins how the pentagon table reads a three-digit index: digits count from the left, the middle
 * one is the tier and the last one picks the option's base value.
 */
#include <vector>

#include <gtest/gtest.h>

#include "progression/PentagonTable.h"

namespace qm {
namespace {

TEST(PentagonTableTest, OptionValueIsBaseTimesTier) {
    struct Case {
        int index;
        float value;
    };
    // The tier multiplies the base: 124 is 13 x 2 = 26 and 934 is 13 x 3 = 39. A last digit of 0
    // or 7, or no third digit as in 11, gives 0.
    const std::vector<Case> cases = {
        {111, 7.0f},  {141, 28.0f}, {122, 8.0f},  {643, 12.0f}, {124, 26.0f}, {934, 39.0f}, {215, 15.0f},
        {745, 60.0f}, {316, 15.0f}, {946, 60.0f}, {117, 0.0f},  {110, 0.0f},  {11, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(PentagonTable::GetPentaOptionValue(c.index), c.value) << c.index;
}

TEST(PentagonTableTest, SetValueGrowsFiveATier) {
    EXPECT_EQ(PentagonTable::GetPentaSetOptionValue(111), 10.0f);
    // Tier 2 gives 5 + 2 x 5 = 15.
    EXPECT_EQ(PentagonTable::GetPentaSetOptionValue(623), 15.0f);
    EXPECT_EQ(PentagonTable::GetPentaSetOptionValue(836), 20.0f);
    EXPECT_EQ(PentagonTable::GetPentaSetOptionValue(946), 25.0f);
}

TEST(PentagonTableTest, DigitsOutsideTheTextReadAsNone) {
    EXPECT_EQ(PentagonTable::GetDigit(946, 0), 9);
    EXPECT_EQ(PentagonTable::GetDigit(946, 2), 6);
    EXPECT_EQ(PentagonTable::GetDigit(94, 2), -1);
    EXPECT_EQ(PentagonTable::GetDigit(-5, 0), -1);
}

}  // namespace
}  // namespace qm
