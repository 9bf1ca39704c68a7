/*
 * Plays the computer side of a battle and checks what it buys, merges and upgrades. The cycle
 * tests let engine time pass and then compare gold, counters and levels with the reports in the
 * log; the board tests leave the opening off and call the manager's methods directly. Gold, counts
 * and levels are static and NewComputerBattle resets them, so a test sets its own values after
 * that call. The reports carry side 1 for the computer.
 */
#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "battle/ComputerBoardFixture.h"

namespace qm {
namespace {

using test::ComputerBoardFixture;

// The unit bought is drawn at random, so tests can only check that its index is in the first row
// of the table, the one for grade one.
bool IsGradeOneIndex(int deckIndex) {
    const auto& row = UIDeckManager::DECK_INDEX[0];
    return std::find(std::begin(row), std::end(row), deckIndex) != std::end(row);
}

// Element and gold upgrades arrive in the same list, told apart by the element flag; what this
// does not count is a gold upgrade.
int ElementUpgrades(const std::vector<BattleLog::Upgrade>& upgrades) {
    return static_cast<int>(
        std::count_if(upgrades.begin(), upgrades.end(), [](const auto& u) { return u.element; }));
}

// Adds the prices of both kinds of upgrade, to be compared with the gold that has gone.
int Spent(const std::vector<BattleLog::Upgrade>& upgrades) {
    return std::accumulate(upgrades.begin(), upgrades.end(), 0,
                           [](int sum, const auto& u) { return sum + u.price; });
}

using ComputerCycleTest = ComputerBoardFixture;

// Counts the showings of its object, which may have hidden itself again since.
class ShowCount : public Behaviour {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// Summon prices climb 1, 4, 7. The opening 10 gold pays the first two and leaves 5, where the
// cycle has to wait.
TEST_F(ComputerCycleTest, TheFirstCycleBuysTwoUnitsAndTheGoldUpgradeWaitsForKillPay) {
    NewComputerBattle();
    EXPECT_EQ(AIDeckManager::AI_GameGold, 10);
    Engine::RunSeconds(30.0f);

    ASSERT_EQ(log.summons.size(), 2u);
    EXPECT_EQ(log.summons[0].side, 1);
    EXPECT_EQ(log.summons[0].cell, 1);
    EXPECT_EQ(log.summons[0].price, 1);
    EXPECT_EQ(log.summons[1].side, 1);
    EXPECT_EQ(log.summons[1].cell, 2);
    EXPECT_EQ(log.summons[1].price, 4);
    EXPECT_TRUE(IsGradeOneIndex(log.summons[0].deck));
    EXPECT_TRUE(IsGradeOneIndex(log.summons[1].deck));
    // Each side counts its own summons, so the computer's purchases leave the player's count at 0.
    EXPECT_EQ(AIDeckManager::AI_iDeckMakeCount, 2);
    EXPECT_EQ(DeckManager::m_iDeckMakeCount, 0);
    // 5 gold covers neither the third unit (7) nor the gold upgrade (8).
    EXPECT_EQ(AIDeckManager::AI_GameGold, 5);
    EXPECT_EQ(AIDeckManager::AI_iGetGoldLevel, 0);
    EXPECT_TRUE(log.upgrades.empty());

    // 5 + 10 = 15 gold covers exactly the third unit at 7 and the gold upgrade at 8, which is why
    // the balance ends at 0.
    AIDeckManager::AI_GameGold += 10;  // what its units' kills paid
    Engine::RunSeconds(30.0f);
    ASSERT_EQ(log.summons.size(), 3u);
    EXPECT_EQ(log.summons[2].price, 7);
    ASSERT_FALSE(log.upgrades.empty());
    EXPECT_EQ(log.upgrades[0].side, 1);
    EXPECT_FALSE(log.upgrades[0].element);
    EXPECT_EQ(log.upgrades[0].level, 1);
    EXPECT_EQ(log.upgrades[0].price, 8);
    EXPECT_EQ(AIDeckManager::AI_iGetGoldLevel, 1);
    EXPECT_EQ(AIDeckManager::AI_GameGold, 0);
}

// On a board of one cell the second purchase finds no room, so it is neither counted nor charged:
// 10 - 1 = 9, then 9 - 8 = 1 after the gold upgrade.
TEST_F(ComputerCycleTest, WithRoomForOnlyOneUnitTheOpeningsSecondUnitIsNotPaidFor) {
    NewComputerBattle(EnemyManager::TEAM, 1);
    Engine::RunSeconds(30.0f);

    ASSERT_EQ(log.summons.size(), 1u);
    EXPECT_EQ(AIDeckManager::AI_iDeckMakeCount, 1);
    // The 9 gold left pays the gold upgrade instead.
    EXPECT_EQ(AIDeckManager::AI_iGetGoldLevel, 1);
    EXPECT_EQ(AIDeckManager::AI_GameGold, 1);
    ASSERT_NE(ComputerUnitOn(1), nullptr);
    EXPECT_EQ(decks->dic_AIDeckInfo_Elemental.size(), 1u);
}

TEST_F(ComputerCycleTest, ItBuysElementUpgradesOnlyOnceItHasKeptUpWithThePlayersSummons) {
    struct Case {
        int playerSummons;
        bool elementUpgrades;
    };
    // Against the computer's 6 summons, 100 puts the player far ahead and 0 puts the player
    // behind. The 5000 gold keeps a lack of money from being the reason for no element upgrade.
    for (const Case& c : {Case{100, false}, Case{0, true}}) {
        SCOPED_TRACE(c.playerSummons);
        NewComputerBattle();
        PlaceComputer({11, 12, 13, 21, 22, 23});
        // PlaceComputer fills cells without counting summons, so the count is set by hand to match
        // the six units.
        AIDeckManager::AI_iDeckMakeCount = 6;
        DeckManager::m_iDeckMakeCount = c.playerSummons;
        AIDeckManager::AI_GameGold = 5000;
        Engine::RunSeconds(120.0f);

        // Without this check, the case that expects no element upgrades would also pass if the
        // cycle had never run.
        EXPECT_GT(AIDeckManager::AI_iGetGoldLevel, 0);  // it did play
        EXPECT_EQ(ElementUpgrades(log.upgrades) > 0, c.elementUpgrades);
        // Levels start at 0 and an upgrade report stands for one level, so the sum over all
        // elements must equal the number of element reports.
        int levels = std::accumulate(std::begin(AIDeckManager::AI_iElementalLevel),
                                     std::end(AIDeckManager::AI_iElementalLevel), 0);
        EXPECT_EQ(levels, ElementUpgrades(log.upgrades));
    }
}

// Six different units fill the six cells: there is no room to buy and no twin to merge, which
// leaves upgrades as the only use for gold.
TEST_F(ComputerCycleTest, WithAFullBoardAndNoPairItSpendsGoldOnlyOnUpgrades) {
    NewComputerBattle(EnemyManager::TEAM, 6);
    PlaceComputer({11, 12, 13, 21, 22, 23});
    std::vector<DeckInfo*> units;
    // The pointers are kept because a replaced unit could have the same index; comparing objects
    // shows that nobody was moved or remade.
    for (int i = 1; i <= 6; ++i) units.push_back(ComputerUnitOn(i));
    AIDeckManager::AI_iDeckMakeCount = 6;
    AIDeckManager::AI_GameGold = 800;
    Engine::RunSeconds(150.0f);

    EXPECT_TRUE(log.summons.empty());
    EXPECT_TRUE(log.merges.empty());
    EXPECT_EQ(AIDeckManager::AI_iDeckMakeCount, 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(ComputerUnitOn(i), units[static_cast<size_t>(i - 1)]) << i;
    EXPECT_GT(ElementUpgrades(log.upgrades), 0);
    // Fewer element upgrades than upgrades in total means that at least one gold upgrade was
    // bought too.
    EXPECT_LT(ElementUpgrades(log.upgrades), static_cast<int>(log.upgrades.size()));
    // This balance holds only while nothing else pays or charges the computer during the run.
    EXPECT_EQ(800 - AIDeckManager::AI_GameGold, Spent(log.upgrades));
    // Only ice and poison have units enough to be worth upgrading.
    EXPECT_EQ(AIDeckManager::AI_iElementalLevel[MyDeckAI::FIRE], 0);
    EXPECT_EQ(AIDeckManager::AI_iElementalLevel[MyDeckAI::LIGHT], 0);
}

TEST_F(ComputerCycleTest, ItsElementLevelsPassTwentyAndReplayTheElementsUnitsEffect) {
    NewComputerBattle(EnemyManager::TEAM, 4);
    PlaceComputer({11, 12, 13, 31});
    AIDeckManager::AI_iDeckMakeCount = 4;
    // Starting at 20 makes the first element upgrade the one to level 21, so the limit is crossed
    // at once instead of after a long climb.
    AIDeckManager::AI_iElementalLevel[MyDeckAI::ICE] = 20;
    AIDeckManager::AI_GameGold = 100000;
    std::vector<ShowCount*> effects;
    // The counters are attached after the units' first frame, so showings during their start are
    // not counted.
    for (int i = 1; i <= 4; ++i)
        effects.push_back(ComputerUnitOn(i)->_myDeckAI->g_ElementalUpgradeEffect->AddComponent<ShowCount>());
    Engine::RunSeconds(120.0f);

    EXPECT_GT(AIDeckManager::AI_iElementalLevel[MyDeckAI::ICE], 21);
    // Gold upgrades may come earlier in the list, so the first element upgrade has to be searched
    // for.
    auto first =
        std::find_if(log.upgrades.begin(), log.upgrades.end(), [](const auto& u) { return u.element; });
    ASSERT_NE(first, log.upgrades.end());
    EXPECT_EQ(first->side, 1);
    EXPECT_EQ(first->elementIndex, MyDeckAI::ICE);
    EXPECT_EQ(first->level, 21);
    EXPECT_EQ(first->price, 143);
    for (int i = 1; i <= 3; ++i) EXPECT_GT(effects[static_cast<size_t>(i - 1)]->shown, 0) << i;
    // The fourth unit is the fire archer: an ice upgrade must not replay its effect.
    EXPECT_EQ(effects[3]->shown, 0);
    EXPECT_EQ(AIDeckManager::AI_iElementalLevel[MyDeckAI::FIRE], 0);
}

TEST_F(ComputerCycleTest, StopEndsTheCycleButAMergeAlreadyStartedFinishes) {
    NewComputerBattle(EnemyManager::TEAM, kComputerCells, false);
    PlaceComputer({11, 11});
    AIDeckManager::AI_GameGold = 100;
    ai->StartAI();
    // The merge runs as a coroutine of its own beside the cycle, so StopAI ends the cycle without
    // cutting the merge off halfway. The 100 gold left at the end shows that merging is free.
    ai->StartCoroutine(ai->SetMerge(ComputerUnitOn(2)));
    ai->StopAI();
    Engine::RunSeconds(30.0f);

    ASSERT_EQ(log.merges.size(), 1u);
    EXPECT_EQ(ComputerCell(1)->DeckIndex, 12);
    EXPECT_TRUE(log.summons.empty());
    EXPECT_TRUE(log.upgrades.empty());
    EXPECT_EQ(AIDeckManager::AI_GameGold, 100);
}

using ComputerBoardTest = ComputerBoardFixture;

TEST_F(ComputerBoardTest, OneMergeOfThreeFireArchersMakesOneGradeTwoAndLeavesOneGradeOne) {
    NewComputerBattle(EnemyManager::TEAM, kComputerCells, false);
    PlaceComputer({31, 31, 31});
    DeckInfo* first = ComputerUnitOn(1);
    DeckInfo* second = ComputerUnitOn(2);
    DeckInfo* third = ComputerUnitOn(3);
    // All three are twins, and the check answers with the last one. SetMerge then pairs it with
    // the first twin, in cell 1, and the result stands there; the unit in cell 2 is left over.
    ASSERT_EQ(ai->MergePossibleCheck(), third);

    ai->StartCoroutine(ai->SetMerge(third));
    Engine::RunSeconds(2.1f);

    DeckInfo* merged = ComputerUnitOn(1);
    ASSERT_NE(merged, nullptr);
    // The merged unit is a new object, not the old one raised a grade; both units that went into
    // it are switched off.
    EXPECT_NE(merged, first);
    EXPECT_EQ(merged->DeckIndex, 32);
    EXPECT_EQ(ComputerCell(1)->DeckIndex, 32);
    EXPECT_EQ(merged->DeckPosition, 1);
    EXPECT_EQ(merged->_myDeckAI->_deckUser, MyDeckAI::AI);
    EXPECT_FALSE(merged->gameObject->GetComponent<BoxCollider>()->enabled);
    EXPECT_EQ(merged->transform().position(), ComputerCell(1)->transform().position());
    EXPECT_EQ(merged->_myDeckAI->_animPlayer->GetCurrentState(), "Merge");
    EXPECT_EQ(mergeEffects[0]->iObjectCount, 1);

    EXPECT_EQ(ComputerUnitOn(2), second);
    EXPECT_EQ(ComputerCell(2)->DeckIndex, 31);
    EXPECT_EQ(ComputerUnitOn(3), nullptr);
    EXPECT_EQ(ComputerCell(3)->DeckIndex, 0);
    EXPECT_FALSE(first->gameObject->activeSelf());
    EXPECT_FALSE(third->gameObject->activeSelf());
    EXPECT_TRUE(second->gameObject->activeSelf());

    // The list keeps its order: the survivor stays and the merged unit is added at the end. Both
    // carry element 3, since a merge raises the grade and keeps the element.
    DeckManager::ElementalList expected = {{second, 3}, {merged, 3}};
    EXPECT_EQ(decks->dic_AIDeckInfo_Elemental, expected);
    EXPECT_TRUE(decks->dic_DeckInfo_Elemental.empty());
    ASSERT_EQ(log.merges.size(), 1u);
    EXPECT_EQ(log.merges[0].side, 1);
    EXPECT_EQ(log.merges[0].deck, 32);
    EXPECT_EQ(log.merges[0].cell, 1);
    EXPECT_EQ(ai->MergePossibleCheck(), nullptr);
}

// Two merges are started for the same unit. The first uses up cells 3 and 1; the second must
// notice that its unit is gone, or the 11 in cell 2 would be drawn in as well. Three units less
// two plus one leaves 2 entries.
TEST_F(ComputerBoardTest, AUnitAlreadyMergedAwayIsNotMergedAgain) {
    NewComputerBattle(EnemyManager::TEAM, kComputerCells, false);
    PlaceComputer({11, 11, 11});
    DeckInfo* third = ComputerUnitOn(3);
    ai->StartCoroutine(ai->SetMerge(third));
    ai->StartCoroutine(ai->SetMerge(third));
    Engine::RunSeconds(2.1f);

    EXPECT_EQ(log.merges.size(), 1u);
    EXPECT_EQ(ComputerCell(1)->DeckIndex, 12);
    EXPECT_EQ(ComputerCell(2)->DeckIndex, 11);
    EXPECT_EQ(decks->dic_AIDeckInfo_Elemental.size(), 2u);
}

TEST_F(ComputerBoardTest, AMergeFindsTheLastUnitThatHasATwin) {
    struct Case {
        std::vector<int> board;
        bool merges;
        int expectedCell;  ///< 0: none
    };
    // In {11, 21, 11, 21} the last unit has a twin in cell 2, so the answer is 4. In {11, 21, 11,
    // 31} the 31 stands alone and the search falls back to cell 3. The last case has a pair but
    // merging is turned off.
    const Case cases[] = {
        {{}, true, 0},
        {{11, 21, 31, 41}, true, 0},
        {{14, 14}, true, 0},  // the top grade has nowhere to go
        {{11, 21, 11, 21}, true, 4},
        {{11, 21, 11, 31}, true, 3},
        {{93, 93, 94}, true, 2},
        {{11, 11}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        NewComputerBattle(EnemyManager::TEAM, kComputerCells, false);
        // PlaceComputer takes an initializer list, which a vector cannot become, so the units go
        // in one by one, with a frame after each.
        for (int deckIndex : c.board) PlaceComputer({deckIndex});
        // Set after NewComputerBattle, which makes a new manager for each case.
        ai->bMergeType = c.merges;
        DeckInfo* expected = c.expectedCell > 0 ? ComputerUnitOn(c.expectedCell) : nullptr;
        EXPECT_EQ(ai->MergePossibleCheck(), expected);
    }
}

TEST_F(ComputerBoardTest, ItsUnitsStandOnItsCellsFacingAwayFromThePlayersAndIgnoreTheFinger) {
    struct Case {
        EnemyManager::GAME_MODE mode;
        float facing;
    };
    for (const Case& c : {Case{EnemyManager::TEAM, 180.0f}, Case{EnemyManager::PVP, 0.0f}}) {
        SCOPED_TRACE(c.mode);
        NewComputerBattle(c.mode, 2, false);
        // Choosing cell 2 while cell 1 is free shows that MakeDeck uses the number it is given and
        // does not look for the first empty cell.
        ASSERT_TRUE(ai->MakeDeck(2));
        EXPECT_EQ(ai->GetEmptyDeckPosition(), 1);
        Engine::Step();

        DeckInfo* unit = ComputerUnitOn(2);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(IsGradeOneIndex(unit->DeckIndex));
        EXPECT_EQ(ComputerCell(2)->DeckIndex, unit->DeckIndex);
        EXPECT_EQ(unit->DeckPosition, 2);
        EXPECT_EQ(unit->transform().position(), ComputerCell(2)->transform().position());
        Quaternion expected = Math::Euler(0.0f, c.facing, 0.0f);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(unit->transform().rotation(), expected)), 1.0f, 1e-5f);
        EXPECT_EQ(unit->_myDeckAI->_deckUser, MyDeckAI::AI);
        DeckManager::ElementalList entries = {{unit, DeckManager::GetDeckElementalType(unit->DeckIndex)}};
        EXPECT_EQ(decks->dic_AIDeckInfo_Elemental, entries);
        EXPECT_TRUE(decks->dic_DeckInfo_Elemental.empty());
        EXPECT_TRUE(log.summons.empty());  // only a bought unit is a summon

        // Its touch area went off on its first frame, and even on it ignores the finger.
        auto* touchArea = unit->gameObject->GetComponent<BoxCollider>();
        EXPECT_FALSE(touchArea->enabled);
        // Turned back on by hand, so that the refusal below comes from the unit itself and not
        // from a missing touch area. The drag aims at the player's cell 1, which must stay empty.
        touchArea->enabled = true;
        DragTo(unit, 1);
        EXPECT_FALSE(unit->bSelect);
        EXPECT_EQ(ComputerUnitOn(2), unit);
        EXPECT_EQ(unit->transform().position(), ComputerCell(2)->transform().position());
        EXPECT_EQ(Cell(1)->DeckIndex, 0);
    }
}

TEST_F(ComputerBoardTest, PlacingOnACellThatIsNotAnEmptyComputerCellDoesNothing) {
    NewComputerBattle(EnemyManager::TEAM, 2, false);
    ASSERT_TRUE(ai->MakeDeck(1));
    DeckInfo* unit = ComputerUnitOn(1);
    // With two cells, 0 and -1 lie below the range, 3 is just past its end and 100 far beyond; 1
    // is a real cell but already taken.
    for (int number : {0, -1, 1, 3, 100}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(ai->MakeDeck(number));
    }
    EXPECT_EQ(ComputerUnitOn(1), unit);
    EXPECT_EQ(ComputerCell(2)->DeckIndex, 0);
    EXPECT_EQ(decks->dic_AIDeckInfo_Elemental.size(), 1u);
    ASSERT_TRUE(ai->MakeDeck(2));
    // A full board gives 0, which is never a cell number because cells count from 1.
    EXPECT_EQ(ai->GetEmptyDeckPosition(), 0);
}

TEST_F(ComputerBoardTest, ItUpgradesOnlyAnElementItHasAtLeastTwoUnitsOf) {
    struct Case {
        std::vector<int> board;
        std::set<int> answers;  ///< every answer allowed
        bool alwaysOne;         ///< 0 is never the answer
    };
    // In the fourth case ice has three units and 24 stands alone, while 81 and 82 count together
    // as element 3. The answer 0, no upgrade, stays possible until all four elements have two
    // units, as in the last case.
    const Case cases[] = {
        {{}, {0}, false},
        {{11, 21, 31, 41}, {0}, false},
        {{11, 12, 21, 31}, {0, 1}, false},
        {{11, 12, 13, 24, 81, 82}, {0, 1, 3}, false},
        {{11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43}, {1, 2, 3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        NewComputerBattle(EnemyManager::TEAM, kComputerCells, false);
        for (int deckIndex : c.board) PlaceComputer({deckIndex});
        std::set<int> seen;
        // The answer is random, so it is drawn 200 times and the distinct results are collected. A
        // single draw could show neither a forbidden answer nor a missing one reliably.
        for (int draw = 0; draw < 200; ++draw) seen.insert(ai->GetRandElementalIndex());
        if (c.alwaysOne) {
            EXPECT_EQ(seen, c.answers);
        } else {
            EXPECT_TRUE(std::includes(c.answers.begin(), c.answers.end(), seen.begin(), seen.end()));
            EXPECT_EQ(seen.size(), c.answers.size());  // each allowed answer does come up
        }
    }
}

}  // namespace
}  // namespace qm
