/*
 * Checks the static arithmetic of DeckManager: prices, the reading of deck indexes, gold, damage,
 * attack interval, critical, skill, boss and mana values, and the reset at the start of a battle.
 * The formulas take a unit or an owner and read static tables of rune options, penta options and
 * element levels, kept apart for the player and the computer side. Tests write into these tables,
 * call a formula and compare the result with a number worked out by hand. As the tables outlive a
 * test, the fixture clears them before and after it, and loops that change them clear them again
 * for each case.
 */
#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/AIDeckManager.h"
#include "battle/BattleFixture.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckManager.h"
#include "platform/GameObject.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "support/BattleState.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;
using User = MyDeckAI::DECK_USER;
using Element = MyDeckAI::DECK_ELEMENTAL;

constexpr auto kNobody = static_cast<User>(2);  // an owner that is neither side

// Every test starts with empty option tables and level counters, as a first battle does.
class DeckManagerTest : public EngineFixture {
protected:
    // The clear comes after the base set-up and, in TearDown, before the base tear-down, so it
    // runs while the engine fixture is in place.
    void SetUp() override {
        EngineFixture::SetUp();
        test::ClearBattleState();
    }
    void TearDown() override {
        test::ClearBattleState();
        EngineFixture::TearDown();
    }

    // The element is given apart from the deck index, so a test can build a pair that disagrees,
    // such as a FIRE unit on index 11, and see which of the two a formula follows.
    static MyDeckAI* MakeUnit(User owner, Element element, int deckIndex) {
        return test::MakeBoardUnit(owner, element, deckIndex);
    }
};

TEST_F(DeckManagerTest, PricesFollowTheirTables) {
    // The step is 3 except between 6 and 7 summons, where it is 4. A plain 3n + 1 would match up
    // to 19 and then give 22 instead of 23.
    const int make[] = {1, 4, 7, 10, 13, 16, 19, 23, 26, 29, 32};
    for (int n = 0; n < static_cast<int>(std::size(make)); ++n) {
        EXPECT_EQ(DeckManager::GetDeckMakePrice(n), make[n]) << "summons before " << n;
    }
    // Level 7 adds only 8 because 7 x 3.85 truncates to 26.
    const int gold[] = {8, 16, 26, 36, 46, 56, 66, 74, 84};
    for (int l = 0; l < static_cast<int>(std::size(gold)); ++l) {
        EXPECT_EQ(DeckManager::GetGoldUpgradePrice(l), gold[l]) << "gold level " << l;
    }
    struct Case {
        int level;
        int price;
    };
    // The values agree with 11 + trunc(6.6 x level): level 4 gives 11 + trunc(26.4) = 37 and level
    // 19 gives 11 + trunc(125.4) = 136. The uneven steps of 6 and 7 come from that cut.
    for (Case c :
         {Case{0, 11}, Case{1, 17}, Case{2, 24}, Case{3, 30}, Case{4, 37}, Case{5, 44}, Case{19, 136}}) {
        EXPECT_EQ(DeckManager::GetElementalUpgradePrice(c.level), c.price) << "element level " << c.level;
    }
}

TEST_F(DeckManagerTest, DeckIndexOperationsOverTheWholeTable) {
    // Kind 5 does not exist: 1 to 4 are archers and 6 to 9 wizards, and both runs go through the
    // four elements in the same order.
    const int kinds[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    const int elementalTypes[8] = {1, 2, 3, 4, 1, 2, 3, 4};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            int index = UIDeckManager::DECK_INDEX[row][col];
            // The tens hold the kind and the units the grade, counted from 1. Row 2, column 4 is 6
            // x 10 + 2 + 1 = 63.
            EXPECT_EQ(index, kinds[col] * 10 + row + 1);
            EXPECT_EQ(DeckManager::GetDeckGrade(index), row + 1) << index;
            EXPECT_EQ(DeckManager::GetDeckType(index), kinds[col]) << index;
            EXPECT_EQ(DeckManager::GetDeckElementalType(index), elementalTypes[col]) << index;
            // Grade 4 is the last one, so the upgrade index is asked for only in the first three
            // rows, where it is the same kind one grade higher.
            EXPECT_EQ(DeckManager::GetDeckUpgradeCheck(index), row < 3) << index;
            if (row < 3) {
                EXPECT_EQ(DeckManager::GetUpgradeDeckIndex(index), UIDeckManager::DECK_INDEX[row + 1][col]);
            }
        }
    }
    // Plain numbers that do not depend on the tables above: 81 is kind 8, and 8 - 5 = 3 is its
    // element type, which counts from 1.
    EXPECT_EQ(DeckManager::GetDeckElementalType(81), 3);
    EXPECT_EQ(DeckManager::GetDeckType(81), 8);
    EXPECT_FALSE(DeckManager::GetDeckUpgradeCheck(14));
    EXPECT_TRUE(DeckManager::GetDeckUpgradeCheck(93));
    EXPECT_EQ(DeckManager::GetUpgradeDeckIndex(93), 94);
}

