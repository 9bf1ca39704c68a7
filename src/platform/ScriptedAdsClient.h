#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/IAdsClient.h"
#include "platform/RewardHandlers.h"

namespace qm {

// The mobile-ads client of desktop and headless runs: fills a load or not, and plays each video to
// the scripted end.
class ScriptedAdsClient : public IAdsClient {
public:
    enum class Outcome { Finished, Skipped, Failed };

    // Script.
    bool fillsVideo = true;  ///< a load request gets a video on the next frame
    Outcome outcome = Outcome::Finished;
    Reward reward{"Reward", 1.0};

    // Record.
    std::string initializedAppId;
    std::vector<std::string> loadRequests;  ///< ad unit ids, in order
    int videosShown = 0;

    void Initialize(const std::string& appId) override { initializedAppId = appId; }
    void LoadRewardedVideo(const std::string& adUnitId) override;
    bool IsRewardedVideoLoaded() const override { return loaded_; }
    void ShowRewardedVideo() override;
    int AddRewardedHandler(RewardHandler handler) override;
    void RemoveRewardedHandler(int id) override;
    size_t HandlerCount() const { return handlers_.size(); }

private:
    bool loaded_ = false;
    RewardHandlers handlers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  ///< queued answers outlive no client
};

}  // namespace qm
