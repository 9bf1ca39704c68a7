/*
 * Tests the lobby's two play rewards: a key for co-op battles and jewels for rank points. A test
 * first stores progress through the static setters, then calls MakeEvent, which builds a
 * LobbyEvent whose labels, gauges and buttons are drawn from those values. The order matters,
 * because progress stored later is not on the widgets already drawn. Claims go through
 * GetReward_TEAM and GetReward_PVP, and the checks compare the redrawn widgets, the lobby notices,
 * the stored progress and the balance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sprite.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/LobbyEvent.h"
#include "progression/ShopFixture.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopManager.h"
#include "shell/LobbyManager.h"

namespace qm {
namespace {

class LobbyEventTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ui->g_Lobby_RewardNotice_TEAM = GameObject::Create("noticeTeam");
        ui->g_Lobby_RewardNotice_PVP = GameObject::Create("noticePvp");
        GameObject* lobbyObject = GameObject::Create("Lobby");
        lobbyObject->SetActive(false);
        lobby = lobbyObject->AddComponent<LobbyManager>();
        lobby->TeamPlay_REWARD = GameObject::Create("TeamPlay_REWARD");
        lobby->PvpPlay_REWARD = GameObject::Create("PvpPlay_REWARD");

        GameObject* popup = GameObject::Create("RewardPopup");
        popup->SetActive(false);
        rewards = popup->AddComponent<UIRewardManager>();
        rewards->lbl_ItemCount = GameObject::Create("count", popup)->AddComponent<Label>();
    }

    // The lobby's play rewards as a lobby start draws them, with the given panel shown.
    LobbyEvent* MakeEvent(bool teamPanelShown = false, bool pvpPanelShown = false) {
        // The panel states are fixed before the event is activated, because a notice stays dark
        // while its own panel is showing. The notices are switched off too, so one found lit was
        // lit by this event and not left over from an earlier loop turn.
        lobby->TeamPlay_REWARD->SetActive(teamPanelShown);
        lobby->PvpPlay_REWARD->SetActive(pvpPanelShown);
        ui->g_Lobby_RewardNotice_TEAM->SetActive(false);
        ui->g_Lobby_RewardNotice_PVP->SetActive(false);
        GameObject* root = GameObject::Create("LobbyEvent");
        // The object stays inactive until its fields are wired; activating it is what draws the
        // rewards, and that needs the widgets in place.
        root->SetActive(false);
        auto* event = root->AddComponent<LobbyEvent>();
        event->_lobbyManager = lobby;
        event->_uiRewardManager = rewards;
        auto child = [root](const char* name) { return GameObject::Create(name, root); };
        event->sprite_GamePlayRewardGauge_TEAM = child("gaugeTeam")->AddComponent<Sprite>();
        event->lbl_GamePlayRewardGauge_TEAM = child("gaugeTeamText")->AddComponent<Label>();
        event->g_PlayRewardBoxDisable_TEAM = child("disableTeam");
        event->sprite_GamePlayRewardGauge_PVP = child("gaugePvp")->AddComponent<Sprite>();
        event->lbl_GamePlayRewardGauge_PVP = child("gaugePvpText")->AddComponent<Label>();
        event->g_RewardButton_PVP = child("buttonPvp");
        event->lbl_RewardButtonCount_PVP = child("buttonPvpCount")->AddComponent<Label>();
        root->SetActive(true);
        return event;
    }

    LobbyManager* lobby = nullptr;
    UIRewardManager* rewards = nullptr;
};

TEST_F(LobbyEventTest, CoOpGaugeFillsOverThreeBattles) {
    struct Case {
        int battles;
        std::string text;
        bool ready;
    };
    // Three battles fill the gauge. The fourth case has 5 battles stored, and its text is capped
    // at "3/3" and not shown as "5/3".
    const std::vector<Case> cases = {
        {0, "0/3", false}, {2, "2/3", false}, {3, "3/3", true}, {5, "3/3", true}};
    for (const Case& c : cases) {
        LobbyEvent::GAMERESULT_TEAM(c.battles);
        LobbyEvent* event = MakeEvent();
        EXPECT_EQ(event->lbl_GamePlayRewardGauge_TEAM->text, c.text);
        EXPECT_EQ(event->g_PlayRewardBoxDisable_TEAM->activeSelf(), !c.ready) << c.battles;
        EXPECT_EQ(ui->g_Lobby_RewardNotice_TEAM->activeSelf(), c.ready) << c.battles;
        // The claim is tried in every case. When it is ready the counter returns to 0, even from
        // 5, so surplus battles are not carried over; with 2 battles nothing is paid and the 2
        // remain.
        event->GetReward_TEAM();
        EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), c.ready ? 1 : 0) << c.battles;
        EXPECT_EQ(LobbyEvent::GAMERESULT_TEAM(), c.ready ? 0 : c.battles);
        // Keys are static, so they are cleared here to let the next case count from zero.
        UIShopManager::GAMEKEY_PVP(0);
    }
}

TEST_F(LobbyEventTest, ClaimingTheCoOpRewardGivesOneKeyOnce) {
    LobbyEvent::GAMERESULT_TEAM(3);
    LobbyEvent* event = MakeEvent(true);
    EXPECT_FALSE(ui->g_Lobby_RewardNotice_TEAM->activeSelf());  // the panel itself is showing
    event->GetReward_TEAM();
    // The first claim has already put the counter back to 0, so this one falls short of three
    // battles and must add no second key.
    event->GetReward_TEAM();
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    EXPECT_EQ(rewards->lbl_ItemCount->text, "+ 1");
    EXPECT_EQ(event->lbl_GamePlayRewardGauge_TEAM->text, "0/3");
    EXPECT_TRUE(event->g_PlayRewardBoxDisable_TEAM->activeSelf());
}

TEST_F(LobbyEventTest, RankRewardsByThreshold) {
    struct Case {
        int claimed;
        int points;
        std::string gauge;
        float fill;
        std::string count;
        bool ready;
    };
    // The fill runs from the previous threshold to the next, while the text shows plain points.
    // With one reward claimed and 100 points, (100 - 50) / (150 - 50) gives 0.5; with two claimed,
    // (215 - 150) / (280 - 150) gives 0.5 again. In the last case 100 lies below the previous
    // threshold of 280, so the fill stops at 0 and does not go negative.
    const std::vector<Case> cases = {
        {0, 0, "0/50", 0.0f, "+30", false},      {0, 49, "49/50", 0.98f, "+30", false},
        {0, 50, "50/50", 1.0f, "+30", true},     {1, 100, "100/150", 0.5f, "+40", false},
        {2, 215, "215/280", 0.5f, "+60", false}, {16, 4400, "4400/4400", 1.0f, "+240", true},
        {3, 100, "100/430", 0.0f, "+70", false},  // points lost after a claim
    };
    for (const Case& c : cases) {
        // The number of rewards already claimed selects which threshold and jewel count come next:
        // 0 leads to 50 points for 30 jewels, 1 to 150 points for 40.
        LobbyEvent::PVP_REWARD(c.claimed);
        CommonInfo::MY_RANK_EXP(c.points);
        LobbyEvent* event = MakeEvent();
        EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, c.gauge);
        EXPECT_FLOAT_EQ(event->sprite_GamePlayRewardGauge_PVP->fillAmount(), c.fill) << c.gauge;
        EXPECT_EQ(event->lbl_RewardButtonCount_PVP->text, c.count) << c.gauge;
        EXPECT_EQ(event->g_RewardButton_PVP->activeSelf(), c.ready) << c.gauge;
        EXPECT_EQ(ui->g_Lobby_RewardNotice_PVP->activeSelf(), c.ready) << c.gauge;
    }
}

TEST_F(LobbyEventTest, RankRewardsAreClaimedOneAtATime) {
    // 160 points pass the thresholds 50 and 150 but not 280, so exactly two claims are due.
    CommonInfo::MY_RANK_EXP(160);
    LobbyEvent* event = MakeEvent(false, true);
    EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, "160/50");
    EXPECT_FALSE(ui->g_Lobby_RewardNotice_PVP->activeSelf());  // the panel itself is showing

    // One call pays one reward even though two are due, then redraws the same event for the next
    // threshold.
    event->GetReward_PVP();
    EXPECT_EQ(Global::MY_JEWEL(), 30);
    EXPECT_EQ(rewards->lbl_ItemCount->text, "+ 30");
    EXPECT_EQ(LobbyEvent::PVP_REWARD(), 1);
    EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, "160/150");
    EXPECT_EQ(event->lbl_RewardButtonCount_PVP->text, "+40");
    EXPECT_TRUE(event->g_RewardButton_PVP->activeSelf());

    event->GetReward_PVP();
    EXPECT_EQ(Global::MY_JEWEL(), 70);
    EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, "160/280");
    EXPECT_FALSE(event->g_RewardButton_PVP->activeSelf());
    // The third threshold is 280, so this call must change neither the jewels, 30 + 40 = 70, nor
    // the claimed count.
    event->GetReward_PVP();
    EXPECT_EQ(Global::MY_JEWEL(), 70);
    EXPECT_EQ(LobbyEvent::PVP_REWARD(), 2);
}

TEST_F(LobbyEventTest, AfterTheLastRankRewardTheGaugeStaysFullWithNothingToClaim) {
    CommonInfo::MY_RANK_EXP(4400);
    // With 16 claimed the next reward is the last one, due at 4400 points.
    LobbyEvent::PVP_REWARD(16);
    LobbyEvent* event = MakeEvent();
    event->GetReward_PVP();
    EXPECT_EQ(Global::MY_JEWEL(), 240);
    EXPECT_EQ(LobbyEvent::PVP_REWARD(), 17);

    // 17 is the count right after the last reward; 18 and 40 lie beyond it. They must behave
    // alike: a full gauge, no button, no payment, and the stored count left as it was.
    for (int claimed : {17, 18, 40}) {
        LobbyEvent::PVP_REWARD(claimed);
        event = MakeEvent();
        EXPECT_EQ(event->sprite_GamePlayRewardGauge_PVP->fillAmount(), 1.0f);
        EXPECT_EQ(event->lbl_GamePlayRewardGauge_PVP->text, "4400/4400");
        EXPECT_FALSE(event->g_RewardButton_PVP->activeSelf());
        EXPECT_FALSE(ui->g_Lobby_RewardNotice_PVP->activeSelf());
        event->GetReward_PVP();
        EXPECT_EQ(Global::MY_JEWEL(), 240);
        EXPECT_EQ(PlayerPrefs::GetInt("PVP_REWARD"), claimed);
    }
}

}  // namespace
}  // namespace qm