TEST_F(DeckManagerTest, GoldValueAddsTheKillersRuneAndNeverFallsBelowOne) {
    // Without a unit there is no rune to add, which leaves the base of 2 plus 2 for each level: 2
    // at level 0 and 8 at level 3.
    EXPECT_EQ(DeckManager::GetGoldValue(0, nullptr), 2);
    EXPECT_EQ(DeckManager::GetGoldValue(3, nullptr), 8);

    // A rune option sits at kind x 10 + option number, and option 2 is the gold bonus. Index 82 is
    // therefore the gold option of kind 8.
    UIRuneManager::m_fRuneOptionValue[12] = 3.7f;     // player's archer ice
    UIRuneManager::m_fRuneOptionValue[82] = 5.0f;     // player's wizard fire
    UIRuneManager::m_fRuneOptionValue[32] = 9.0f;     // player's archer fire
    UIRuneManager::m_fRuneOptionValue_AI[12] = 1.0f;  // computer side's archer ice
    UIRuneManager::m_fRuneOptionValue[22] = -50.0f;   // player's archer poison
    struct Case {
        User owner;
        Element element;
        int deckIndex;
        int level;
        int expected;
    };
    // The bonus is cut to a whole number, so 3.7 pays 3. In the poison case 8 - 50 would be
    // negative and the result stops at 1. An owner of neither side and an element outside the enum
    // find no option and keep the base of 8.
    for (Case c : {
             Case{MyDeckAI::ME, MyDeckAI::ICE, 11, 0, 2 + 3},
             Case{MyDeckAI::AI, MyDeckAI::ICE, 11, 0, 2 + 1},
             Case{MyDeckAI::ME, MyDeckAI::FIRE, 81, 1, 4 + 5},
             // The kind follows the board record's type and the unit's own element.
             Case{MyDeckAI::ME, MyDeckAI::FIRE, 11, 1, 4 + 9},
             Case{MyDeckAI::ME, MyDeckAI::POISON, 21, 3, 1},
             Case{kNobody, MyDeckAI::ICE, 11, 3, 8},
             Case{MyDeckAI::ME, static_cast<Element>(7), 11, 3, 8},
         }) {
        MyDeckAI* unit = MakeUnit(c.owner, c.element, c.deckIndex);
        EXPECT_EQ(DeckManager::GetGoldValue(c.level, unit), c.expected)
            << "owner " << c.owner << " element " << c.element << " index " << c.deckIndex;
    }

    // The archer or wizard type comes from the board record. With the record gone the kind is
    // unknown, so the rune of 3.7 set above is not added and 8 remains, not 11.
    MyDeckAI* loose = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
    loose->_deckInfo = nullptr;
    EXPECT_EQ(DeckManager::GetGoldValue(3, loose), 8);
}

