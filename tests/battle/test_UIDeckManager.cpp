/*
 * Checks the player's board: buying units from the slots, and dragging them to merge, swap, move
 * or fall back. The tests act through taps and drags on the simulated screen, or put units down
 * directly, and then compare the three places that must agree: the cell's unit number, the cell's
 * pointer to its unit, and the unit's own cell number and position. The log shows which summons
 * and merges took place, so a refused action can be told from one that did something. A battle has
 * to be started before any slot or cell is used.
 */
#include <string>
#include <vector>

#include "battle/BoardFixture.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckInfo.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace qm {
namespace {

using test::BoardFixture;

class SummonTest : public BoardFixture {
protected:
    // The base fixture is set up first, since the battle is started on top of it.
    void SetUp() override {
        BoardFixture::SetUp();
        NewBattle();
    }
};

// The price is shared by the slots and rises by 3 with each purchase: 1, 4, 7. From 10 gold that
// leaves 9, then 5, which no longer pays for the third.
TEST_F(SummonTest, TheStartingGoldBuysTwoUnitsAndTheThirdIsRefusedWithAFlash) {
    ASSERT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(Slot(1)->lbl_DeckMakePrice->text, "1");

    // Noted before the tap, so that the cell, the unit and the log are compared with what the slot
    // offered at that moment.
    int firstUnit = Slot(1)->DeckIndex;
    Tap(Slot(1)->gameObject);
    EXPECT_EQ(GameManager::GameGold, 9);
    EXPECT_EQ(Cell(1)->DeckIndex, firstUnit);
    ASSERT_NE(UnitOn(1), nullptr);
    EXPECT_EQ(UnitOn(1)->DeckIndex, firstUnit);
    EXPECT_EQ(UnitOn(1)->DeckPosition, 1);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Slot(slot)->lbl_DeckMakePrice->text, "4") << slot;

    Tap(Slot(2)->gameObject);
    EXPECT_EQ(GameManager::GameGold, 5);
    EXPECT_EQ(DeckManager::m_iDeckMakeCount, 2);
    EXPECT_NE(Cell(2)->DeckIndex, 0);
    EXPECT_EQ(Slot(3)->lbl_DeckMakePrice->text, "7");
    ASSERT_EQ(log.summons.size(), 2u);
    EXPECT_EQ(log.summons[0].side, 0);
    EXPECT_EQ(log.summons[0].deck, firstUnit);
    EXPECT_EQ(log.summons[0].cell, 1);
    EXPECT_EQ(log.summons[0].price, 1);
    EXPECT_EQ(log.summons[1].cell, 2);
    EXPECT_EQ(log.summons[1].price, 4);
    EXPECT_EQ(decks->dic_DeckInfo_Elemental.size(), 2u);

    int shown = goldShows->shown;
    int slotUnit = Slot(3)->DeckIndex;
    Tap(Slot(3)->gameObject);
    // A refusal for lack of gold leaves gold, purchase count, cell, slot and log as they were; the
    // one thing that happens is that the gold notice is shown once more.
    EXPECT_EQ(GameManager::GameGold, 5);
    EXPECT_EQ(goldShows->shown, shown + 1);
    EXPECT_EQ(DeckManager::m_iDeckMakeCount, 2);
    EXPECT_EQ(Cell(3)->DeckIndex, 0);
    EXPECT_EQ(Slot(3)->DeckIndex, slotUnit);
    EXPECT_EQ(log.summons.size(), 2u);
}

TEST_F(SummonTest, SlotsOnlyEverHoldGradeOneUnits) {
    CommonInfo::_incetance->SetGold(10000);
    // Goes round the slots 1, 2, 3, 1 and so on, so each of them is emptied and refilled several
    // times and not just its first unit is looked at.
    for (int i = 0; i < 14; ++i) Tap(Slot(1 + i % 3)->gameObject);
    for (int number = 1; number <= 14; ++number) {
        int deckIndex = Cell(number)->DeckIndex;
        EXPECT_EQ(DeckManager::GetDeckGrade(deckIndex), 1) << deckIndex;
        EXPECT_NE(DeckManager::GetDeckType(deckIndex), 5) << deckIndex;
    }
}

