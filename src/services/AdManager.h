#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/IAdsClient.h"
#include "platform/IVideoNetwork.h"
#include "platform/Routine.h"

namespace qm {

// Shows the rewarded videos that pay the shop's free offers: from the mobile-ads client when it
// has a video loaded, else from the second network, and grants the pending reward once a video
// has been watched. Lives with its scene.
class AdManager : public Behaviour {
public:
    static inline AdManager* _incetance = nullptr;
    // The reward a finished video pays: 1 the free penta box, 11 the free duel key, 0 nothing.
    static inline int m_iVideoRewardIndex = 0;

    static constexpr const char* kPlacement = "rewardedVideo";  ///< the second network's placement
    static constexpr float kGrantDelay = 0.66f;                 ///< seconds from the reward to the grant
    static constexpr float kFreeOfferTime = 600.0f;             ///< seconds until the offer comes back

    std::string rewardKey;                   ///< the edition's rewarded-video ad unit id
    IAdsClient* rewardBasedVideo = nullptr;  ///< set when the object starts

    // Start-up: the mobile-ads client with the edition's application id.
    static void InitializeAds(bool paid);
    // Start-up: the second network with the edition's game id, where it supports the device.
    // False when it does not; videos then come from the mobile-ads client alone.
    static bool InitializeSecondNetwork(bool paid);

    // The shop's free offers: sets the pending reward and shows a video from either network.
    // Nothing happens without a manager in the scene.
    static void ShowRewardedVideoFor(int _rewardIndex);

    void Awake() override;
    // Loads the one mobile-ads video of this scene visit.
    void Start() override;
    void OnDestroy() override;

    bool showAdd();
    void ShowRewardedVideo();
    void ShowRewardedVideo_VideoNet();
    void HandleShowResult(IVideoNetwork::ShowResult result);
    void HandleRewardBasedVideoRewarded(const IAdsClient::Reward& reward);
    void SetViewAds();

private:
    Routine _setViewAds();

    int rewardHandlerId_ = 0;
};

}  // namespace qm