TEST_F(DeckManagerTest, HitDamageFromGradeItemPointAndElementLevel) {
    struct Case {
        User owner;
        Element element;
        int deckIndex;
        int playerLevel;  // of the unit's element
        int aiLevel;
        int expected;
    };
    // The element part grows with the hit: level + trunc(level x (hit x 0.1 + 2)) fits the rows.
    // For the player's 116 at level 20 it is 20 + trunc(20 x 13.6) = 292, for 408 in total. The
    // computer side starts from 115 without the own point, so it is 20 + 270 and the total is 405.
    for (Case c : {
             Case{MyDeckAI::ME, MyDeckAI::ICE, 11, 0, 0, 6},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 12, 0, 0, 16},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 13, 0, 0, 34},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 14, 0, 0, 71},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 61, 0, 0, 10},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 62, 0, 0, 25},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 63, 0, 0, 55},
             // The player's own point: trunc(1.15) = 1.
             Case{MyDeckAI::ME, MyDeckAI::ICE, 64, 0, 0, 116},
             Case{MyDeckAI::ME, MyDeckAI::LIGHT, 94, 0, 0, 116},
             Case{MyDeckAI::AI, MyDeckAI::ICE, 64, 0, 0, 115},
             Case{MyDeckAI::AI, MyDeckAI::ICE, 14, 0, 0, 71},
             // 6 + 0 + (1 + trunc(0.6 + 2))
             Case{MyDeckAI::ME, MyDeckAI::FIRE, 31, 1, 0, 9},
             // 116 + 20 + 272
             Case{MyDeckAI::ME, MyDeckAI::LIGHT, 94, 20, 0, 408},
             Case{MyDeckAI::AI, MyDeckAI::LIGHT, 94, 0, 20, 405},
             Case{MyDeckAI::AI, MyDeckAI::POISON, 21, 0, 1, 9},
             // Each side reads only its own levels.
             Case{MyDeckAI::AI, MyDeckAI::POISON, 21, 5, 0, 6},
             Case{MyDeckAI::ME, MyDeckAI::POISON, 21, 0, 5, 6},
             Case{kNobody, MyDeckAI::ICE, 64, 3, 3, 115},
             Case{MyDeckAI::ME, static_cast<Element>(7), 14, 0, 0, 71},
             // Not a unit.
             Case{MyDeckAI::ME, MyDeckAI::ICE, 0, 0, 0, 0},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 10, 0, 0, 0},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 15, 0, 0, 0},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 51, 0, 0, 0},
             Case{MyDeckAI::ME, MyDeckAI::ICE, -11, 0, 0, 0},
             Case{MyDeckAI::ME, MyDeckAI::ICE, 101, 0, 0, 0},
         }) {
        // The levels are static, so those of the case before would otherwise add to this one.
        test::ClearBattleState();
        // Element 7 lies outside the level arrays, so its case must not write to them.
        if (c.element >= MyDeckAI::ICE && c.element <= MyDeckAI::LIGHT) {
            // Both sides' levels go to the same element, so a formula that read the wrong side
            // would show up in the cases where the two differ.
            DeckManager::m_iElementalLevel[c.element] = c.playerLevel;
            AIDeckManager::AI_iElementalLevel[c.element] = c.aiLevel;
        }
        MyDeckAI* unit = MakeUnit(c.owner, c.element, c.deckIndex);
        // An index that names no unit gives 0 even with a unit passed in: 10 and 15 have no valid
        // grade, 51 falls on the missing kind 5, and 0, -11 and 101 are outside the table.
        EXPECT_EQ(DeckManager::GetDeckDamage(unit, c.deckIndex), c.expected)
            << "owner " << c.owner << " element " << c.element << " index " << c.deckIndex;
    }
    // A missing unit still has the base damage of its grade, but no owner or element whose bonuses
    // could be added.
    EXPECT_EQ(DeckManager::GetDeckDamage(nullptr, 14), 71);
    EXPECT_EQ(DeckManager::GetElementalDamage(nullptr, 71), 0);
}