TEST_F(SummonTest, AFullBoardKeepsTheGoldAndTheSlotsUnit) {
    // MakeDeck puts units down without a purchase, which is why the purchase count further down is
    // still 0.
    for (int i = 0; i < kCells; ++i) board->MakeDeck(11);
    Engine::Step();
    ASSERT_EQ(board->GetEmptyDeckPosition(), 0);
    // SetGold adds to the gold in hand: the starting 10 and 90 make the 100 checked below.
    CommonInfo::_incetance->SetGold(90);
    int shown = goldShows->shown;
    int slotUnit = Slot(2)->DeckIndex;

    Tap(Slot(2)->gameObject);
    EXPECT_EQ(GameManager::GameGold, 100);
    EXPECT_EQ(Slot(2)->DeckIndex, slotUnit);
    EXPECT_EQ(DeckManager::m_iDeckMakeCount, 0);
    // With a full board the gold notice stays away, as money is not what is missing.
    EXPECT_EQ(goldShows->shown, shown);
    EXPECT_FALSE(board->MakeDeck(21));
}

TEST_F(SummonTest, TheFirstEmptyCellInArrayOrderTakesTheUnit) {
    Place({11, 21, 31});
    EXPECT_EQ(board->GetEmptyDeckPosition(), 4);
    // Moving the unit from cell 2 leaves a gap before the free cell 4, so the search must start
    // from the front again rather than go on from the last cell filled.
    DragTo(UnitOn(2), 9);  // frees cell 2
    EXPECT_EQ(board->GetEmptyDeckPosition(), 2);
    ASSERT_TRUE(board->MakeDeck(41));
    EXPECT_EQ(Cell(2)->DeckIndex, 41);
}

TEST_F(SummonTest, AUnitStartsWithNoManaAndItsSkillNeeds) {
    Place({11, 61});
    // The archer needs 50 mana for its skill and the wizard 60. The bar over the unit must be
    // empty as well as the number.
    for (auto [cell, lastMP] : {std::pair{1, 50.0f}, std::pair{2, 60.0f}}) {
        DeckInfo* unit = UnitOn(cell);
        EXPECT_EQ(unit->_CurrentMP, 0.0f);
        EXPECT_EQ(unit->_LastMP, lastMP);
        EXPECT_EQ(unit->_myDeckAI->sprite_MP->fillAmount(), 0.0f);
    }
}

// Has no SetUp of its own, because the mode comes from the test parameter; each test must call
// NewBattle with it before touching the board.
class PlacementTest : public BoardFixture, public ::testing::WithParamInterface<EnemyManager::GAME_MODE> {};

TEST_P(PlacementTest, PlayersUnitsFaceTheirLane) {
    NewBattle(GetParam());
    float facing = GetParam() == EnemyManager::PVP ? -1.0f : 1.0f;  // turned round in the duel
    Place({11, 11});
    EXPECT_NEAR(UnitOn(1)->transform().forward().z, facing, 1e-5f);
    EXPECT_EQ(UnitOn(1)->transform().position(), Cell(1)->transform().position());
    EXPECT_EQ(UnitOn(1)->gameObject->parent(), decks->t_DeckContainer);

    DragTo(UnitOn(2), 1);  // the merged unit faces the same way
    EXPECT_EQ(UnitOn(1)->DeckIndex, 12);
    EXPECT_NEAR(UnitOn(1)->transform().forward().z, facing, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlacementTest, ::testing::Values(EnemyManager::TEAM, EnemyManager::PVP),
                         [](const auto& info) {
                             // The text becomes part of the test's name, where googletest accepts
                             // letters, digits and underscores only.
                             return std::string(info.param == EnemyManager::TEAM ? "TEAM" : "PVP");
                         });

class DragTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        NewBattle();
    }
};

