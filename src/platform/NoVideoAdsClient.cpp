/*
 * Grants the reward through the main-thread queue, so handlers never run inside ShowRewardedVideo.
 */
#include "platform/NoVideoAdsClient.h"

#include <utility>

#include "platform/MainThreadQueue.h"

namespace qm {

void NoVideoAdsClient::ShowRewardedVideo() {
    // Weak, so the queued callback can't keep the flag alive after the client is destroyed.
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        handlers_.Reward(Reward{"Reward", 1.0});
    });
}

int NoVideoAdsClient::AddRewardedHandler(RewardHandler handler) {
    return handlers_.Add(std::move(handler));
}

void NoVideoAdsClient::RemoveRewardedHandler(int id) {
    handlers_.Remove(id);
}

}  // namespace qm
