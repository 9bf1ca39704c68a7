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
    static std::string Shown() {
        GameObject* banner = GameObject::Find("g_Hint");  // only while shown
        return banner != nullptr ? banner->FindChild("lbl_Hint")->GetComponent<Label>()->text : "";
    }
};

TEST_F(BattleHintsTest, EachHintComesWhenItMattersAndNeverAgainOnceTouched) {
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Engine::RunSeconds(2.0f);
    EXPECT_EQ(Shown(), "");  // the opening still holds the board
    Engine::RunSeconds(1.5f);
    EXPECT_EQ(Shown().rfind("Summon below", 0), 0u) << Shown();
    // The hint lies on the road: the summon buttons still take their touches.
    CommonInfo::_incetance->SetGold(100000);
    Tap("_uiDeckInfo/0");
    EXPECT_EQ(Shown().rfind("Summon below", 0), 0u);
    Tap("g_Hint");
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), BattleHints::SUMMON);
    // A summon made and gold enough for an upgrade: the upgrades' turn.
    EXPECT_EQ(Shown().rfind("Upgrades", 0), 0u) << Shown();
    Tap("g_Hint");
    EXPECT_EQ(Shown(), "");

    // Eight kinds on fifteen cells: twins stand on the board long before it is full.
    for (int i = 0; i < 15 && Shown().empty(); ++i) Tap("_uiDeckInfo/0");
    EXPECT_EQ(Shown().rfind("Drag a unit onto its twin", 0), 0u) << Shown();
    Tap("g_Hint");
    EXPECT_EQ(PlayerPrefs::GetInt(BattleHints::kKey), 7);

    Engine::Reset();
    GameManager::m_bGamePlay = false;
    ASSERT_NE(LoadBattle("Game_Team"), nullptr);
    Engine::RunSeconds(10.0f);
    EXPECT_EQ(Shown(), "");
}

TEST_F(BattleHintsTest, ADuelShowsNone) {
    ASSERT_NE(LoadBattle("Game_Pvp"), nullptr);
    Engine::RunSeconds(10.0f);
    EXPECT_EQ(GameObject::Find("g_Hint"), nullptr);
}

}  // namespace
}  // namespace qm