TEST_F(DragTest, TwinsMergeIntoTheNextGradeOnTheTargetCell) {
    struct Case {
        int deckIndex;
        int mergeEffect;  ///< which pool the new grade draws from
    };
    for (const Case& c : {Case{11, 0}, Case{62, 1}, Case{93, 2}}) {
        SCOPED_TRACE(c.deckIndex);
        NewBattle();
        // The twins stand on cells 1 and 3 with a stranger between them, which must come through
        // the merge untouched.
        Place({c.deckIndex, 21, c.deckIndex});
        // Both pointers are taken before the drag, because afterwards the cells lead to the new
        // unit and the old pair could not be checked for having been switched off.
        DeckInfo* dragged = UnitOn(1);
        DeckInfo* twin = UnitOn(3);

        DragTo(dragged, 3);
        int merged = c.deckIndex + 1;
        EXPECT_EQ(Cell(1)->DeckIndex, 0);
        EXPECT_EQ(Cell(1)->haveDeckInfo, nullptr);
        EXPECT_EQ(Cell(3)->DeckIndex, merged);
        DeckInfo* unit = UnitOn(3);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->DeckIndex, merged);
        EXPECT_EQ(unit->DeckPosition, 3);
        EXPECT_EQ(unit->transform().position(), Cell(3)->transform().position());
        EXPECT_EQ(unit->_myDeckAI->_animPlayer->GetCurrentState(), "Merge");
        EXPECT_FALSE(dragged->gameObject->activeSelf());
        EXPECT_FALSE(twin->gameObject->activeSelf());
        // The effect goes by the new grade, the last digit of the unit number: 11 becomes 12 and
        // uses the first pool, 62 becomes 63 and uses the second, 93 becomes 94 and uses the
        // third.
        EXPECT_EQ(mergeEffects[c.mergeEffect]->iObjectCount, 1);

        ASSERT_EQ(decks->dic_DeckInfo_Elemental.size(), 2u);  // the other unit and the new one
        // The two old entries leave the list and the new unit is appended, so it stands behind the
        // stranger.
        EXPECT_EQ(decks->dic_DeckInfo_Elemental[1].first, unit);
        EXPECT_EQ(decks->dic_DeckInfo_Elemental[1].second, DeckManager::GetDeckElementalType(merged));
        ASSERT_EQ(log.merges.size(), 1u);
        EXPECT_EQ(log.merges[0].deck, merged);
        EXPECT_EQ(log.merges[0].cell, 3);

        Engine::Step();
        EXPECT_EQ(unit->_CurrentMP, 0.0f);
    }
}

TEST_F(DragTest, UnitsThatCannotMergeSwapCells) {
    struct Case {
        int dragged;
        int other;
    };
    // A different kind, a different grade, and twins of the top grade.
    for (const Case& c : {Case{11, 31}, Case{11, 12}, Case{14, 14}, Case{94, 94}}) {
        SCOPED_TRACE(std::to_string(c.dragged) + " on " + std::to_string(c.other));
        NewBattle();
        Place({c.dragged, 41, c.other});
        DeckInfo* dragged = UnitOn(1);
        DeckInfo* other = UnitOn(3);

        DragTo(dragged, 3);
        // Each side of the swap is checked from both ends, the cell's record and the unit's own,
        // since one left behind would send the next drag to the wrong place.
        EXPECT_EQ(UnitOn(1), other);
        EXPECT_EQ(Cell(1)->DeckIndex, c.other);
        EXPECT_EQ(other->DeckPosition, 1);
        EXPECT_EQ(other->transform().position(), Cell(1)->transform().position());
        EXPECT_EQ(UnitOn(3), dragged);
        EXPECT_EQ(Cell(3)->DeckIndex, c.dragged);
        EXPECT_EQ(dragged->DeckPosition, 3);
        EXPECT_EQ(dragged->transform().position(), Cell(3)->transform().position());
        EXPECT_TRUE(log.merges.empty());
        EXPECT_FALSE(dragged->bSelect);
    }
}

TEST_F(DragTest, AUnitMovesOntoAnEmptyCell) {
    Place({21});
    DeckInfo* unit = UnitOn(1);
    DragTo(unit, 12);
    EXPECT_EQ(Cell(1)->DeckIndex, 0);
    // The old cell must give up its number and its pointer together; with either one left it would
    // be neither free nor properly taken.
    EXPECT_EQ(Cell(1)->haveDeckInfo, nullptr);
    EXPECT_EQ(UnitOn(12), unit);
    EXPECT_EQ(Cell(12)->DeckIndex, 21);
    EXPECT_EQ(unit->DeckPosition, 12);
    EXPECT_EQ(unit->transform().position(), Cell(12)->transform().position());
}

