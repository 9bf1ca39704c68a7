/*
 * Checks that the odds shown to the player match the odds of the draw. The plain tests pin the
 * wording and rounding of percentages, box tiers and summons. The parameterised test takes the
 * shown groups for each box and compares them with the box's own item choice, first over every
 * draw value and then over many seeded openings.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UserInfo.h"
#include "services/OddsText.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

TEST(OddsTextTest, PercentagesKeepFourDecimalsAndDropTrailingZeros) {
    // A whole of 0 gives 0% instead of a division by zero. Trailing zeros go, so 60 of 4800 reads
    // 1.25%, while 75 of 4800 needs all four decimals.
    struct Case {
        long long part, whole;
        const char* text;
    } cases[] = {
        {1, 8, "12.5%"},      {75, 4800, "1.5625%"}, {25, 4800, "0.5208%"},  // 0.520833...
        {60, 4800, "1.25%"},  {10, 4800, "0.2083%"}, {3600, 4800, "75%"},
        {4800, 4800, "100%"}, {0, 4800, "0%"},       {1, 0, "0%"},  // no table: no chance
    };
    for (const Case& c : cases)
        EXPECT_EQ(OddsText::Percent(c.part, c.whole), c.text) << c.part << "/" << c.whole;
}

TEST(OddsTextTest, TheBoxesReadAsTheirTiers) {
    UserInfo::m_szUserLanguage = "English";
    EXPECT_EQ(OddsText::BoxOdds(UIShopBoxOpen::FREE_BOX),
              "Tier 1, 48 items: 1.5625% each (75% in all)\nTier 2, 48 items: 0.5208% each (25% in all)");
    // The tier shares follow from the single chances: 48 x 1.25 = 60, 48 x 0.625 = 30 and 48 x
    // 0.2083 is about 10, together 100%.
    EXPECT_EQ(OddsText::BoxOdds(UIShopBoxOpen::BOUGHT_BOX),
              "Tier 2, 48 items: 1.25% each (60% in all)\nTier 3, 48 items: 0.625% each (30% in all)\n"
              "Tier 4, 48 items: 0.2083% each (10% in all)");
    EXPECT_EQ(OddsText::SummonOdds(), "Summon odds: each of 8 kinds\n1 in 8 (12.5%)");
    UserInfo::m_szUserLanguage = "Korean";
    EXPECT_EQ(OddsText::SummonOdds(), "소환 확률: 8종류\n각각 8분의 1 (12.5%)");
    // The language is static and these tests have no fixture to restore it, so it is cleared here
    // for whatever runs next.
    UserInfo::m_szUserLanguage.clear();
}

class BoxDrawsTest : public test::EngineFixture, public ::testing::WithParamInterface<int> {};

// What the box window shows against what the box does: every draw value of the table gives the shown
// weight exactly, and 100,000 seeded openings land within five standard deviations of every chance.
TEST_P(BoxDrawsTest, TheShownOddsAreTheOddsOfTheDraw) {
    const int boxIndex = GetParam();
    std::map<int, int> weightOfItem;  // from the shown groups, in table order
    int total = 0;
    std::vector<OddsText::Group> groups = OddsText::BoxGroups(boxIndex);
    ASSERT_FALSE(groups.empty());
    for (const OddsText::Group& g : groups) total = g.total;
    std::map<int, int> exact;
    // Each draw value is used exactly once, so an item's count is its exact weight out of the
    // total.
    for (int draw = 0; draw < total; ++draw) ++exact[UIShopBoxOpen::GetBoxItemIndex(boxIndex, draw)];
    int shownItems = 0;
    for (const OddsText::Group& g : groups) shownItems += g.items;
    ASSERT_EQ(static_cast<size_t>(shownItems), exact.size());
    for (const auto& [item, count] : exact) {
        // The tens digit of an item index is its tier: 123 / 10 = 12, and 12 % 10 = 2.
        const int tier = item / 10 % 10;
        // Stays -1 when no group has this tier, which no count can equal.
        int shown = -1;
        for (const OddsText::Group& g : groups)
            if (g.tier == tier) shown = g.weight;
        EXPECT_EQ(count, shown) << item;
        weightOfItem[item] = shown;
    }

    auto* box = GameObject::Create("Box")->AddComponent<UIShopBoxOpen>();
    box->BoxIndex = boxIndex;
    // A fixed seed makes the run repeatable, so a pass or a failure does not depend on chance.
    Random::InitState(20240301);
    constexpr int kDraws = 100000;
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[box->GetBoxItemIndex()];
    for (const auto& [item, weight] : weightOfItem) {
        const double p = static_cast<double>(weight) / total;
        const double expected = kDraws * p;
        // The spread of a binomial count. For a weight of 75 in 4800, 1562.5 draws are expected
        // with a sigma of about 39, so a count may be off by about 196.
        const double sigma = std::sqrt(kDraws * p * (1.0 - p));
        EXPECT_NEAR(drawn[item], expected, 5.0 * sigma) << item;
    }
    // Looking items up with [] above has added any that were never drawn, so a difference in size
    // here means an item outside the shown table was drawn.
    EXPECT_EQ(drawn.size(), weightOfItem.size());
}

INSTANTIATE_TEST_SUITE_P(BothBoxes, BoxDrawsTest,
                         ::testing::Values(UIShopBoxOpen::FREE_BOX, UIShopBoxOpen::BOUGHT_BOX));

}  // namespace
}  // namespace qm
