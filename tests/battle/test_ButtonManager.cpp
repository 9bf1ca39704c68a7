/*
 * Presses the upgrade buttons of a battle, and some buttons built by hand, and checks what each
 * tap changes: gold, upgrade levels, labels, effects and the logged upgrades. The upgrade tests
 * begin in a new battle, set the gold to an exact amount, tap, and then read the static gold and
 * levels. Refused taps matter as much as paid ones, so those tests check that gold, levels and log
 * stay as they were. The button type tests set a type on their own button and start a battle only
 * where they need one.
 */
#include <string>

#include "battle/BoardFixture.h"
#include "battle/ButtonManager.h"
#include "battle/MyDeckAI.h"
#include "platform/Debug.h"
#include "platform/Label.h"

namespace qm {
namespace {

using test::BoardFixture;

class UpgradeButtonTest : public BoardFixture {
protected:
    // The base set-up must come first, since NewBattle builds on what it prepared.
    void SetUp() override {
        BoardFixture::SetUp();
        NewBattle();
    }

    // The names must stand in the order of MyDeckAI's element numbers, because the element indexes
    // them directly. Only 0 to 3 are valid; nothing checks the range.
    static GameObject* ElementButton(int element) {
        static const char* const kNames[4] = {"ICE/ELEMENTAL_UPGRADE", "POISON/ELEMENTAL_UPGRADE",
                                              "FIRE/ELEMENTAL_UPGRADE", "LIGHT/ELEMENTAL_UPGRADE"};
        return Button(kNames[element]);
    }
    // Leaves the player exactly this much gold.
    void SetGold(int gold) { wallet->SetGold(gold - GameManager::GameGold); }
};

TEST_F(UpgradeButtonTest, TheLabelsAtTheStartOfABattle) {
    EXPECT_EQ(board->lbl_GetGold->text, "x 2");
    EXPECT_EQ(board->lbl_GetGoldUpgradePrice->text, "8");
    for (int element = 0; element < 4; ++element) {
        EXPECT_EQ(board->lbl_Elemental_Lv[element]->text, "Lv. 0") << element;
        EXPECT_EQ(board->lbl_Elemental_Price[element]->text, "11") << element;
    }
}

TEST_F(UpgradeButtonTest, AGoldUpgradePaysAndRaisesTheKillPay) {
    // 30 gold covers two upgrades: the first costs 8 and leaves 22, the second costs 16 and leaves
    // 6. The next price is then 26.
    SetGold(30);
    Tap(Button("GOLD_UPGRADE"));
    EXPECT_EQ(GameManager::GameGold, 22);
    EXPECT_EQ(DeckManager::m_iGetGoldLevel, 1);
    EXPECT_EQ(board->lbl_GetGold->text, "x 4");
    EXPECT_EQ(board->lbl_GetGoldUpgradePrice->text, "16");
    EXPECT_TRUE(game->g_GoldUpgradeEffect->activeSelf());
    ASSERT_EQ(log.upgrades.size(), 1u);
    EXPECT_FALSE(log.upgrades[0].element);
    // The log holds the level reached and the price just paid, 8, not the 16 that the label
    // already shows for the next one.
    EXPECT_EQ(log.upgrades[0].level, 1);
    EXPECT_EQ(log.upgrades[0].price, 8);

    Tap(Button("GOLD_UPGRADE"));
    EXPECT_EQ(GameManager::GameGold, 6);
    EXPECT_EQ(board->lbl_GetGoldUpgradePrice->text, "26");
}

TEST_F(UpgradeButtonTest, AnUpgradeWithoutTheGoldFlashesAndPaysNothing) {
    struct Case {
        const char* button;
        int gold;  ///< one less than the price
    };
    for (const Case& c : {Case{"GOLD_UPGRADE", 7}, Case{"FIRE/ELEMENTAL_UPGRADE", 10}}) {
        SCOPED_TRACE(c.button);
        // Each case needs its own battle, so that levels, log and effect are untouched by the case
        // before.
        NewBattle();
        SetGold(c.gold);
        // The flash counter is compared with its value just before the tap, so earlier flashes do
        // not matter.
        int shown = goldShows->shown;
        Tap(Button(c.button));
        EXPECT_EQ(GameManager::GameGold, c.gold);
        EXPECT_EQ(goldShows->shown, shown + 1);
        EXPECT_EQ(DeckManager::m_iGetGoldLevel, 0);
        EXPECT_EQ(DeckManager::m_iElementalLevel[MyDeckAI::FIRE], 0);
        EXPECT_EQ(board->lbl_GetGoldUpgradePrice->text, "8");
        EXPECT_TRUE(log.upgrades.empty());
        EXPECT_FALSE(game->g_GoldUpgradeEffect->activeSelf());
    }
}

TEST_F(UpgradeButtonTest, AnElementUpgradeReplaysTheEffectOfThatElementsUnitsOnly) {
    // The four units fill cells 1 to 4 in this order. 11, 62 and 13 are ice units and 31 is a fire
    // unit, so the differing last digits show that only the element decides.
    Place({11, 31, 62, 13});
    SetGold(100);
    Tap(ElementButton(MyDeckAI::ICE));
    // The first element upgrade costs 11, leaving 89 of 100, and the label moves on to 17.
    EXPECT_EQ(GameManager::GameGold, 89);
    EXPECT_EQ(DeckManager::m_iElementalLevel[MyDeckAI::ICE], 1);
    EXPECT_EQ(board->lbl_Elemental_Lv[MyDeckAI::ICE]->text, "Lv. 1");
    EXPECT_EQ(board->lbl_Elemental_Price[MyDeckAI::ICE]->text, "17");
    EXPECT_EQ(board->lbl_Elemental_Lv[MyDeckAI::FIRE]->text, "Lv. 0");
    // Cell 2 holds the fire unit, the one whose effect must stay off.
    for (auto [cell, replayed] :
         {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}, std::pair{4, true}}) {
        EXPECT_EQ(UnitOn(cell)->_myDeckAI->g_ElementalUpgradeEffect->activeSelf(), replayed) << cell;
    }
    ASSERT_EQ(log.upgrades.size(), 1u);
    EXPECT_TRUE(log.upgrades[0].element);
    EXPECT_EQ(log.upgrades[0].elementIndex, MyDeckAI::ICE);
    EXPECT_EQ(log.upgrades[0].price, 11);
}

TEST_F(UpgradeButtonTest, AnElementAtLevelTwentyIsMaxedAndItsButtonDoesNothing) {
    struct Case {
        int level;
        const char* price;
    };
    // 19 is the last level that still has a price. 23 shows MAX like 20 does, so the limit holds
    // for levels beyond it too.
    for (const Case& c : {Case{19, "136"}, Case{20, "MAX"}, Case{23, "MAX"}}) {
        DeckManager::m_iElementalLevel[MyDeckAI::LIGHT] = c.level;
        // The level is written directly, without a tap, so the labels have to be refreshed by
        // hand.
        board->InitGameInfo();
        EXPECT_EQ(board->lbl_Elemental_Price[MyDeckAI::LIGHT]->text, c.price) << c.level;
        EXPECT_EQ(board->lbl_Elemental_Lv[MyDeckAI::LIGHT]->text, "Lv. " + std::to_string(c.level));
    }

    // The loop above left the level at 23, so it is set back to exactly the maximum.
    DeckManager::m_iElementalLevel[MyDeckAI::LIGHT] = 20;
    // With no gold, a button that looked at the price first would flash. No flash means that the
    // maximum is decided before the gold.
    SetGold(0);
    int shown = goldShows->shown;
    Tap(ElementButton(MyDeckAI::LIGHT));
    EXPECT_EQ(DeckManager::m_iElementalLevel[MyDeckAI::LIGHT], 20);
    EXPECT_EQ(goldShows->shown, shown);  // not even a flash
    // Now the gold would be plentiful, so only the maximum can be what stops the upgrade.
    SetGold(1000);
    Tap(ElementButton(MyDeckAI::LIGHT));
    EXPECT_EQ(GameManager::GameGold, 1000);
    EXPECT_EQ(DeckManager::m_iElementalLevel[MyDeckAI::LIGHT], 20);
    EXPECT_TRUE(log.upgrades.empty());
}

TEST_F(UpgradeButtonTest, AnElementButtonWithoutAValidElementDoesNothing) {
    ButtonManager* button = ElementButton(MyDeckAI::ICE)->GetComponent<ButtonManager>();
    SetGold(100);
    // The button's index is not MyDeckAI's element number, which starts at 0: here 0 is refused
    // just like 5 and -1. The 100 gold would cover the price of 11, so a lack of gold is not the
    // reason.
    for (int index : {0, 5, -1}) {
        button->index = index;
        Tap(button->gameObject);
    }
    EXPECT_EQ(GameManager::GameGold, 100);
    EXPECT_TRUE(log.upgrades.empty());
}

class ButtonTypeTest : public BoardFixture {};

TEST_F(ButtonTypeTest, GameExitQuitsAndClosesItsWindow) {
    // The capture must exist before the tap, or the quit line would be missed.
    LogCapture lines;
    GameObject* popup = GameObject::Create("GameExitPopup");
    GameObject* yes = GameObject::Create("Yes", popup);
    // Touches are found through colliders, so a button made by hand needs one with a size, besides
    // the UI layer.
    yes->layer = Layer::UI;
    yes->AddComponent<BoxCollider>()->size = {200.0f, 100.0f, 1.0f};
    auto* button = yes->AddComponent<ButtonManager>();
    button->_buttonType = ButtonManager::GAME_EXIT;
    button->g_Window = popup;

    Tap(yes);
    // Quitting only shows as a flag here, so the test runs on and can check that the window named
    // in g_Window has closed.
    EXPECT_TRUE(Application::quitRequested);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(lines.Contains("Application quit requested"));
}

TEST_F(ButtonTypeTest, OtherTypesDoNothingYet) {
    NewBattle();
    GameObject* object = GameObject::Create("Button");
    object->layer = Layer::UI;
    object->AddComponent<BoxCollider>()->size = {100.0f, 100.0f, 1.0f};
    auto* button = object->AddComponent<ButtonManager>();
    button->_uiDeckManager = board;
    // Read after NewBattle, so the comparison at the end does not depend on how much gold a battle
    // starts with.
    int gold = GameManager::GameGold;
    for (auto type :
         {ButtonManager::NONE, ButtonManager::NONE03, ButtonManager::SHOP_BUY_PENTA,
          ButtonManager::SHOP_ADS_PVPKEY, ButtonManager::SHOP_BUY_JEWEL04, ButtonManager::NONE44}) {
        // One button takes each type in turn. Gold, quit flag and gold level are checked once
        // after the loop, so a change made by any of the six types would show there.
        button->_buttonType = type;
        Tap(object);
    }
    EXPECT_EQ(GameManager::GameGold, gold);
    EXPECT_FALSE(Application::quitRequested);
    EXPECT_EQ(DeckManager::m_iGetGoldLevel, 0);
}

}  // namespace
}  // namespace qm
