/*
 * Follows a rewarded video from the shop's free offer to the granted key or box, with two scripted
 * ad networks in place of real ones. A shop call notes which reward is pending and shows a video,
 * the network reports the result on a later frame, and the manager grants the reward after a
 * delay. The second network steps in when the first has no video. The tests step the engine by
 * exact frames or by seconds and watch the log, the pending index, the timers and the shop's
 * marks. Much of this state is static, so the set-up and the tests reset it explicitly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/AdsClient.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/Time.h"
#include "platform/VideoNetwork.h"
#include "progression/Global.h"
#include "progression/ShopFixture.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "scenes/LobbyScene.h"
#include "services/AdManager.h"

namespace qm {
namespace {

using Result = IVideoNetwork::ShowResult;
using Outcome = ScriptedAdsClient::Outcome;

// The whole frames that fit in 0.66 s; the grant is due on the frame after them.
const int kFramesBeforeGrant = static_cast<int>(AdManager::kGrantDelay / Time::kFrameSeconds);

// A lobby's shop with its reward popup, free box slot and free-offer marks; the ad clients
// scripted before the manager starts.
class AdManagerTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The pending reward is static and would otherwise carry over from an earlier test.
        AdManager::m_iVideoRewardIndex = 0;
        ads = &AdsClient::Reset();
        network = &VideoNetwork::Reset();
        // Done here because the tests that play a video start the manager without going through
        // the network's own start-up call.
        network->Initialize(BuildSettings::kVideoNetworkGameIdPaid);

        GameObject* shopTab = GameObject::Create("Tab_Shop");
        shop = shopTab->AddComponent<UIShopManager>();
        shop->g_FreePentaNotice = GameObject::Create("NoticeBox", shopTab);
        shop->g_FreeKeyNotice = GameObject::Create("NoticeKey", shopTab);
        ui->_uiShopManager = shop;

        // The free box lies inside a window, and both start hidden, so the grant has to activate
        // both before the box can be seen.
        GameObject* boxWindow = GameObject::Create("BoxWindow");
        freeBox = GameObject::Create("BoxReward01", boxWindow);
        auto* box = GameObject::Create("Box", freeBox)->AddComponent<UIShopBoxOpen>();
        box->BoxIndex = UIShopBoxOpen::FREE_BOX;
        box->g_BoxReward01 = freeBox;
        freeBox->SetActive(false);
        ui->_uiShopBoxOpen[UIShopBoxOpen::FREE_BOX] = box;
        boxWindow->SetActive(false);

        GameObject* popup = GameObject::Create("RewardPopup");
        ui->_uiRewardManager = popup->AddComponent<UIRewardManager>();
        ui->_uiRewardManager->lbl_ItemCount = GameObject::Create("count", popup)->AddComponent<Label>();
        popup->SetActive(false);
    }
    // Clears the pending reward again, so that a test which leaves one unpaid does not pass it on
    // to other fixtures.
    void TearDown() override {
        AdManager::m_iVideoRewardIndex = 0;
        ShopFixture::TearDown();
    }

    // The manager, started, with its mobile-ads video loaded when the client fills it.
    AdManager* Started() {
        // The manager loads its video in these first frames. A test that wants no video to arrive
        // must therefore script the client before calling this.
        auto* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        Engine::Steps(2);
        return manager;
    }

    // Set from the clients' Reset; a test that resets a client again has to take the new one, as
    // the first test does.
    ScriptedAdsClient* ads = nullptr;
    ScriptedVideoNetwork* network = nullptr;
    UIShopManager* shop = nullptr;
    GameObject* freeBox = nullptr;
};

TEST_F(AdManagerTest, StartLoadsOneVideoOfTheEditionsAdUnit) {
    for (bool paid : {true, false}) {
        // Removes the previous round's manager. The client is then reset and the edition chosen
        // before the next manager starts and picks its ad unit.
        Engine::Reset();
        ads = &AdsClient::Reset();
        Global::m_bVersionIsPaid = paid;
        AdManager* manager = Started();
        const std::string unit =
            paid ? BuildSettings::kRewardedVideoUnitPaid : BuildSettings::kRewardedVideoUnitFree;
        EXPECT_EQ(manager->rewardKey, unit);
        EXPECT_EQ(ads->loadRequests, std::vector<std::string>{unit});
        EXPECT_TRUE(ads->IsRewardedVideoLoaded());
    }
    // The edition is static, so it is put back for the tests that follow.
    Global::m_bVersionIsPaid = true;
}

TEST_F(AdManagerTest, StartUpInitialisesBothNetworksWithTheEditionsIds) {
    AdManager::InitializeAds(true);
    EXPECT_EQ(ads->initializedAppId, BuildSettings::kAdsAppIdPaid);
    AdManager::InitializeAds(false);
    EXPECT_EQ(ads->initializedAppId, BuildSettings::kAdsAppIdFree);

    // SetUp has already given its network the paid id, so a fresh one is needed to see which id
    // this call passes.
    ScriptedVideoNetwork& fresh = VideoNetwork::Reset();
    EXPECT_TRUE(AdManager::InitializeSecondNetwork(false));
    EXPECT_EQ(fresh.initializedGameId, BuildSettings::kVideoNetworkGameIdFree);

    ScriptedVideoNetwork& unsupported = VideoNetwork::Reset();
    unsupported.supported = false;
    EXPECT_FALSE(AdManager::InitializeSecondNetwork(true));
    EXPECT_EQ(unsupported.initializedGameId, "") << "an unsupported device is left alone";
}

TEST_F(AdManagerTest, AWatchedFreeKeyVideoAddsOneKeyAfterTheDelay) {
    Started();
    // No waiting time is left, so the free key can be asked for.
    Global::m_fFreeKeyReaminTime = 0.0f;
    // Captures from here on, so lines logged while the manager started are not counted.
    LogCapture log;
    UIShopManager::ShowFreePvpKey();
    EXPECT_EQ(ads->videosShown, 1);
    EXPECT_EQ(AdManager::m_iVideoRewardIndex, UIShopManager::REWARD_PVP_KEY);
    EXPECT_FALSE(log.Contains("Ads Complete")) << "the reward event waits for the next frame";

    Engine::Step();  // the reward event
    EXPECT_TRUE(log.Contains("Ads Complete"));
    // The delay is cut down to whole frames. Frames of 1/60 s, for instance, would give 39 of
    // them, with the grant on the 40th.
    Engine::Steps(kFramesBeforeGrant);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0) << "not before 0.66 s";
    EXPECT_TRUE(shop->g_FreeKeyNotice->activeSelf());

    Engine::Step();
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    // The wait starts again at ten minutes, both in memory and in the stored record.
    EXPECT_FLOAT_EQ(Global::m_fFreeKeyReaminTime, 600.0f);
    EXPECT_FLOAT_EQ(Global::FREE_KEY_TIME(), 600.0f);
    EXPECT_TRUE(ui->_uiRewardManager->gameObject->activeSelf());
    EXPECT_FALSE(shop->g_FreeKeyNotice->activeSelf());
    EXPECT_EQ(AdManager::m_iVideoRewardIndex, 0);

    // Runs well past another delay, so a second grant from the same video would show.
    Engine::RunSeconds(2.0f);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1) << "granted once";
}

TEST_F(AdManagerTest, AWatchedFreeBoxVideoShowsTheFreeBox) {
    Started();
    UIShopManager::ShowFreePentaBox();
    Engine::Step();
    // The reward event has taken the step before, so the delay is counted from there.
    Engine::RunSeconds(AdManager::kGrantDelay);
    EXPECT_TRUE(freeBox->activeSelf());
    EXPECT_TRUE(freeBox->parent()->activeSelf());
    EXPECT_FLOAT_EQ(Global::m_fFreePentaBoxReaminTime, 600.0f);
    EXPECT_FLOAT_EQ(Global::FREE_PENTA_TIME(), 600.0f);
    EXPECT_FALSE(shop->g_FreePentaNotice->activeSelf());
    // Only the box's mark and timer have changed; the key's offer, which shares the same path,
    // stays as it was.
    EXPECT_TRUE(shop->g_FreeKeyNotice->activeSelf());
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
    EXPECT_FLOAT_EQ(Global::m_fFreeKeyReaminTime, 0.0f);
}

TEST_F(AdManagerTest, WithoutAMobileAdsVideoTheSecondNetworkPlaysIt) {
    struct Case {
        Result result;
        const char* line;
        bool granted;
    };
    const std::vector<Case> cases = {
        {Result::Finished, "Video completed - Offer a reward to the player", true},
        {Result::Skipped, "Video was skipped - Do NOT reward the player", false},
        {Result::Failed, "Video failed to show", false},
    };
    // Set before the manager starts, so its load brings no video and each show falls through to
    // the second network.
    ads->fillsVideo = false;
    Started();
    for (const Case& c : cases) {
        // One manager serves all three cases, so keys, timer and pending reward are cleared for
        // each. The last matters because an unwatched video leaves its reward pending.
        UIShopManager::GAMEKEY_PVP(0);
        Global::m_fFreeKeyReaminTime = 0.0f;
        AdManager::m_iVideoRewardIndex = 0;
        network->result = c.result;
        LogCapture log;
        UIShopManager::ShowFreePvpKey();
        EXPECT_TRUE(log.Contains("ViewStart"));
        EXPECT_FALSE(log.Contains(c.line)) << "the result waits for the next frame";
        Engine::Step();
        EXPECT_TRUE(log.Contains(c.line));
        // Long enough for the 0.66 s delay, so a key that is missing was refused and not merely
        // late.
        Engine::RunSeconds(1.0f);
        EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), c.granted ? 1 : 0) << c.line;
        // The line that announces a reward is logged for a finished video alone, whichever network
        // played it.
        EXPECT_EQ(log.Contains("Ads Complete"), c.granted) << c.line;
        EXPECT_FLOAT_EQ(Global::m_fFreeKeyReaminTime, c.granted ? 600.0f : 0.0f) << c.line;
        EXPECT_EQ(AdManager::m_iVideoRewardIndex, c.granted ? 0 : UIShopManager::REWARD_PVP_KEY)
            << c.line << ": an unwatched video leaves the reward pending";
    }
    EXPECT_EQ(network->shownPlacements.size(), 3u);
    EXPECT_EQ(network->shownPlacements.front(), "rewardedVideo");
    EXPECT_EQ(ads->videosShown, 0);
}

TEST_F(AdManagerTest, AnUnwatchedMobileAdsVideoGrantsNothing) {
    // Without this, the second network could play a video and hide the result of the first.
    network->ready = false;
    for (Outcome outcome : {Outcome::Skipped, Outcome::Failed}) {
        ads->outcome = outcome;
        // A manager loads a single video, so each outcome needs a new one.
        AdManager* manager = Started();
        LogCapture log;
        UIShopManager::ShowFreePvpKey();
        Engine::RunSeconds(1.0f);
        EXPECT_FALSE(log.Contains("Ads Complete"));
        EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
        EXPECT_TRUE(shop->g_FreeKeyNotice->activeSelf());
        EXPECT_FLOAT_EQ(Global::m_fFreeKeyReaminTime, 0.0f);
        // The old manager has to be gone before the next is made, or both would listen to the same
        // client.
        GameObject::Destroy(manager->gameObject);
        Engine::Step();
    }
    // Both videos were really shown; it was the outcome that withheld the reward.
    EXPECT_EQ(ads->videosShown, 2);
}

TEST_F(AdManagerTest, NoVideoAnywhereIsOnlyLogged) {
    ads->fillsVideo = false;
    network->ready = false;
    Started();
    LogCapture log;
    UIShopManager::ShowFreePentaBox();
    // The time passes so that a late grant or toast would be noticed as well.
    Engine::RunSeconds(1.0f);
    EXPECT_TRUE(log.Contains("ViewAlready"));
    EXPECT_FALSE(log.Contains("ViewStart"));
    EXPECT_TRUE(network->shownPlacements.empty());
    EXPECT_FALSE(freeBox->activeSelf());
    EXPECT_EQ(Toast(), "") << "the player is told nothing";
}

TEST_F(AdManagerTest, TheSecondVideoOfAVisitComesFromTheSecondNetwork) {
    Started();
    UIShopManager::ShowFreePvpKey();
    Engine::RunSeconds(1.0f);
    // The first grant set the wait to ten minutes, so it is cleared to allow a second request at
    // once.
    Global::m_fFreeKeyReaminTime = 0.0f;
    UIShopManager::ShowFreePvpKey();
    Engine::RunSeconds(1.0f);
    // The first network's only video is used up and no other is loaded, so the second request goes
    // to the other network. Both pay, which makes two keys.
    EXPECT_EQ(ads->videosShown, 1);
    EXPECT_EQ(network->shownPlacements.size(), 1u);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 2);
}

TEST_F(AdManagerTest, AFinishedVideoWithNothingPendingOnlyLogs) {
    AdManager* manager = Started();
    LogCapture log;
    // Reports a finished video directly, while the pending index is still 0 from SetUp.
    manager->SetViewAds();
    Engine::RunSeconds(1.0f);
    // Exactly one line shows that nothing beyond the announcement happened.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Ads Complete"));
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
    EXPECT_FALSE(freeBox->activeSelf());
    EXPECT_FLOAT_EQ(Global::m_fFreeKeyReaminTime, 0.0f);
}

TEST_F(AdManagerTest, LeavingTheSceneStopsListening) {
    AdManager* manager = Started();
    EXPECT_EQ(ads->HandlerCount(), 1u);
    UIShopManager::ShowFreePvpKey();
    // The video has been shown, but its event would come on the next step. Destroying the manager
    // here must remove its handler first, so no key is paid.
    GameObject::Destroy(manager->gameObject);  // the scene goes before the reward event
    Engine::RunSeconds(1.0f);
    EXPECT_EQ(ads->HandlerCount(), 0u);
    EXPECT_EQ(AdManager::_incetance, nullptr);
    EXPECT_FALSE(UIShopManager::m_ShowRewardedVideo) << "the shop's free offers show nothing now";
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 0);
}

// The lobby as the player sees it: the free key pressed in the shop tab.
class AdManagerLobbyTest : public test::RecordFixture {};

TEST_F(AdManagerLobbyTest, TheFreeKeyButtonPaysOneKeyForAWatchedVideo) {
    UserInfo::m_szUserLanguage = "English";
    GameObject::DontDestroyOnLoad(MakeGlobal()->gameObject);
    RegisterLobbyScene();
    SceneManager::LoadSceneImmediate("Lobby");
    // The lobby scene is loaded first and the manager added by hand, then given two frames to
    // start and load its video.
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    Engine::Steps(2);
    Global::m_fFreeKeyReaminTime = 0.0f;

    GameObject* button = nullptr;
    for (GameObject* object : Engine::Objects()) {
        if (object->name == "Button_FreeKey") button = object;
    }
    ASSERT_NE(button, nullptr);
    // Climbs to the shop tab, or to the root if there is none above the button. The tab is opened
    // directly, because a button under an inactive parent cannot be touched.
    GameObject* tab = button;
    while (tab->parent() != nullptr && tab->name != "Tab_Shop") tab = tab->parent();
    tab->SetActive(true);
    ASSERT_TRUE(Input::ClickObject(button));
    Engine::Step();
    Engine::RunSeconds(1.0f);
    EXPECT_EQ(UIShopManager::GAMEKEY_PVP(), 1);
    // The timer has already run for the rest of the second after the grant, about 0.34 s, so it is
    // compared with a lower bound and not with 600.
    EXPECT_GT(Global::m_fFreeKeyReaminTime, 599.0f) << "the free key is ten minutes away again";
}

}  // namespace
}  // namespace qm
