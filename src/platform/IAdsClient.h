#pragma once

#include <functional>
#include <string>

namespace qm {

// The mobile-ads client and its one rewarded-video object. Load answers and reward events arrive
// on a later frame, on the main loop.
class IAdsClient {
public:
    struct Reward {
        std::string type;
        double amount = 0.0;
    };
    using RewardHandler = std::function<void(const Reward&)>;

    virtual ~IAdsClient() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Asks for one video of the ad unit (a request with no options).
    virtual void LoadRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    // Shows the loaded video; it is used up, whatever the player does with it.
    virtual void ShowRewardedVideo() = 0;
    // The event that the player has earned the reward. Returns an id for removing the handler.
    virtual int AddRewardedHandler(RewardHandler handler) = 0;
    virtual void RemoveRewardedHandler(int id) = 0;
    // Whether a reward is paid for by a video; without an ad network it is simply given.
    virtual bool ShowsVideos() const { return true; }
};

}  // namespace qm