TEST_F(DragTest, WhileHeldTheUnitFollowsTheFingerAtItsHeight) {
    Place({21});
    DeckInfo* unit = UnitOn(1);
    Vector3 over{3.0f, 0.0f, 5.0f};
    // Sends the raw pointer events instead of using DragTo, to look at the unit between press and
    // release.
    Input::PointerDown(ScreenOf(unit->transform().position()));
    Input::PointerMove(ScreenOf(over));
    Engine::Step();
    EXPECT_TRUE(unit->bSelect);
    EXPECT_NEAR(unit->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(unit->transform().position().z, 5.0f, 1e-4f);
    // The finger moves the unit over the ground in x and z, while y keeps the value it had on its
    // cell.
    EXPECT_EQ(unit->transform().position().y, 0.0f);
    Input::PointerUp(ScreenOf(over));
    Engine::Step();
    EXPECT_FALSE(unit->bSelect);
}

TEST_F(DragTest, ADropOnItsOwnCellOrOverNothingElsePutsItBack) {
    struct Case {
        const char* where;
        Vector3 drop;
    };
    // Cell 4 is at (2, 0, -2); nothing stands at (0, 0, 6).
    for (const Case& c : {Case{"own cell", {2.3f, 0.0f, -2.4f}}, Case{"bare ground", {0.0f, 0.0f, 6.0f}}}) {
        SCOPED_TRACE(c.where);
        NewBattle();
        // The other 11 on cell 1 is a twin of the dragged unit, so a drop credited to that cell by
        // mistake would show up as a merge.
        Place({11, 21, 31, 11});
        DeckInfo* unit = UnitOn(4);
        DragTo(unit, ScreenOf(c.drop));
        EXPECT_EQ(UnitOn(4), unit);
        EXPECT_EQ(Cell(4)->DeckIndex, 11);
        EXPECT_EQ(unit->DeckPosition, 4);
        // The first drop lands 0.3 and 0.4 away from the cell's middle, so the unit has to be put
        // back to the exact centre and not left where the finger let go.
        EXPECT_EQ(unit->transform().position(), Cell(4)->transform().position());
        EXPECT_TRUE(log.merges.empty());
    }
}

TEST_F(DragTest, ADropOverSomethingThatIsNoCellPutsTheUnitBackOnItsCell) {
    GameObject* lane = GameObject::Create("Lane");
    lane->transform.SetPosition({0.0f, 0.0f, 6.0f});
    // The box reaches from -4 to 4 in x and from 5.5 to 6.5 in z, so the drop at (1, 0, 6) does
    // hit a collider, but one whose object carries no DeckPosition.
    lane->AddComponent<BoxCollider>()->size = {8.0f, 0.2f, 1.0f};
    Place({11});
    DeckInfo* unit = UnitOn(1);
    DragTo(unit, ScreenOf(Vector3{1.0f, 0.0f, 6.0f}));
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_EQ(unit->DeckPosition, 1);
    EXPECT_EQ(unit->transform().position(), Cell(1)->transform().position());
}

TEST_F(DragTest, ADropOnTheComputerSidesBoardPutsTheUnitBack) {
    // The computer side's cells are board cells too, on the far side of the lane.
    auto* foreign = GameObject::Create("AI_Cell1")->AddComponent<DeckPosition>();
    foreign->gameObject->SetTag("Floor");
    foreign->gameObject->transform.SetPosition({0.0f, 0.0f, 6.0f});
    foreign->gameObject->AddComponent<BoxCollider>()->size = {1.8f, 0.2f, 1.8f};
    // Shares its number with the player's cell 2, which is occupied. If the drop were resolved by
    // number alone, the two units of the player would swap.
    foreign->DeckPositionNumber = 2;
    game->_AI_DeckPositions.push_back(foreign);
    Place({11, 21});
    DeckInfo* unit = UnitOn(1);

    DragTo(unit, ScreenOf(foreign->transform().position()));
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_EQ(unit->DeckPosition, 1);
    EXPECT_EQ(unit->transform().position(), Cell(1)->transform().position());
    EXPECT_EQ(foreign->DeckIndex, 0);
    EXPECT_EQ(foreign->haveDeckInfo, nullptr);
    EXPECT_EQ(UnitOn(2)->DeckPosition, 2);
}

TEST_F(DragTest, AComputerSidesUnitCannotBePickedUp) {
    board->MakeDeck(11);
    board->MakeDeck(11);
    DeckInfo* unit = UnitOn(1);
    // The owner has to be set before the first step, because it is on that frame that the unit
    // decides whether its touch area stays on.
    unit->_myDeckAI->_deckUser = MyDeckAI::AI;  // as the computer side sets it, before the first frame
    Engine::Step();
    auto* touchArea = unit->gameObject->GetComponent<BoxCollider>();
    EXPECT_FALSE(touchArea->enabled);
    EXPECT_TRUE(UnitOn(2)->gameObject->GetComponent<BoxCollider>()->enabled);

    // Even with its touch area on, the unit ignores the finger.
    touchArea->enabled = true;
    DragTo(unit, 9);
    EXPECT_FALSE(unit->bSelect);
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_EQ(unit->transform().position(), Cell(1)->transform().position());
    // Dropping on the twin in cell 2 would merge the pair if the owner were not checked, so this
    // covers the merge as well as the plain move above.
    DragTo(unit, 2);
    EXPECT_EQ(Cell(2)->DeckIndex, 11);
    EXPECT_TRUE(log.merges.empty());
}

}  // namespace
}  // namespace qm