// Sets one rune option at a time, in both tables, and records which operations move. A unit must
// read exactly its own kind's options (and, for damage, option 6 of the other type of its element)
// from its owner's table.
TEST_F(DeckManagerTest, EachFormulaReadsItsOwnRuneOptions) {
    struct Case {
        User owner;
        Element element;
        int deckIndex;
        // Option indexes that must change the result when they alone are set.
        std::set<int> damage, gold, skill, mana;
    };
    const Case cases[] = {
        {MyDeckAI::ME, MyDeckAI::ICE, 14, {13, 16, 66}, {12}, {11}, {14}},
        {MyDeckAI::ME, MyDeckAI::ICE, 64, {63, 66, 16}, {62}, {61}, {64}},
        {MyDeckAI::ME, MyDeckAI::POISON, 74, {73, 76, 26}, {72}, {71}, {74}},
        {MyDeckAI::AI, MyDeckAI::LIGHT, 44, {43, 46, 96}, {42}, {41}, {44}},
        {MyDeckAI::AI, MyDeckAI::FIRE, 84, {83, 86, 36}, {82}, {81}, {84}},
        {kNobody, MyDeckAI::ICE, 14, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        MyDeckAI* unit = MakeUnit(c.owner, c.element, c.deckIndex);
        for (bool aiTable : {false, true}) {
            float* table = aiTable ? UIRuneManager::m_fRuneOptionValue_AI : UIRuneManager::m_fRuneOptionValue;
            // The reference values are taken with empty tables, so each later difference comes
            // from the one option set in the loop.
            test::ClearBattleState();
            const int damage = DeckManager::GetDeckDamage(unit, c.deckIndex);
            const int gold = DeckManager::GetGoldValue(0, unit);
            const int skill = DeckManager::GetDeckSkillDamage(c.deckIndex, unit);
            const int mana = DeckManager::GetLastMP(c.deckIndex, unit);
            std::set<int> damageRead, goldRead, skillRead, manaRead;
            for (int i = 0; i < 99; ++i) {
                // Clearing on each turn keeps a single option non-zero. Without it, an option set
                // earlier would go on changing the results and later indexes would be recorded
                // wrongly.
                test::ClearBattleState();
                // The value must be large enough to survive the cut to whole numbers, since a
                // small option such as 0.4 could be read and still leave the result unchanged.
                table[i] = 50.0f;
                if (DeckManager::GetDeckDamage(unit, c.deckIndex) != damage) damageRead.insert(i);
                if (DeckManager::GetGoldValue(0, unit) != gold) goldRead.insert(i);
                if (DeckManager::GetDeckSkillDamage(c.deckIndex, unit) != skill) skillRead.insert(i);
                if (DeckManager::GetLastMP(c.deckIndex, unit) != mana) manaRead.insert(i);
            }
            // True for the AI table with a computer unit and for the player table otherwise. The
            // owner of neither side thus counts the player table as its own, but its expected sets
            // are empty, so both tables must leave it unmoved.
            const bool own = aiTable == (c.owner == MyDeckAI::AI);
            const std::set<int> none;
            std::string where =
                "index " + std::to_string(c.deckIndex) + (aiTable ? " AI table" : " player table");
            EXPECT_EQ(damageRead, own ? c.damage : none) << where;
            EXPECT_EQ(goldRead, own ? c.gold : none) << where;
            EXPECT_EQ(skillRead, own ? c.skill : none) << where;
            EXPECT_EQ(manaRead, own ? c.mana : none) << where;
        }
    }
}

TEST_F(DeckManagerTest, RuneOptionsAddToTheSkillAndMana) {
    MyDeckAI* archer = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
    MyDeckAI* wizard = MakeUnit(MyDeckAI::AI, MyDeckAI::ICE, 61);
    // With empty tables the base mana is 50 for an archer and 60 for a wizard.
    EXPECT_EQ(DeckManager::GetLastMP(11, archer), 50);
    EXPECT_EQ(DeckManager::GetLastMP(61, wizard), 60);
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(11, archer), 0);

    UIRuneManager::m_fRuneOptionValue[14] = -5.9f;
    UIRuneManager::m_fRuneOptionValue_AI[64] = 7.9f;
    UIRuneManager::m_fRuneOptionValue[11] = 12.5f;
    UIPentagonManager::m_fPentaOptionValue_ARCHER[4] = 3.9f;
    // The option is cut before it is added: trunc(-5.9) = -5 gives 45, while cutting the sum 44.1
    // would give 44.
    EXPECT_EQ(DeckManager::GetLastMP(11, archer), 45);  // truncated toward zero
    EXPECT_EQ(DeckManager::GetLastMP(61, wizard), 67);
    // Cutting 3.9 + 12.5 = 16.4 as one sum would give 16.
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(11, archer), 3 + 12);  // each part truncated alone

    // The three damage runes are summed before truncation: 0.4 x 3 gives 1, not 0.
    MyDeckAI* hitter = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 14);
    UIRuneManager::m_fRuneOptionValue[13] = 0.4f;
    UIRuneManager::m_fRuneOptionValue[16] = 0.4f;
    UIRuneManager::m_fRuneOptionValue[66] = 0.4f;
    // The runes' 1.2 and the player's own point come to 2 on a hit of 100. If each rune were cut
    // alone, only the own point would be left.
    EXPECT_EQ(DeckManager::GetItemDamage(hitter, 14, 100), 2);
}

