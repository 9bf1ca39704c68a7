/*
 * Plays whole battles and checks when each hint banner appears and what takes it away. The fixture
 * clears the saved preferences and sets the language around each test, since both outlive a scene.
 * A test marks hints as already seen by writing their bits to the saved record, loads a battle,
 * runs past the opening and taps through the interface. It then reads the banner's text and the
 * record, where each hint that was shown has left its bit.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleHints.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/CommonInfo.h"
#include "progression/UserInfo.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

class BattleHintsTest : public test::BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        PlayerPrefs::Reset();
        UserInfo::m_szUserLanguage = "English";
    }
    void TearDown() override {
        BattleSceneFixture::TearDown();
        PlayerPrefs::Reset();
        UserInfo::m_szUserLanguage.clear();
    }
    // Gives the banner's text, or an empty string when no banner is up, so one comparison covers
    // both states.
    static std::string Shown() {
        GameObject* banner = GameObject::Find("g_Hint");  // only while shown
        return banner != nullptr ? banner->FindChild("lbl_Hint")->GetComponent<Label>()->text : "";
    }
};

TEST_F(BattleHintsTest, EachHintComesWhenItMattersAndNeverAgainOnceTouched) {
    // With the other two bits set beforehand, the twin hint is the only one left to come.
    PlayerPrefs::SetInt(BattleHints::kKey, BattleHints::SUMMON | BattleHints::UPGRADE);
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    CommonInfo::_incetance->SetGold(100000);
    Engine::RunSeconds(3.5f);
    // Eight kinds on fifteen cells: twins stand on the board long before it is full.
    for (int i = 0; i < 15 && Shown().empty(); ++i) Tap("_uiDeckInfo/0");
    // rfind from position 0 matches only at the start of the text, so the rest of the hint can
    // change freely.
    EXPECT_EQ(Shown().rfind("Drag a unit onto its twin", 0), 0u) << Shown();
    Tap("g_Hint");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), 7);

    // The scene goes but the saved record stays, so the second battle must find all three bits
    // set. The play flag is static and is put back by hand.
    Engine::Reset();
    GameManager::m_bGamePlay = false;
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Engine::RunSeconds(10.0f);
    EXPECT_EQ(Shown(), "");
}

TEST_F(BattleHintsTest, TheSummonHintGoesWithTheFirstSummon) {
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Engine::RunSeconds(2.0f);
    EXPECT_EQ(Shown(), "");  // the opening still holds the board
    Engine::RunSeconds(1.5f);
    EXPECT_EQ(Shown().rfind("Summon below", 0), 0u) << Shown();
    Tap("_uiDeckInfo/0");
    EXPECT_EQ(Shown(), "") << "the summon it asked for is made";
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), BattleHints::SUMMON);
}

TEST_F(BattleHintsTest, AHintLeftAloneGoesAfterAFewSecondsOfBattle) {
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Engine::RunSeconds(3.5f);
    ASSERT_EQ(Shown().rfind("Summon below", 0), 0u) << Shown();
    // Counted from the check above, this look comes one second before the display time is up and
    // the next one half a second after it.
    Engine::RunSeconds(BattleHints::kShownSeconds - 1.0f);
    EXPECT_NE(Shown(), "");
    Engine::RunSeconds(1.5f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), BattleHints::SUMMON);
}

// Gold pays for an upgrade as soon as the first unit stands; the hint waits for a few units, so it
// does not crowd the first summon's moment, and goes with the upgrade it names.
TEST_F(BattleHintsTest, TheUpgradesHintWaitsForAFewUnitsAndGoesWithAnUpgrade) {
    PlayerPrefs::SetInt(BattleHints::kKey, BattleHints::SUMMON | BattleHints::MERGE);
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    CommonInfo::_incetance->SetGold(100000);
    Engine::RunSeconds(3.5f);
    Tap("_uiDeckInfo/0");
    // Waiting out the gap between hints first shows that the number of units, not the gap, holds
    // the hint back.
    Engine::RunSeconds(BattleHints::kGapSeconds + 1.0f);
    EXPECT_EQ(Shown(), "");
    // Starts at 1 because one summon is already made above.
    for (int i = 1; i < BattleHints::kSummonsBeforeUpgrades; ++i) Tap("_uiDeckInfo/0");
    Engine::RunSeconds(0.5f);
    EXPECT_EQ(Shown().rfind("Upgrades", 0), 0u) << Shown();
    Tap("GOLD_UPGRADE");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), 7);
}

TEST_F(BattleHintsTest, ADuelShowsNone) {
    ASSERT_NE(LoadBattle("Game_Pvp"), nullptr);
    Engine::RunSeconds(10.0f);
    // Looks for the banner itself, because Shown() would also be empty for a banner without text.
    EXPECT_EQ(GameObject::Find("g_Hint"), nullptr);
}

}  // namespace
}  // namespace qm
