/*
 * Plays a rewarded video without a network: a load fills a single slot, a show empties it, and a
 * finished video pays the reward to the registered handlers. Answers go through MainThreadQueue
 * and carry a weak pointer to alive_, so one that runs after the client's end does nothing.
 */
#include "platform/ScriptedAdsClient.h"

#include <algorithm>

#include "platform/MainThreadQueue.h"

namespace qm {

void ScriptedAdsClient::LoadRewardedVideo(const std::string& adUnitId) {
    loadRequests.push_back(adUnitId);
    if (!fillsVideo) return;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (!alive.expired()) loaded_ = true;
    });
}

void ScriptedAdsClient::ShowRewardedVideo() {
    if (!loaded_) return;
    loaded_ = false;
    ++videosShown;
    // A skipped or failed video is still used up and counted, but no handler hears of it.
    if (outcome != Outcome::Finished) return;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        // A handler may remove itself while it runs.
        auto handlers = handlers_;
        for (auto& [id, handler] : handlers) handler(reward);
    });
}

int ScriptedAdsClient::AddRewardedHandler(RewardHandler handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void ScriptedAdsClient::RemoveRewardedHandler(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    handlers_.end());
}

}  // namespace qm
