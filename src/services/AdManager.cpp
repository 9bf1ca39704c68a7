/*
 * Plays rewarded videos and turns a watched one into a shop grant. ShowRewardedVideoFor notes
 * which offer is being paid, then tries the ads client and falls back to the second network. The
 * results of both meet in _setViewAds, which waits, writes the grant in one record transaction,
 * and sets the running timers and hides the notices only once that is stored. The pending reward
 * index is static and shared by both paths, so it must be set before a video is shown. Awake hands
 * the shop its way in and OnDestroy takes it back.
 */
#include "services/AdManager.h"

#include "BuildSettings.h"
#include "platform/AdsClient.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/VideoNetwork.h"
#include "progression/Global.h"
#include "progression/RecordReload.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "shell/UIManager.h"

namespace qm {

void AdManager::InitializeAds(bool paid) {
    AdsClient::Current().Initialize(paid ? BuildSettings::kAdsAppIdPaid : BuildSettings::kAdsAppIdFree);
}

bool AdManager::InitializeSecondNetwork(bool paid) {
    IVideoNetwork& network = VideoNetwork::Current();
    if (!network.IsSupported()) return false;
    network.Initialize(paid ? BuildSettings::kVideoNetworkGameIdPaid
                            : BuildSettings::kVideoNetworkGameIdFree);
    return true;
}

void AdManager::ShowRewardedVideoFor(int _rewardIndex) {
    // Leaving before the index is set means a request without a manager leaves no reward pending.
    if (_incetance == nullptr) return;
    m_iVideoRewardIndex = _rewardIndex;
    if (!_incetance->showAdd()) _incetance->ShowRewardedVideo_VideoNet();
}

void AdManager::Awake() {
    _incetance = this;
    UIShopManager::m_ShowRewardedVideo = &AdManager::ShowRewardedVideoFor;
}

void AdManager::Start() {
    rewardKey = Global::m_bVersionIsPaid ? BuildSettings::kRewardedVideoUnitPaid
                                         : BuildSettings::kRewardedVideoUnitFree;
    rewardBasedVideo = &AdsClient::Current();
    // The handler captures this object, so its id is kept: OnDestroy needs it to take the handler
    // off a client that outlives the scene.
    rewardHandlerId_ = rewardBasedVideo->AddRewardedHandler(
        [this](const IAdsClient::Reward& reward) { HandleRewardBasedVideoRewarded(reward); });
    rewardBasedVideo->LoadRewardedVideo(rewardKey);
}

void AdManager::OnDestroy() {
    // A client replaced since the start took its handlers with it.
    if (rewardBasedVideo != nullptr && rewardBasedVideo == &AdsClient::Current()) {
        rewardBasedVideo->RemoveRewardedHandler(rewardHandlerId_);
    }
    rewardBasedVideo = nullptr;
    // A newer manager may have registered itself in Awake already; its pointer and shop hook must
    // then stay.
    if (_incetance == this) {
        _incetance = nullptr;
        UIShopManager::m_ShowRewardedVideo = nullptr;
        // Its grant, if one was waiting, went with it.
        UIShopManager::m_bVideoRewardPending = false;
    }
}

// False means that nothing was shown, which is the callers' cue to turn to the second network.
bool AdManager::showAdd() {
    if (rewardBasedVideo == nullptr || !rewardBasedVideo->IsRewardedVideoLoaded()) return false;
    rewardBasedVideo->ShowRewardedVideo();
    return true;
}

void AdManager::ShowRewardedVideo() {
    if (!showAdd()) ShowRewardedVideo_VideoNet();
}

void AdManager::ShowRewardedVideo_VideoNet() {
    IVideoNetwork& network = VideoNetwork::Current();
    if (!network.IsReady(kPlacement)) {
        Debug::Log("ViewAlready");
        return;
    }
    Debug::Log("ViewStart");
    // The result may come after this scene is gone; it goes to the manager of the moment.
    network.Show(kPlacement, [](IVideoNetwork::ShowResult result) {
        if (_incetance != nullptr) _incetance->HandleShowResult(result);
    });
}

void AdManager::HandleShowResult(IVideoNetwork::ShowResult result) {
    switch (result) {
        case IVideoNetwork::ShowResult::Failed:
            Debug::LogError("Video failed to show");
            break;
        case IVideoNetwork::ShowResult::Skipped:
            Debug::LogWarning("Video was skipped - Do NOT reward the player");
            break;
        case IVideoNetwork::ShowResult::Finished:
            StartCoroutine(_setViewAds());
            Debug::Log("Video completed - Offer a reward to the player");
            break;
    }
}

void AdManager::HandleRewardBasedVideoRewarded(const IAdsClient::Reward& /*reward*/) {
    StartCoroutine(_setViewAds());
}

void AdManager::SetViewAds() {
    StartCoroutine(_setViewAds());
}

Routine AdManager::_setViewAds() {
    Debug::Log("Ads Complete");
    // From the reward to the grant the shop takes no other order: the grant's box or key must not
    // meet a purchase that took its room or its popup.
    UIShopManager::m_bVideoRewardPending = true;
    co_await WaitForSeconds{kGrantDelay};
    UIShopManager::m_bVideoRewardPending = false;
    // Opened after the wait, so the transaction never stays open across a suspended coroutine; the
    // record writes below stand or fall together at Commit.
    PlayerPrefs::Transaction grant;
    UIManager* ui = UIManager::_incetance;
    // The grant does not depend on the shop being there: without a UIManager the record and the
    // timers are still written, and just the reward window and the notices are left out.
    UIShopManager* shop = ui != nullptr ? ui->_uiShopManager : nullptr;
    const int reward = m_iVideoRewardIndex;
    // Taken and cleared together: a second reward without a new request finds 0, matches neither
    // offer and grants nothing.
    m_iVideoRewardIndex = 0;
    if (reward == UIShopManager::REWARD_PVP_KEY) {
        Global::FREE_KEY_TIME(kFreeOfferTime);
        if (ui != nullptr && ui->_uiRewardManager != nullptr)
            ui->_uiRewardManager->ShowItemReward(UIRewardManager::ICON_PVP_KEY, 1);
    }
    if (reward == UIShopManager::REWARD_PENTA_BOX) {
        Global::FREE_PENTA_TIME(kFreeOfferTime);
        UIShopBoxOpen::OweBox(UIShopBoxOpen::FREE_BOX);
    }
    // Not stored: the offer stays available, its timer as the record holds it.
    if (!grant.Commit()) {
        RecordReload::AfterFailedAction();
        co_return;
    }
    // The offers are tested a second time for what lies outside the record: a failed commit could
    // not undo these timers and notices, so they change only after it succeeds.
    if (reward == UIShopManager::REWARD_PVP_KEY) {
        Global::m_fFreeKeyReaminTime = kFreeOfferTime;
        if (shop != nullptr && shop->g_FreeKeyNotice != nullptr) shop->g_FreeKeyNotice->SetActive(false);
    }
    if (reward == UIShopManager::REWARD_PENTA_BOX) {
        Global::m_fFreePentaBoxReaminTime = kFreeOfferTime;
        // After a box already shown, if any, and only where it can open.
        UIShopBoxOpen::OfferOwedBox(true);
        if (shop != nullptr && shop->g_FreePentaNotice != nullptr) shop->g_FreePentaNotice->SetActive(false);
    }
}

}  // namespace qm
