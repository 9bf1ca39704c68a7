#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/IAdsClient.h"
#include "platform/RewardHandlers.h"

namespace qm {

// The ads client where no ad network exists (the window, the page): a free offer is given once its
// timer allows, with nothing pretending to be a video. Showing grants the reward on the next frame.
class NoVideoAdsClient : public IAdsClient {
public:
    void Initialize(const std::string& /*appId*/) override {}
    void LoadRewardedVideo(const std::string& /*adUnitId*/) override {}
    bool IsRewardedVideoLoaded() const override { return true; }
    void ShowRewardedVideo() override;
    int AddRewardedHandler(RewardHandler handler) override;
    void RemoveRewardedHandler(int id) override;
    bool ShowsVideos() const override { return false; }

private:
    RewardHandlers handlers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  ///< queued grants outlive no client
};

}  // namespace qm
