/*
 * Answers ad calls from the script, posting loads and rewards to the main-thread queue so that
 * they arrive after the call has returned.
 */
#include "platform/ScriptedAdsClient.h"

#include <utility>

#include "platform/MainThreadQueue.h"

namespace qm {

void ScriptedAdsClient::LoadRewardedVideo(const std::string& adUnitId) {
    loadRequests.push_back(adUnitId);
    if (!fillsVideo) return;
    // Expires with the client, so a queued answer that outlives it does not touch freed memory.
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (!alive.expired()) loaded_ = true;
    });
}

void ScriptedAdsClient::ShowRewardedVideo() {
    if (!loaded_) return;
    // Each showing uses up the loaded video, even one that ends without a reward.
    loaded_ = false;
    ++videosShown;
    if (outcome != Outcome::Finished) return;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        handlers_.Reward(reward);
    });
}

int ScriptedAdsClient::AddRewardedHandler(RewardHandler handler) {
    return handlers_.Add(std::move(handler));
}

void ScriptedAdsClient::RemoveRewardedHandler(int id) {
    handlers_.Remove(id);
}

}  // namespace qm
