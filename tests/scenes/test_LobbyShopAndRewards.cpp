/*
 * Plays the lobby and the result screen by simulated touch and checks what the taps leave behind
 * in the stored records, the labels and the windows on show. A test writes the records it needs
 * first and opens the lobby afterwards, so that the scene comes up with those values already in
 * place. Objects are found by name among the engine's objects, and a tap is followed by one engine
 * step, so the next check sees the frame after the touch. Gems, inventory positions and owed boxes
 * are static records, which is why tests can change them while the lobby stands.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "progression/Global.h"
#include "progression/LobbyEvent.h"
#include "progression/PentagonData.h"
#include "progression/UIGameResult.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "scenes/LobbyScene.h"
#include "scenes/ResultScreen.h"
#include "shell/UIManager.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class LobbyShopAndRewardsTest : public test::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        UserInfo::m_szUserLanguage = "English";
        GameObject::DontDestroyOnLoad(MakeGlobal()->gameObject);  // as the start-up scene keeps it
    }

    // The scene has to be registered before it can be loaded by name. The step afterwards gives
    // the new scene its first frame, so tests can tap straight away.
    void OpenLobby() {
        RegisterLobbyScene();
        SceneManager::LoadSceneImmediate("Lobby");
        Engine::Step();
    }

    // Returns the first match in engine order, inactive objects included. With a window given, it
    // climbs from each match through its parents until it meets that window, which tells apart
    // labels and buttons that share a name; a null window means the whole scene.
    static GameObject* Named(const std::string& name, const GameObject* under = nullptr) {
        for (GameObject* object : Engine::Objects()) {
            if (object->name != name) continue;
            for (const GameObject* at = object; at != nullptr; at = at->parent()) {
                if (under == nullptr || at == under) return object;
            }
        }
        return nullptr;
    }

    // On a null object the ASSERT leaves only this helper, and the calling test goes on. A click
    // that does not land is recorded as a failure, but the step still runs.
    static void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(Input::ClickObject(object)) << object->name;
        Engine::Step();
    }
};

TEST_F(LobbyShopAndRewardsTest, ABoughtBoxIsOpenedIntoTheInventory) {
    // Enough for one box and not for two: 150 - 120 leaves 30, which the second attempt at the end
    // of the test runs into.
    Global::MY_JEWEL(150);
    OpenLobby();
    Tap(Named("TabButton_01"));
    GameObject* shop = Named("Tab_Shop");
    ASSERT_TRUE(shop->activeInHierarchy());
    EXPECT_EQ(Named("Label_Time", Named("SHOP_ADS_PENTA"))->GetComponent<Label>()->text,
              "09 min 59 sec remaining");

    Tap(Named("SHOP_BUY_PENTA"));
    Tap(Named("Button_Confirm", Named("Popup_TypeB")));
    EXPECT_EQ(Global::MY_JEWEL(), 30);
    // Confirming only pays for the box; this tap opens it, and with nothing stored yet its content
    // goes to position 1.
    Tap(Named("Box", Named("BoxReward11")));
    EXPECT_FALSE(PentagonData::m_Pentagon_InvenData[1].empty());
    Tap(Named("HideResultBox"));
    EXPECT_FALSE(Named("ShopBoxWindow")->activeSelf());

    Tap(Named("SHOP_BUY_PENTA"));  // 30 gems left
    EXPECT_EQ(Global::MY_JEWEL(), 30);
    EXPECT_EQ(Named("Label_Msg", Named("GlobalToast"))->GetComponent<Label>()->text, "Insufficient Gem");
}

// Gems are spent on a box or a key only once the player has seen the price and said yes; a gem
// pack's confirmation says what it costs.
TEST_F(LobbyShopAndRewardsTest, WhatTheShopSellsIsConfirmedWithItsPrice) {
    Global::MY_JEWEL(200);
    OpenLobby();
    Tap(Named("TabButton_01"));
    GameObject* popup = Named("Popup_TypeB");
    // Both popup types have a Label_Text, so the window must be passed along with the label's
    // name.
    auto text = [](GameObject* window, const char* label) {
        return Named(label, window)->GetComponent<Label>()->text;
    };
    struct Offer {
        const char* button;
        const char* question;
        const char* price;
        int gemsAfter;
        const char* shown;  ///< what a yes opens
    };
    // The order of the offers matters, because the gems run on from one to the next: 200 - 120 =
    // 80 after the box, then 80 - 55 = 25 after the key.
    for (Offer offer : {Offer{"SHOP_BUY_PENTA", "Buy a penta box?", "x 120", 80, "BoxReward11"},
                        Offer{"SHOP_BUY_PVPKEY", "Buy a duel key?", "x 55", 25, "Popup_Reward"}}) {
        SCOPED_TRACE(offer.button);
        const int gems = Global::MY_JEWEL();
        Tap(Named(offer.button));
        ASSERT_TRUE(popup->activeSelf());
        EXPECT_EQ(text(popup, "Label_Text"), offer.question);
        EXPECT_EQ(text(popup, "Label_CurrencyValue"), offer.price);
        Tap(Named("Button_Cancel", popup));
        EXPECT_EQ(Global::MY_JEWEL(), gems) << "a no takes nothing";
        EXPECT_FALSE(Named(offer.shown)->activeInHierarchy());

        // The same offer again, this time with a yes, so the earlier refusal must have left the
        // offer usable.
        Tap(Named(offer.button));
        Tap(Named("Button_Confirm", popup));
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_EQ(Global::MY_JEWEL(), offer.gemsAfter);
        EXPECT_TRUE(Named(offer.shown)->activeInHierarchy());
        // Comparing through std::string compares the characters, not the two pointers. Either
        // branch closes what the purchase opened before the loop taps the next offer.
        if (offer.shown == std::string("BoxReward11")) {
            Tap(Named("Box", Named("BoxReward11")));
            Tap(Named("HideResultBox"));
        } else {
            Tap(Named("Button_Close", Named("Popup_Reward")));
        }
    }

    // 25 gems left: too few for a key, said at once, with nothing to confirm.
    Tap(Named("SHOP_BUY_PVPKEY"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Named("Label_Msg", Named("GlobalToast"))->GetComponent<Label>()->text, "Insufficient Gem");

    Tap(Named("SHOP_BUY_JEWEL02"));
    // Gem packs ask in the other popup type. The test stops at the question and never confirms it.
    GameObject* pack = Named("Popup_TypeA");
    ASSERT_TRUE(pack->activeSelf());
    EXPECT_EQ(text(pack, "Label_Text"), "Do you want to buy 1320 Gems?\nPrice: $9.99");
}

// A closed box whose last free position was taken while it stood: the finger reaches the window's
// close control, then the penta tab; the box comes back, still owed, once a position is free.
TEST_F(LobbyShopAndRewardsTest, ABoxWithoutRoomIsClosedByTouchAndComesBack) {
    // Leaves position 60 as the only free one, so the owed box is offered when the lobby opens;
    // filling it afterwards takes the room away while the box is already on screen.
    for (int n = 1; n <= 59; ++n) PentagonData::SetPentagonValue(n, "111");
    UIShopBoxOpen::PENTA_BOX_OWED_11(1);
    OpenLobby();
    ASSERT_TRUE(Named("BoxReward11")->activeInHierarchy());
    PentagonData::SetPentagonValue(60, "111");

    Tap(Named("Box", Named("BoxReward11")));
    ASSERT_TRUE(Named("NoRoom")->activeInHierarchy());
    EXPECT_EQ(Named("Label_NoRoom")->GetComponent<Label>()->text, "Free a slot and the box is offered again");
    Tap(Named("Button_CloseBox"));
    EXPECT_FALSE(Named("ShopBoxWindow")->activeSelf());
    Tap(Named("TabButton_02"));
    // A further frame in which the box could wrongly come back, beyond the one that Tap already
    // ran.
    Engine::Step();
    EXPECT_FALSE(Named("ShopBoxWindow")->activeSelf()) << "not offered while there is no room";

    // Freeing any one position is enough: the box returns on the next frame without a touch, and
    // its content lands in this same position 3.
    PentagonData::SetPentagonValue(3, "");
    Engine::Step();
    ASSERT_TRUE(Named("BoxReward11")->activeInHierarchy());
    EXPECT_FALSE(Named("NoRoom")->activeSelf());
    Tap(Named("Box", Named("BoxReward11")));
    EXPECT_FALSE(PentagonData::m_Pentagon_InvenData[3].empty());
    EXPECT_EQ(UIShopBoxOpen::PENTA_BOX_OWED_11(), 0);
}

TEST_F(LobbyShopAndRewardsTest, LevelRewardAndCoOpRewardAreClaimedByTouch) {
    UIPlayerInfo::PLAYER_LEVEL(5);
    LobbyEvent::GAMERESULT_TEAM(3);
    OpenLobby();
    UIManager* ui = UIManager::_incetance;
    ASSERT_NE(ui, nullptr);
    // Either the notice or the reward button may be the one showing at this moment, so one of them
    // is enough.
    EXPECT_TRUE(ui->g_Lobby_RewardNotice_TEAM->activeSelf() || Named("TeamPlay_REWARD")->activeSelf());

    Tap(Named("Button_LevelReward"));
    Tap(Named("Button_Claim_101"));
    EXPECT_EQ(Global::MY_RUNESTONE(), 20);
    Tap(Named("Button_Close", Named("Popup_Reward")));
    // Clicked directly, since Tap would count a click that does not land as a failure.
    EXPECT_FALSE(Input::ClickObject(Named("Button_Claim_2")));  // level 10 not reached: the cover takes it
    Engine::Step();
    EXPECT_EQ(Global::MY_RUNESTONE(), 20);
    Tap(Named("Button_Close", Named("Window_LevelReward")));

    // Claiming turns the stored co-op result into one duel key and sets the result back to 0, so
    // it cannot be claimed a second time.
    Tap(Named("GetReward_TEAM"));
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), 0);
    EXPECT_EQ(Named("Label_ItemCount")->GetComponent<Label>()->text, "+ 1");
}

TEST_F(LobbyShopAndRewardsTest, ResultScreenLeadsToTheLobby) {
    GameObject* uiRoot = GameObject::Create("UI Root");
    auto* result = GameObject::Create("GameResult")->AddComponent<UIGameResult>();
    BuildResultScreen(uiRoot, result);
    // The result object was created outside the root; building the screen moves it under the root
    // and leaves it hidden.
    EXPECT_EQ(result->gameObject->parent(), uiRoot);
    EXPECT_FALSE(result->gameObject->activeSelf());

    GameManager::m_bGamePlay = true;
    result->ShowGameResult(12);
    // The gain and the gauge both read 25, so the gauge started from 0.
    EXPECT_EQ(result->lbl_GetRankPoint->text, "[FFDD00]+25p");
    EXPECT_EQ(result->lbl_RankGaugeValue->text, "25/50");
    // The lobby must be registered before the button is tapped, because the button leads to that
    // scene.
    RegisterLobbyScene();
    Tap(Named("GotoLobby"));
    Engine::Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
}

}  // namespace
}  // namespace qm
