/*
 * Tests the reward popup: one call to ShowItemReward opens it, writes the count and leaves only
 * the matching icon on. Icon 11 also adds a duel key to the saved count and redraws the lobby's
 * key label when a lobby is linked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/ShopFixture.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopManager.h"
#include "shell/LobbyManager.h"

namespace qm {
namespace {

class UIRewardManagerTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        GameObject* popup = GameObject::Create("RewardPopup");
        popup->SetActive(false);
        rewards = popup->AddComponent<UIRewardManager>();
        rewards->lbl_ItemCount = GameObject::Create("count", popup)->AddComponent<Label>();
        for (int icon : {1, 2, 11}) rewards->g_ItemIcon[icon] = GameObject::Create("icon", popup);
        keyLabel = GameObject::Create("keys")->AddComponent<Label>();
    }

    UIRewardManager* rewards = nullptr;
    Label* keyLabel = nullptr;
};

TEST_F(UIRewardManagerTest, ShowsTheIconAndCount) {
    struct Case {
        int icon;
        int count;
        std::string text;
        int keys;
    };
    // Keys add up over the rows. Icon 11 grants one key per call whatever the count says: a count
    // of 3 adds one, and so does a count of 0. Icon 19 has no object here, so the popup opens with
    // text alone.
    const std::vector<Case> cases = {
        {1, 30, "+ 30", 0}, {2, 10, "+ 10", 0}, {11, 3, "+ 3", 1}, {11, 0, "+ 0", 2}, {19, 5, "+ 5", 2}};
    for (const Case& c : cases) {
        rewards->ShowItemReward(c.icon, c.count);
        EXPECT_TRUE(rewards->gameObject->activeSelf());
        EXPECT_EQ(rewards->lbl_ItemCount->text, c.text);
        for (int icon : {1, 2, 11})
            EXPECT_EQ(rewards->g_ItemIcon[icon]->activeSelf(), icon == c.icon) << c.icon;
        EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), c.keys) << c.icon;
    }
}

TEST_F(UIRewardManagerTest, AKeyRedrawsTheLobbysKeyCount) {
    GameObject* lobby = GameObject::Create("LobbyManager");
    rewards->_lobbyManager = lobby->AddComponent<LobbyManager>();
    rewards->_lobbyManager->lbl_HaveGameKey_PVP = keyLabel;
    UIShopManager::GAMEKEY_PVP(4);
    // The label text is built during the call, so the language must be set first. The saved keys
    // go from 4 to 5 and then to 6.
    SetLanguage("Korean");
    rewards->ShowItemReward(11, 1);
    EXPECT_EQ(keyLabel->text, "보유 : 5");
    SetLanguage("English");
    rewards->ShowItemReward(11, 1);
    EXPECT_EQ(keyLabel->text, "6 owned");
}

}  // namespace
}  // namespace qm