// Each owner and type reads one penta array; the others are filled with nonsense to show they are
// left alone.
TEST_F(DeckManagerTest, PentaOptionsOfTheOwnerAndType) {
    struct Case {
        User owner;
        int deckIndex;
        // The one array this owner and type may read.
        float* penta;
        int damage;
        float interval;
    };
    // The player's own 1 percent joins the penta's 30 before the cut: 71 x 0.31 = 22.01 gives 22
    // and 115 x 0.31 = 35.65 gives 35. The computer side has only the 30: 21.3 gives 21 and 34.5
    // gives 34. The interval loses 10 percent in each case.
    const Case cases[] = {
        {MyDeckAI::ME, 14, UIPentagonManager::m_fPentaOptionValue_ARCHER, 71 + 22, 1.55f - 0.155f},
        {MyDeckAI::ME, 64, UIPentagonManager::m_fPentaOptionValue_WIZARD, 115 + 35, 2.2f - 0.22f},
        {MyDeckAI::AI, 14, UIPentagonManager::m_fPentaOptionValue_ARCHER_AI, 71 + 21, 1.57f - 0.157f},
        {MyDeckAI::AI, 64, UIPentagonManager::m_fPentaOptionValue_WIZARD_AI, 115 + 34, 2.21f - 0.221f},
    };
    float* all[] = {
        UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
        UIPentagonManager::m_fPentaOptionValue_ARCHER_AI, UIPentagonManager::m_fPentaOptionValue_WIZARD_AI};
    for (const Case& c : cases) {
        test::ClearBattleState();
        // All four arrays get the nonsense first and the right one is then overwritten. In the
        // other order the fill would wipe out the options under test.
        for (float* other : all) std::fill(other, other + 6, 1000.0f);
        // By position: damage, attack speed, critical chance, critical damage, skill damage and
        // boss damage. The fractions show which results are cut to whole numbers.
        const float options[6] = {30.0f, 10.0f, 7.5f, 30.9f, 12.7f, 25.5f};
        std::copy(std::begin(options), std::end(options), c.penta);
        MyDeckAI* unit = MakeUnit(c.owner, MyDeckAI::ICE, c.deckIndex);

        EXPECT_EQ(DeckManager::GetDeckDamage(unit, c.deckIndex), c.damage) << c.owner << " " << c.deckIndex;
        EXPECT_FLOAT_EQ(DeckManager::GetDeckATS(c.deckIndex, c.owner), c.interval)
            << c.owner << " " << c.deckIndex;
        // The chance keeps its fraction, 5 + 7.5, while the critical damage below is cut: 50 +
        // trunc(30.9) = 80.
        EXPECT_FLOAT_EQ(DeckManager::GetDeckCriProb(c.deckIndex, c.owner), 12.5f);
        EXPECT_EQ(DeckManager::GetDeckCriDamage(c.deckIndex, c.owner), 80);
        EXPECT_EQ(DeckManager::GetDeckSkillDamage(c.deckIndex, unit), 12);
        EXPECT_EQ(DeckManager::GetDeckBossDamage(c.deckIndex, c.owner), 25);
    }
}

TEST_F(DeckManagerTest, AttackIntervalBasesAndThePentaSpeedExample) {
    struct Case {
        User owner;
        int deckIndex;
        float expected;
    };
    for (Case c : {Case{MyDeckAI::ME, 11, 1.55f}, Case{MyDeckAI::ME, 94, 2.2f}, Case{MyDeckAI::AI, 44, 1.57f},
                   Case{MyDeckAI::AI, 61, 2.21f}, Case{kNobody, 11, 0.0f}}) {
        // With no penta set the base must come back unchanged, hence the exact comparison. The
        // owner of neither side has no base and gets 0.
        EXPECT_EQ(DeckManager::GetDeckATS(c.deckIndex, c.owner), c.expected) << c.owner << " " << c.deckIndex;
    }
    UIPentagonManager::m_fPentaOptionValue_ARCHER[1] = 10.0f;
    // Ten percent off the interval: 1.55 x 0.9 = 1.395.
    EXPECT_FLOAT_EQ(DeckManager::GetDeckATS(11, MyDeckAI::ME), 1.395f);
}

// The archer line for the item damage alone lies between 59 and 60; nothing valid sits there, but
// the other operations call 50-59 wizards.
TEST_F(DeckManagerTest, ItemDamageCountsFiftiesAsArchers) {
    MyDeckAI* unit = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 55);
    UIPentagonManager::m_fPentaOptionValue_ARCHER[0] = 49.0f;
    UIPentagonManager::m_fPentaOptionValue_WIZARD[4] = 7.0f;
    // Index 55 takes the archer's 49 and the player's own point, 50 in all. Index 60 already reads
    // the wizard array, whose damage option is empty, so only the own point is left.
    EXPECT_EQ(DeckManager::GetItemDamage(unit, 55, 100), 50);
    EXPECT_EQ(DeckManager::GetItemDamage(unit, 60, 100), 1);
    // The skill formula puts the same index 55 on the wizard side and reads the 7 set there.
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(55, unit), 7);
}

