/*
 * Checks the rune upgrades from two sides: the static rules for price, bonus, text and unlocking,
 * and the rune tab driven by taps in a started lobby. A rune's index is ten times its kind plus an
 * option from 1 to 6, and the price and bonus tables, the saved RUNE_LEVEL_ keys and the buttons
 * share that index. Levels live in static state of UIRuneManager and in PlayerPrefs, while the
 * battle bonuses are separate tables that SetRuneData fills from the levels. A test that reads
 * those bonuses therefore has to call it after changing a level.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/DeckManager.h"
#include "battle/MyDeckAI.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/Global.h"
#include "progression/UIRuneInfo.h"
#include "progression/UIRuneManager.h"
#include "progression/UIRunePopupInfo.h"
#include "progression/UserInfo.h"
#include "support/LobbyFixture.h"
#include "support/LobbyRecordFixture.h"

namespace qm {
namespace {

// Tens digits of the real runes. Kind 5 is missing, so 51, 53 and 55 serve below as indices that
// lie inside the tables but belong to no rune.
const int kKinds[] = {1, 2, 3, 4, 6, 7, 8, 9};

// Calls the static functions directly, with no lobby started, and counts on runes beginning at
// level 0.
class UIRuneManagerTest : public test::LobbyRecordFixture {};

// The level passed in is the one the rune has now, so entry 0 is the price of learning it: rune 11
// costs 5 stones from level 0 to 1 and 6 from level 4 to 5. Options 1 to 4 have five levels,
// options 5 and 6 have two, and prices depend on the option alone, not on the kind.
TEST_F(UIRuneManagerTest, EachUpgradeCostsWhatTheTableSays) {
    const std::vector<std::vector<int>> prices = {
        {5, 4, 4, 5, 6}, {10, 6, 7, 8, 9}, {15, 9, 10, 12, 14}, {20, 11, 13, 15, 18}, {30, 16}, {40, 21},
    };
    for (int kind : kKinds) {
        for (int option = 1; option <= 6; ++option) {
            int index = 10 * kind + option;
            const std::vector<int>& expected = prices[static_cast<size_t>(option - 1)];
            // A wrong length ends the test here, because comparing prices level by level makes
            // sense only when both sides agree on the number of levels.
            ASSERT_EQ(UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(index)],
                      static_cast<int>(expected.size()));
            for (size_t level = 0; level < expected.size(); ++level) {
                EXPECT_EQ(UIRuneManager::GetRuneUpgradePrice(index, static_cast<int>(level)), expected[level])
                    << index << " at " << level;
            }
        }
    }
    // An index in the gap has no levels and costs 0 instead of borrowing a neighbour's price.
    EXPECT_EQ(UIRuneManager::RUNE_MAX_LEVEL[55], 0);
    EXPECT_EQ(UIRuneManager::GetRuneUpgradePrice(55, 0), 0);
}

// The second argument of GetAbilityValue is the level minus one: -1 means not learned and gives 0,
// and rune 11 at argument 2 gives 14, its bonus at level 3. Bonuses may be negative, as for 94.
TEST_F(UIRuneManagerTest, BonusGrowsWithLevel) {
    struct Case {
        int index;
        std::vector<float> byLevel;  // levels 1, 2, ...
    };
    const std::vector<Case> cases = {
        {11, {8, 11, 14, 17, 20}},
        {72, {1, 2, 3, 4, 5}},
        {33, {5, 8, 11, 14, 17}},
        {94, {-3, -5, -7, -9, -11}},
        {15, {1.0f, 1.5f}},
        {25, {30, 50}},
        {35, {20, 30}},
        {85, {20, 30}},
        {45, {1, 2}},
        {66, {5, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIRuneManager::GetAbilityValue(c.index, -1), 0.0f) << c.index;
        for (size_t k = 0; k < c.byLevel.size(); ++k) {
            // Exact comparison holds because the expected values are whole numbers or 1.5, which a
            // float stores without rounding.
            EXPECT_EQ(UIRuneManager::GetAbilityValue(c.index, static_cast<int>(k)), c.byLevel[k]) << c.index;
        }
    }
    EXPECT_EQ(UIRuneManager::GetAbilityValue(51, 1), 0.0f);
}

// The main number belongs to the level after the current one: rune 11 at level 2 shows level 3's
// 14%, with the step of 3% in brackets. Level 0 shows no step. At the top level the formula simply
// runs on, so level 5 reads 23% (20 + 3) beside MAX. The step's unit stays "sec" even in Korean,
// and an index without a rune gives only the MAX tail.
TEST_F(UIRuneManagerTest, PopupTextShowsTheNextLevelAndItsStep) {
    struct Case {
        int index;
        int level;
        std::string language;
        std::string text;
    };
    const std::vector<Case> cases = {
        {11, 0, "English", "Skill damage +8%[FFD100]"},
        {11, 2, "English", "Skill damage +14%[FFD100](+3%)"},
        {11, 5, "English", "Skill damage +23%[FFD100](MAX)"},
        {14, 1, "English", "Skill activate MP -5[FFD100](-2)"},
        {15, 1, "English", "Freezing duration +1.5[FFD100](+0.5sec)"},
        {15, 1, "Korean", "빙결 지속시간 +1.5초[FFD100](+0.5sec)"},
        {22, 1, "English", "Enemy kill gold +2[FFD100](+1)"},
        {26, 1, "Korean", "속성 공격력 +10%[FFD100](+5%)"},
        {75, 1, "English", "Skill damage area +30%[FFD100](+10%)"},
        {45, 1, "English", "Lightning Chain hit count +2[FFD100](+1)"},
        {53, 0, "English", "[FFD100](MAX)"},
    };
    for (const Case& c : cases) {
        UserInfo::m_szUserLanguage = c.language;
        UIRuneManager::m_iRuneLevel[c.index] = c.level;
        EXPECT_EQ(UIRuneManager::GetAbilityText(c.index), c.text) << c.index << " at " << c.level;
    }
}

// Option 1 is open from the start; each later one checked here needs the option before it to be
// learned. Raising 11 to level 1 opens 12 but not 13, since 12 is still at 0. Index 0 is never
// open.
TEST_F(UIRuneManagerTest, RunesOpenOneAfterAnother) {
    for (int kind : kKinds) EXPECT_TRUE(UIRuneManager::PossibleCheck(10 * kind + 1)) << kind;
    EXPECT_FALSE(UIRuneManager::PossibleCheck(12));
    UIRuneManager::SetRuneLevel(11, 1);
    EXPECT_TRUE(UIRuneManager::PossibleCheck(12));
    EXPECT_FALSE(UIRuneManager::PossibleCheck(13));
    EXPECT_FALSE(UIRuneManager::PossibleCheck(0));
}

// SetRuneLevel treats three ranges differently: a real rune goes to memory and to PlayerPrefs, a
// gap index such as 55 to memory only, and an index past the table is dropped, so reading it back
// gives 0.
TEST_F(UIRuneManagerTest, LevelsGoToTheRecordOnlyForRealRunes) {
    UIRuneManager::SetRuneLevel(96, 2);
    UIRuneManager::SetRuneLevel(55, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_96"), 2);
    EXPECT_EQ(UIRuneManager::RUNE_LEVEL_96(), 2);
    EXPECT_EQ(UIRuneManager::GetRuneLevel(55), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_55"), 0);
    UIRuneManager::SetRuneLevel(100, 1);  // past the table: nothing
    EXPECT_EQ(UIRuneManager::GetRuneLevel(100), 0);
}

// The computer's value for a rune uses the player's level of the rune 50 away, but the formula of
// its own index. The player's 75 at level 1 thus gives the computer's 25 the value 30, the first
// step of rune 25, and not the 20 that 75 itself gives.
TEST_F(UIRuneManagerTest, ComputerSideMirrorsTheOtherUnitTypesLevels) {
    UIRuneManager::SetRuneLevel(25, 2);
    UIRuneManager::SetRuneLevel(75, 1);
    UIRuneManager::SetRuneLevel(15, 2);
    UIRuneManager::SetRuneData();
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[25], 50.0f);
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[75], 20.0f);
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue_AI[25], 30.0f);  // poison formula at level 1
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue_AI[75], 30.0f);  // hit-area formula at level 2
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue_AI[65], 30.0f);  // from the player's 15 at level 2
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue_AI[15], 0.0f);   // the player's 65 is at 0
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue_AI[49], 0.0f);
    // With three runes learned, the rest of the player's table has to stay at 0; a level written
    // to the wrong index would show up here.
    for (int i = 0; i < 99; ++i) {
        if (i != 25 && i != 75 && i != 15) {
            EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[i], 0.0f) << i;
        }
    }
}

// Follows a rune into the battle figures. Card 14 of the player reads rune 11, and card 64 of the
// computer reads 61, which mirrors the player's 11, so both gain 20. The computer's card 14 stays
// at 0 because its source, the player's 61, is not learned. The two mana costs already have the 5
// taken off.
TEST_F(UIRuneManagerTest, RuneTablesChangeTheBattleNumbersOfTheirSide) {
    // The element is ICE in each call, so differences in the results come from the owner and the
    // card number alone.
    auto unit = [](MyDeckAI::DECK_USER owner, MyDeckAI::DECK_ELEMENTAL element) {
        auto* made = GameObject::Create("unit")->AddComponent<MyDeckAI>();
        made->_deckUser = owner;
        made->_deckElemental = element;
        return made;
    };
    UIRuneManager::SetRuneLevel(11, 5);  // skill damage 20
    UIRuneManager::SetRuneLevel(64, 2);  // skill mana -5
    UIRuneManager::SetRuneData();
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(14, unit(MyDeckAI::ME, MyDeckAI::ICE)), 20);
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(64, unit(MyDeckAI::AI, MyDeckAI::ICE)), 20);
    EXPECT_EQ(DeckManager::GetDeckSkillDamage(14, unit(MyDeckAI::AI, MyDeckAI::ICE)), 0);
    EXPECT_EQ(DeckManager::GetLastMP(64, unit(MyDeckAI::ME, MyDeckAI::ICE)), 55);
    EXPECT_EQ(DeckManager::GetLastMP(14, unit(MyDeckAI::AI, MyDeckAI::ICE)), 45);
}

// The rune tab of a real lobby, touched as a player would.
class RuneScreenTest : public test::LobbyFixture {
protected:
    // Needs a started lobby, since it taps the tab button there before fetching the screen.
    UIRuneManager* OpenTab() {
        Tap("TabButton_04");
        return Named("Tab_Rune")->GetComponent<UIRuneManager>();
    }
    // The button array is indexed by the rune index itself, not by position on the screen.
    static UIRuneInfo* Button(UIRuneManager* screen, int index) {
        return screen->_uiRuneInfo[static_cast<size_t>(index)];
    }
    // Icon, background and level label must all be dark; a button greyed only in part does not
    // count as grey.
    static bool IsGrey(const UIRuneInfo* button) {
        return button->sprite_Icon->color.r < 0.5f && button->sprite_IconBG->color.r < 0.5f &&
               button->lbl_RuneLevel->color.r < 0.5f;
    }
};

// Opening follows PossibleCheck, so with no runes learned only option 1 of each kind is in colour.
// The glow marks learned runes and is therefore off everywhere.
TEST_F(RuneScreenTest, NewPlayerSeesOnlyTheFirstRunesOpen) {
    StartLobby();
    UIRuneManager* screen = OpenTab();
    for (int kind : kKinds) {
        for (int option = 1; option <= 6; ++option) {
            UIRuneInfo* button = Button(screen, 10 * kind + option);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(IsGrey(button), option != 1) << button->Index;
            EXPECT_FALSE(button->g_EnableGlow->activeSelf());
        }
    }
    EXPECT_EQ(Button(screen, 11)->lbl_RuneLevel->text, "0/5");
    EXPECT_EQ(Button(screen, 16)->lbl_RuneLevel->text, "0/2");
    for (int i = 0; i < 99; ++i) EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[i], 0.0f);

    // A locked rune can still be selected and read; its popup merely covers the upgrade button.
    Tap(Button(screen, 12)->gameObject);
    EXPECT_EQ(UIRuneManager::m_iCurrentSelectRune, 12);
    EXPECT_TRUE(screen->_uiRunePopupInfo->g_UpgradeBlock->activeSelf());
}

// Goes through a whole purchase: 7 stones less the price of 5 leave 2, the level is saved, the
// popup closes, and both the bought button and the one it unlocks are redrawn.
TEST_F(RuneScreenTest, BuyingTheFirstRuneOpensTheNext) {
    Global::MY_RUNESTONE(7);
    StartLobby();
    UIRuneManager* screen = OpenTab();
    Tap(Button(screen, 11)->gameObject);
    UIRunePopupInfo* popup = screen->_uiRunePopupInfo;
    EXPECT_EQ(popup->lbl_RunePrice->text, "5");
    EXPECT_EQ(popup->lbl_AbilityText->text, "Skill damage +8%[FFD100]");
    EXPECT_FALSE(popup->g_UpgradeBlock->activeSelf());
    EXPECT_EQ(popup->sprite_Type01->spriteName, "elements01");
    EXPECT_TRUE(popup->sprite_Type02->gameObject->activeSelf());
    EXPECT_FALSE(popup->sprite_Type03->gameObject->activeSelf());
    Tap(popup->gameObject->FindChild("SetUpgrade"));

    EXPECT_EQ(UIRuneManager::GetRuneLevel(11), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_11"), 1);
    EXPECT_EQ(Global::MY_RUNESTONE(), 2);
    EXPECT_FALSE(popup->gameObject->activeSelf());
    EXPECT_EQ(Button(screen, 11)->lbl_RuneLevel->text, "1/5");
    EXPECT_TRUE(Button(screen, 11)->g_EnableGlow->activeSelf());
    EXPECT_FALSE(IsGrey(Button(screen, 12)));
    // The battle tables follow at the next lobby start, not at once.
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[11], 0.0f);
    UIRuneManager::SetRuneData();
    EXPECT_EQ(UIRuneManager::m_fRuneOptionValue[11], 8.0f);
}

// At level 4 the next step costs 6 stones, so 6 just suffice and leave 0, while 5 are refused. At
// the top level even 100 stones buy nothing. A refusal changes neither level nor stones.
TEST_F(RuneScreenTest, UpgradeRefusals) {
    struct Case {
        std::string name;
        int level;
        int stones;
        std::string toast;
        int levelAfter;
        int stonesAfter;
    };
    const std::vector<Case> cases = {
        {"exact price", 4, 6, "", 5, 0},
        {"one stone short", 4, 5, "Insufficient Runestone", 4, 5},
        {"top level", 5, 100, "Max Level", 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over by hand. TearDown comes first because the framework has already
        // run SetUp, and the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Written to the record before the lobby starts, so the screen has to take the level from
        // there.
        PlayerPrefs::SetInt("RUNE_LEVEL_11", c.level);
        Global::MY_RUNESTONE(c.stones);
        StartLobby();
        UIRuneManager* screen = OpenTab();
        Tap(Button(screen, 11)->gameObject);
        Tap(screen->_uiRunePopupInfo->gameObject->FindChild("SetUpgrade"));
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(UIRuneManager::GetRuneLevel(11), c.levelAfter);
        EXPECT_EQ(Global::MY_RUNESTONE(), c.stonesAfter);
    }
}

// At the top the price label reads MAX while the ability text still shows the formula's next
// value, 23%, which cannot be bought.
TEST_F(RuneScreenTest, TopLevelPopupReadsMax) {
    PlayerPrefs::SetInt("RUNE_LEVEL_11", 5);
    UserInfo::m_szUserLanguage = "Korean";
    StartLobby();
    UIRuneManager* screen = OpenTab();
    Tap(Button(screen, 11)->gameObject);
    EXPECT_EQ(screen->_uiRunePopupInfo->lbl_RunePrice->text, "MAX");
    EXPECT_EQ(screen->_uiRunePopupInfo->lbl_AbilityText->text, "스킬 공격력 +23%[FFD100](MAX)");
    screen->SetUpgrade();
    EXPECT_EQ(ToastText(), "최대 레벨입니다");
}

// Rune 13 is locked because 12 is at level 0. The 100 stones exclude price as the reason for the
// refusal, which comes without a toast.
TEST_F(RuneScreenTest, LockedRuneIsRefusedEvenWhenTheUpgradeIsCalledDirectly) {
    Global::MY_RUNESTONE(100);
    StartLobby();
    UIRuneManager* screen = OpenTab();
    Tap(Button(screen, 13)->gameObject);
    // A finger only reaches the cover over the button.
    Tap(screen->_uiRunePopupInfo->gameObject->FindChild("UpgradeBlock"));
    screen->SetUpgrade();
    EXPECT_EQ(UIRuneManager::GetRuneLevel(13), 0);
    EXPECT_EQ(Global::MY_RUNESTONE(), 100);
    EXPECT_EQ(ToastText(), "");
}

// The two unit lists exclude each other, so the wizard list is opened before rune 96 is tapped.
// The price of 40 is the first step of option 6.
TEST_F(RuneScreenTest, WizardOptionSixCarriesBothMarks) {
    StartLobby();
    UIRuneManager* screen = OpenTab();
    Tap("InitList_WIZARD");
    EXPECT_TRUE(screen->RuneList_WIZARD->activeSelf());
    EXPECT_FALSE(screen->RuneList_ARCHER->activeSelf());
    Tap(Button(screen, 96)->gameObject);
    UIRunePopupInfo* popup = screen->_uiRunePopupInfo;
    EXPECT_EQ(popup->sprite_Type01->spriteName, "elements04");
    EXPECT_TRUE(popup->sprite_Type02->gameObject->activeSelf());
    EXPECT_TRUE(popup->sprite_Type03->gameObject->activeSelf());
    EXPECT_EQ(popup->lbl_RunePrice->text, "40");
}

// A reset costs 50 gems, so 49 are refused and 60 leave 10; the fee is taken even when there is
// nothing to return. The prices of a full rune add up to 24, 40, 60, 77, 46 and 61 for options 1
// to 6, together 308, and eight kinds make 2464.
TEST_F(RuneScreenTest, ResetReturnsEveryStonePaid) {
    struct Case {
        std::string name;
        int gems;
        bool fullRunes;
        std::string toast;
        int gemsAfter;
        int stonesAfter;
    };
    const std::vector<Case> cases = {
        {"49 gems", 49, true, "Insufficient Gem", 49, 0},
        {"no runes learned", 50, false, "", 0, 0},
        {"every rune at the top", 60, true, "", 10, 2464},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Global::MY_JEWEL(c.gems);
        for (int kind : kKinds) {
            for (int option = 1; option <= 6; ++option) {
                int index = 10 * kind + option;
                // Top levels by option: five for 1 to 4, two for 5 and 6.
                if (c.fullRunes)
                    PlayerPrefs::SetInt("RUNE_LEVEL_" + std::to_string(index), option <= 4 ? 5 : 2);
            }
        }
        StartLobby();
        OpenTab();
        Tap("ResetButton");
        // The amount is worked out when the popup opens, so it shows 2464 even to a player who
        // lacks the gems.
        EXPECT_EQ(Named("RuneResetPopup")->FindChild("ReturnAmount")->GetComponent<Label>()->text,
                  c.fullRunes ? "2464" : "0");
        Tap(Named("RuneResetPopup")->FindChild("ResetRune"));
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(Global::MY_JEWEL(), c.gemsAfter);
        EXPECT_EQ(Global::MY_RUNESTONE(), c.stonesAfter);
        // Only the case with too few gems expects a toast. There the popup stays open and rune 96
        // keeps its level 2; otherwise the popup closes and the level is 0.
        bool refused = !c.toast.empty();
        EXPECT_EQ(Named("RuneResetPopup")->activeSelf(), refused);
        EXPECT_EQ(PlayerPrefs::GetInt("RUNE_LEVEL_96"), refused && c.fullRunes ? 2 : 0);
    }
}

}  // namespace
}  // namespace qm
