/*
 * Tests the level reward track: twelve steps, one for every five player levels, each with a basic
 * and a special reward. The fixture wires twelve rows, a reward popup and the notice, and leaves
 * the window closed. A claim goes from a button to the track, which checks the player's level,
 * pays rune stones, marks the step in a static array and in PlayerPrefs, and updates the row and
 * the popup. An index of 1 to 12 means a basic reward, and 101 to 112 the special one of the same
 * step.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/Global.h"
#include "progression/ShopFixture.h"
#include "progression/UILevelReward.h"
#include "progression/UILevelRewardBTN.h"
#include "progression/UILevelRewardList.h"
#include "progression/UIRewardManager.h"

namespace qm {
namespace {

class UILevelRewardTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ui->g_LevelRewardNotice = GameObject::Create("LevelRewardNotice");
        ui->g_LevelRewardNotice->SetActive(false);

        GameObject* popup = GameObject::Create("RewardPopup");
        popup->SetActive(false);
        rewards = popup->AddComponent<UIRewardManager>();
        rewards->lbl_ItemCount = GameObject::Create("count", popup)->AddComponent<Label>();
        // Only these three slots are filled. Claims on the track show icon 2, and icon 1 is there
        // to prove that another one stays off.
        for (int icon : {1, 2, 11}) rewards->g_ItemIcon[icon] = GameObject::Create("icon", popup);

        GameObject* window = GameObject::Create("LevelRewardWindow");
        window->SetActive(false);
        track = window->AddComponent<UILevelReward>();
        track->_uiRewardManager = rewards;
        for (int row = 0; row < UILevelReward::STEP_COUNT; ++row) {
            GameObject* rowObject = GameObject::Create("row", window);
            auto* list = rowObject->AddComponent<UILevelRewardList>();
            list->lbl_LevelText = GameObject::Create("level", rowObject)->AddComponent<Label>();
            list->lbl_RewardValue_Basic = GameObject::Create("basic", rowObject)->AddComponent<Label>();
            list->lbl_RewardValue_Special = GameObject::Create("special", rowObject)->AddComponent<Label>();
            list->g_RewardLock_Basic = GameObject::Create("lockBasic", rowObject);
            list->g_RewardLock_Special = GameObject::Create("lockSpecial", rowObject);
            list->g_RewardComplete_Basic = GameObject::Create("doneBasic", rowObject);
            list->g_RewardComplete_Special = GameObject::Create("doneSpecial", rowObject);
            // The done marks start off, so one seen later must have been set by a claim.
            list->g_RewardComplete_Basic->SetActive(false);
            list->g_RewardComplete_Special->SetActive(false);
            track->_uiLevelRewardList[row] = list;
        }
    }

    // Steps count from 1 but the row array counts from 0, so step 12 is the last row, at slot 11.
    // There is no range check here.
    UILevelRewardList* Row(int step) const { return track->_uiLevelRewardList[step - 1]; }
    bool Notice() const { return ui->g_LevelRewardNotice->activeSelf(); }

    UIRewardManager* rewards = nullptr;
    UILevelReward* track = nullptr;
};

TEST_F(UILevelRewardTest, RowsBelowThePlayersLevelStayLocked) {
    // One level short of the first step, which opens at level 5.
    UIPlayerInfo::PLAYER_LEVEL(4);
    track->InitUI();
    for (int step = 1; step <= 12; ++step) {
        EXPECT_TRUE(Row(step)->g_RewardLock_Basic->activeSelf()) << step;
        EXPECT_TRUE(Row(step)->g_RewardLock_Special->activeSelf()) << step;
    }
    // Step 12 stands for level 12 x 5 = 60.
    EXPECT_EQ(Row(12)->lbl_LevelText->text, "60");
    EXPECT_EQ(Row(12)->lbl_RewardValue_Special->text, "70");
    EXPECT_EQ(Row(3)->lbl_RewardValue_Basic->text, "15");
    EXPECT_FALSE(Notice());
}

TEST_F(UILevelRewardTest, ReachedRewardsOpenAndRaiseTheNoticeWhileTheWindowIsClosed) {
    UIPlayerInfo::PLAYER_LEVEL(5);
    track->InitUI();
    EXPECT_FALSE(Row(1)->g_RewardLock_Basic->activeSelf());
    EXPECT_FALSE(Row(1)->g_RewardLock_Special->activeSelf());
    EXPECT_TRUE(Row(2)->g_RewardLock_Basic->activeSelf());
    EXPECT_TRUE(Notice());

    // Switched off by hand, so that a notice raised by the redraw would be seen. With the window
    // open the player already sees the rewards.
    ui->g_LevelRewardNotice->SetActive(false);
    track->gameObject->SetActive(true);  // opening the window redraws it, without the notice
    EXPECT_FALSE(Notice());
}

TEST_F(UILevelRewardTest, ClaimsPayTheirRowOnce) {
    struct Case {
        int level;
        int index;
        int stones;
    };
    // Claims are not cleared between rows, so each row uses its own index. Steps need at least
    // step x 5 levels: 103 is step 3, which level 59 passes easily, and 60 is just enough for 112.
    // Indexes 1 and 101 share a step yet pay separately.
    const std::vector<Case> cases = {{10, 2, 10}, {60, 112, 70}, {59, 103, 30}, {5, 1, 10}, {5, 101, 20}};
    for (const Case& c : cases) {
        UIPlayerInfo::PLAYER_LEVEL(c.level);
        // Starting from 0 makes the balance equal to this claim alone; a second grant would show
        // as double.
        Global::MY_RUNESTONE(0);
        auto* button = GameObject::Create("claim")->AddComponent<UILevelRewardBTN>();
        button->_uiLevelReward = track;
        button->Index = c.index;
        button->OnClick();
        button->OnClick();  // a double press grants once
        EXPECT_EQ(Global::MY_RUNESTONE(), c.stones) << c.index;
        EXPECT_EQ(rewards->lbl_ItemCount->text, "+ " + std::to_string(c.stones)) << c.index;
        EXPECT_TRUE(rewards->g_ItemIcon[2]->activeSelf());
        EXPECT_FALSE(rewards->g_ItemIcon[1]->activeSelf());

        const bool special = c.index > 100;
        const int step = special ? c.index - 100 : c.index;
        char key[40];
        // The step is padded to two digits, so index 102 gives LEVEL_REWARD_SPECIAL_02. The
        // longest key has 23 characters and fits the buffer.
        std::snprintf(key, sizeof key, "LEVEL_REWARD_%s_%02d", special ? "SPECIAL" : "BASIC", step);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
        EXPECT_EQ(
            special ? UILevelReward::m_iLevelRewardSpecial[step] : UILevelReward::m_iLevelRewardBasic[step],
            1);
        UILevelRewardList* row = Row(step);
        EXPECT_TRUE((special ? row->g_RewardComplete_Special : row->g_RewardComplete_Basic)->activeSelf())
            << key;
        // A claimed reward shows its done mark and its lock together, so a visible lock alone does
        // not mean the level is too low.
        EXPECT_TRUE((special ? row->g_RewardLock_Special : row->g_RewardLock_Basic)->activeSelf()) << key;
    }
}

TEST_F(UILevelRewardTest, ARewardAboveThePlayersLevelCannotBeClaimed) {
    UIPlayerInfo::PLAYER_LEVEL(9);
    // At level 9, steps 2 and 12 are out of reach on both sides. The other five indexes belong to
    // no step and must be refused before they reach an array.
    for (int index : {2, 102, 12, 112, 0, 13, 99, 113, -1}) track->GetReward(index);
    EXPECT_EQ(Global::MY_RUNESTONE(), 0);
    EXPECT_FALSE(rewards->gameObject->activeSelf());
    // Slot 0 belongs to no step, and it is checked as well because a refused index of 0 could have
    // written there.
    for (int step = 0; step <= 12; ++step) {
        EXPECT_EQ(UILevelReward::m_iLevelRewardBasic[step], 0);
        EXPECT_EQ(UILevelReward::m_iLevelRewardSpecial[step], 0);
    }

    UIPlayerInfo::PLAYER_LEVEL(10);
    // The same index now pays, which shows that the earlier refusal did not mark it as claimed.
    track->GetReward(2);
    EXPECT_EQ(Global::MY_RUNESTONE(), 10);
}

TEST_F(UILevelRewardTest, FlagsWriteThroughToTheirOwnKeys) {
    UILevelReward::SetReward_BASIC(9, 1);
    UILevelReward::SetReward_SPECIAL(12, 1);
    UILevelReward::SetReward_BASIC(0, 1);  // no step, no key
    // The value was written by step number and is read back through the accessor for that one
    // step, so the two must agree on the key.
    EXPECT_EQ(UILevelReward::LEVEL_REWARD_BASIC_09(), 1);
    EXPECT_EQ(UILevelReward::LEVEL_REWARD_SPECIAL_12(), 1);
    EXPECT_EQ(UILevelReward::Temp_GetReward_BASIC(0), 0);
    EXPECT_EQ(UILevelReward::GetReward_BASIC(9), 1);
    EXPECT_EQ(UILevelReward::GetReward_SPECIAL(13), 0);
    UILevelReward::SetReward_SPECIAL(13, 1);  // outside the track: ignored
    EXPECT_EQ(UILevelReward::GetReward_SPECIAL(13), 0);
}

}  // namespace
}  // namespace qm
