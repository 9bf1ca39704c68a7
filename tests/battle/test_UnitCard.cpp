/*
 * Plays a co-operative battle and checks what the game tells the player: the card that a tap on a
 * unit opens, and the toast that explains a refused summon or upgrade. SetUp builds the toast
 * before it loads the battle and lets four seconds pass; the tests then act through taps on the
 * scene's buttons and units. Results are read from the shared UnitCard instance, the toast and the
 * static gold, and TearDown clears the toast instance and the language.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UnitCard.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "progression/CommonInfo.h"
#include "progression/UserInfo.h"
#include "shell/GlobalToast.h"
#include "support/BattleSceneFixture.h"
#include "support/OptionTables.h"

namespace qm {
namespace {

// A co-operative battle with the game's toast, as the lobby leaves it, touched as a finger touches it.
class UnitCardTest : public test::BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        test::ClearOptionTables();
        UserInfo::m_szUserLanguage = "English";
        GameObject* root = GameObject::Create("GlobalToast");
        toast = root->AddComponent<GlobalToast>();
        toast->oGlobalToast = GameObject::Create("Toast", root);
        toast->lbl_Msg = GameObject::Create("Label_Msg", toast->oGlobalToast)->AddComponent<Label>();
        toast->oGlobalToast->SetActive(false);
        ASSERT_NE(LoadBattle("Game_Team"), nullptr);
        Engine::RunSeconds(4.0f);
    }
    void TearDown() override {
        BattleSceneFixture::TearDown();
        GlobalToast::_instance = nullptr;
        UserInfo::m_szUserLanguage.clear();
    }

    // Checks the owner, as other players' units are found too; null when the player has none.
    static MyDeckAI* FirstUnit() {
        for (MyDeckAI* unit : Engine::FindObjectsOfType<MyDeckAI>())
            if (unit->_deckUser == MyDeckAI::ME) return unit;
        return nullptr;
    }
    // A hidden toast counts as no message, whatever text its label still holds.
    std::string Toast() const { return toast->oGlobalToast->activeSelf() ? toast->lbl_Msg->text : ""; }
    static bool CardShown() { return UnitCard::_incetance->g_Card->activeSelf(); }

    GlobalToast* toast = nullptr;
};

TEST_F(UnitCardTest, ATapShowsTheUnitsCardAndADragDoesNot) {
    Tap("_uiDeckInfo/0");
    MyDeckAI* unit = FirstUnit();
    ASSERT_NE(unit, nullptr);
    Engine::RunSeconds(20.0f);

    // Pressed, moved away across the board and let go over itself: a drag, not a tap.
    const Vector2 at = *Input::ScreenPointOf(unit->gameObject);
    Input::PointerDown(at);
    Engine::Step();
    // The release lands on the unit again, so this move of 120 pixels is what tells the drag from
    // a tap.
    Input::PointerMove({at.x + 120.0f, at.y});
    Engine::Step();
    Input::PointerUp(*Input::ScreenPointOf(unit->gameObject));
    Engine::Step();
    EXPECT_FALSE(CardShown());

    ASSERT_TRUE(Input::ClickObject(unit->gameObject));
    Engine::Step();
    ASSERT_TRUE(CardShown());
    const std::string text = UnitCard::_incetance->lbl_Text->text;
    const std::string name = text.substr(0, text.find('\n'));
    EXPECT_TRUE(name.ends_with(" 1") &&
                (name.find("archer") != std::string::npos || name.find("wizard") != std::string::npos))
        << text;
    // The range a hit may do; reading the card draws nothing from the game's generator.
    const int base = DeckManager::GetDeckDamage(unit, MyDeckAI::GetDeckIndex(unit));
    // For a base of 30 this looks for "Damage 30-32 · "; the separator keeps 32 from matching the
    // start of 320.
    EXPECT_NE(text.find("Damage " + std::to_string(base) + "-" + std::to_string(base + 2) + " · "),
              std::string::npos)
        << text;
    // The first draw after seed 77 is noted and the seed set again: a draw inside CardText would
    // make the next number the second of the series.
    Random::InitState(77);
    const uint32_t untouched = Random::NextUInt();
    Random::InitState(77);
    UnitCard::CardText(*unit);
    EXPECT_EQ(Random::NextUInt(), untouched);
    EXPECT_NE(text.find("critical 5%"), std::string::npos) << text;
    EXPECT_NE(text.find("This battle: "), std::string::npos) << text;

    Tap("g_UnitCard");
    EXPECT_FALSE(CardShown());
}

TEST_F(UnitCardTest, AFullBoardAndAnElementAtItsTopSaySo) {
    CommonInfo::_incetance->SetGold(100000);
    // Fifteen summons fill the board; the empty toast after them shows that the last one was still
    // accepted.
    for (int i = 0; i < 15; ++i) Tap("_uiDeckInfo/0");
    EXPECT_EQ(Toast(), "");
    const int gold = GameManager::GameGold;
    Tap("_uiDeckInfo/1");
    EXPECT_EQ(Toast(), "The board is full");
    EXPECT_EQ(GameManager::GameGold, gold);  // and costs nothing, as before

    toast->oGlobalToast->SetActive(false);
    // Level 20 is the top, and index 0 is the element of the ICE button pressed next.
    DeckManager::m_iElementalLevel[0] = 20;
    Tap("ICE/ELEMENTAL_UPGRADE");
    EXPECT_EQ(Toast(), "This element is at its top level");
    EXPECT_EQ(GameManager::GameGold, gold);
}

}  // namespace
}  // namespace qm
