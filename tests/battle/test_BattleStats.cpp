/*
 * Checks the battle's tallies in two ways. Hand-written events go straight into a BattleStats,
 * whose sums, rankings and report texts are compared with figures worked out from those events.
 * Then a real battle is played with a second, simpler tally listening to the same events, and the
 * meter's totals and its label must agree with it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleLog.h"
#include "battle/BattleMeter.h"
#include "battle/BattleStats.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "progression/UIBattleReport.h"
#include "progression/UserInfo.h"
#include "support/BattleSceneFixture.h"
#include "support/OptionTables.h"

namespace qm {
namespace {

using Hit = BattleLog::Hit;

class BattleStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ClearOptionTables();  // every unit's critical chance is its base 5 %
        UserInfo::m_szUserLanguage = "English";
    }
    void TearDown() override { UserInfo::m_szUserLanguage.clear(); }
    BattleStats stats;
};

TEST_F(BattleStatsTest, DamageIsTalliedBySideElementKindAndUnit) {
    // enemy, side, deck, type, damage, cri, hp left, unit
    const Hit hits[] = {
        {1, 0, 31, 0, 10, 0, 90.0f, 7},   // fire archer 1, a normal shot
        {1, 0, 31, 0, 15, 1, 75.0f, 7},   // the same unit, critical
        {1, 0, 81, 18, 30, 0, 45.0f, 9},  // fire wizard 1's skill: fire too, never critical
        {2, 1, 61, 0, 12, 0, 88.0f, 11},  // the computer side's ice wizard
        {2, -1, 0, -10, 3, 0, 85.0f, 0},  // poison that no unit owns any more: nobody's
    };
    // Side 0 gets 10 + 15 + 30 = 55, all under element 2. The poison has side -1 and must appear
    // in neither total.
    for (const Hit& hit : hits) stats.OnHit(hit);
    const BattleStats::Side& me = stats.side(0);
    EXPECT_EQ(me.damage, 55);
    EXPECT_EQ(me.byElement[2], 55);
    EXPECT_EQ(me.byDeck.at(31), 25);
    EXPECT_EQ(me.byDeck.at(81), 30);
    // The critical shot counts as a normal hit too, while the skill does not, which leaves two
    // chances of 0.05 each.
    EXPECT_EQ(me.normalHits, 2);
    EXPECT_EQ(me.criticals, 1);
    EXPECT_DOUBLE_EQ(me.expectedCriticals, 0.1);  // two chances of 5 %
    EXPECT_EQ(stats.side(1).damage, 12);
    EXPECT_EQ(stats.side(1).byElement[0], 12);

    // Ranked by total damage within one side: unit 9 has 30, unit 7 has 10 + 15 = 25. Unit 11
    // belongs to the other side and is left out, so fewer than the five asked for come back.
    std::vector<BattleStats::Unit> top = stats.TopUnits(0, 5);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].id, 9u);  // 30 beats 25
    EXPECT_EQ(top[1].id, 7u);
    EXPECT_EQ(top[1].hits, 2);
}

TEST_F(BattleStatsTest, AKillCountsForTheUnitThatStruckTheLastBlow) {
    // The enemy starts with 20 health: unit 3 takes 12 and leaves 8, unit 4 takes the last 8. The
    // kill event names neither unit, so the credit has to come from the latest hit on that enemy,
    // not the largest.
    stats.OnSpawn({5, 0, 1, 20.0f, 1});
    stats.OnHit({5, 0, 11, 0, 12, 0, 8.0f, 3});
    stats.OnHit({5, 0, 21, 0, 8, 0, 0.0f, 4});
    stats.OnKill({5, 0, 2});
    EXPECT_EQ(stats.unit(4).kills, 1);
    EXPECT_EQ(stats.unit(3).kills, 0);
    EXPECT_EQ(stats.side(0).kills, 1);
    // Asking for an unknown unit gives zeros instead of failing.
    EXPECT_EQ(stats.unit(99).damage, 0);  // a unit that never hit
}

TEST_F(BattleStatsTest, OnlyTheFirstEnemyThroughEndsTheBattle) {
    stats.OnSpawn({8, 1, 21, 900.0f, 10});
    stats.OnSpawn({9, 0, 1, 50.0f, 10});
    // Enemy 8 gets through first and fixes the ending; enemy 9 on the other lane must not replace
    // it. The stage 10 in the text comes from the spawn events.
    stats.OnLeak({8, 1, 1});
    stats.OnLeak({9, 0, 1});
    EXPECT_EQ(UIBattleReport::EndingText(stats, false),
              "A boss got through [ff669e]your partner's lane[-] at stage 10");
    EXPECT_EQ(UIBattleReport::EndingText(stats, true),
              "A boss got through [ff669e]the opponent's lane[-] at stage 10");
    BattleStats none;
    EXPECT_EQ(UIBattleReport::EndingText(none, false), "");
}

TEST_F(BattleStatsTest, TheLuckLinesSetWhatHappenedAgainstWhatWasExpected) {
    // Sixteen summons over eight kinds make 2.0 expected of each. Kind 11 comes three times, 31
    // once and the others twice, hence 1 to 3.
    for (int deck : {11, 11, 21, 91, 61, 11, 71, 81, 31, 41, 41, 91, 21, 61, 71, 81})
        stats.OnSummon({0, deck, 1, 10});
    stats.OnSummon({1, 11, 1, 10});  // the computer side's summon is not the player's luck
    // The first 3 of 20 normal hits are critical; at 5 % each, 20 x 0.05 = 1.0 is expected.
    for (int i = 0; i < 20; ++i) stats.OnHit({1, 0, 11, 0, 1, i < 3 ? 1 : 0, 10.0f, 1});
    EXPECT_EQ(UIBattleReport::CriticalLuckText(stats), "Luck: criticals 3 of 20 (expected 1.0)");
    EXPECT_EQ(UIBattleReport::SummonLuckText(stats), "Summons 16: each kind 2.0 expected, got 1 to 3");
}

// The meter in a real battle, fed by the very events a trace records.
class BattleMeterTest : public test::BattleSceneFixture {
protected:
    struct Sum : BattleLog {
        long long damage[2] = {0, 0};
        void OnHit(const Hit& e) override {
            // The check keeps hits of side -1, which no side owns, from indexing outside the two
            // totals.
            if (e.side == 0 || e.side == 1) damage[e.side] += e.damage;
        }
    };
};

TEST_F(BattleMeterTest, TheMeterShowsWhatTheEventLogSaw) {
    UserInfo::m_szUserLanguage = "English";
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Sum sum;
    BattleLog::listener = &sum;
    Engine::RunSeconds(4.0f);
    GameObject* slot = GameObject::Find("UI Root/UIDeckManager/_uiDeckInfo/0");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(Input::ClickObject(slot));
    Engine::RunSeconds(40.0f);
    const BattleStats& stats = BattleMeter::_incetance->stats();
    // Without some damage dealt, the comparisons below would pass on zeros alone.
    EXPECT_GT(sum.damage[0], 0);
    EXPECT_EQ(stats.side(0).damage, sum.damage[0]);
    EXPECT_EQ(stats.side(1).damage, sum.damage[1]);

    GameObject* toggle = GameObject::Find("btn_Meter");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(Input::ClickObject(toggle));
    Engine::Step();
    const std::string shown = BattleMeter::_incetance->lbl_Me->text;
    EXPECT_EQ(shown.rfind("Me " + std::to_string(stats.side(0).damage), 0), 0u) << shown;
    UserInfo::m_szUserLanguage.clear();
}

}  // namespace
}  // namespace qm