TEST_F(DeckManagerTest, AnOwnerOfNeitherSideGetsOnlyTheBaseValues) {
    // Each penta and rune table is filled, so reading any of them would move a result away from
    // its base.
    for (float* penta :
         {UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
          UIPentagonManager::m_fPentaOptionValue_ARCHER_AI,
          UIPentagonManager::m_fPentaOptionValue_WIZARD_AI}) {
        std::fill(penta, penta + 6, 40.0f);
    }
    std::fill(std::begin(UIRuneManager::m_fRuneOptionValue), std::end(UIRuneManager::m_fRuneOptionValue),
              40.0f);
    std::fill(std::begin(UIRuneManager::m_fRuneOptionValue_AI),
              std::end(UIRuneManager::m_fRuneOptionValue_AI), 40.0f);
    MyDeckAI* unit = MakeUnit(kNobody, MyDeckAI::ICE, 14);
    EXPECT_EQ(DeckManager::GetDeckCriProb(14, kNobody), 5.0f);
    EXPECT_EQ(DeckManager::GetDeckCriDamage(14, kNobody), 50);
    EXPECT_EQ(DeckManager::GetDeckBossDamage(14, kNobody), 0);
    EXPECT_EQ(DeckManager::GetDeckATS(14, kNobody), 0.0f);
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(14, unit), 0);
    // Mana has no base without a known side: the result is 0, not the archer's 50.
    EXPECT_EQ(DeckManager::GetLastMP(14, unit), 0);
    EXPECT_EQ(DeckManager::GetItemDamage(unit, 14, 71), 0);
    // Only the grade's base of 71 remains, since the item part above is 0 and the element levels
    // are empty.
    EXPECT_EQ(DeckManager::GetDeckDamage(unit, 14), 71);
    EXPECT_EQ(DeckManager::GetGoldValue(0, unit), 2);
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(14, nullptr), 0);
    EXPECT_EQ(DeckManager::GetLastMP(14, nullptr), 0);
}

TEST_F(DeckManagerTest, ANewBattleResetsBothSidesCounters) {
    // Values left by an earlier battle. They must be non-zero, or the checks below would pass
    // without a reset.
    DeckManager::m_iDeckMakeCount = 9;
    DeckManager::m_iGetGoldLevel = 4;
    std::fill(std::begin(DeckManager::m_iElementalLevel), std::end(DeckManager::m_iElementalLevel), 20);
    AIDeckManager::AI_iDeckMakeCount = 7;
    AIDeckManager::AI_iGetGoldLevel = 3;
    std::fill(std::begin(AIDeckManager::AI_iElementalLevel), std::end(AIDeckManager::AI_iElementalLevel), 25);

    GameObject* object = GameObject::Create("DeckManager");
    // No engine step follows before the checks, so the reset and the taking of the slot must
    // happen while the component is being added.
    auto* manager = object->AddComponent<DeckManager>();
    EXPECT_EQ(DeckManager::_incetance, manager);
    EXPECT_EQ(DeckManager::m_iDeckMakeCount, 0);
    EXPECT_EQ(DeckManager::m_iGetGoldLevel, 0);
    EXPECT_EQ(AIDeckManager::AI_iDeckMakeCount, 0);
    EXPECT_EQ(AIDeckManager::AI_iGetGoldLevel, 0);
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(DeckManager::m_iElementalLevel[e], 0) << e;
        EXPECT_EQ(AIDeckManager::AI_iElementalLevel[e], 0) << e;
    }
    EXPECT_TRUE(manager->dic_DeckInfo_Elemental.empty());
    EXPECT_TRUE(manager->dic_AIDeckInfo_Elemental.empty());
    EXPECT_EQ(DeckManager::START_GOLD, 10);

    // A later battle's manager takes the slot; the slot never points at a manager that is gone.
    auto* next = GameObject::Create("DeckManager")->AddComponent<DeckManager>();
    EXPECT_EQ(DeckManager::_incetance, next);
    // The older manager goes while the newer one holds the slot, so its removal may clear the slot
    // only if the slot still points at itself. The step gives the destruction a frame to finish.
    GameObject::Destroy(object);
    Engine::Step();
    EXPECT_EQ(DeckManager::_incetance, next);
    GameObject::Destroy(next->gameObject);
    Engine::Step();
    EXPECT_EQ(DeckManager::_incetance, nullptr);
}

}  // namespace
}  // namespace qm
