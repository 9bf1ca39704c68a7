#include "platform/NoVideoAdsClient.h"

#include <algorithm>

#include "platform/MainThreadQueue.h"

namespace qm {

void NoVideoAdsClient::ShowRewardedVideo() {
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (alive.expired()) return;
        // A handler may remove itself while it runs.
        auto handlers = handlers_;
        for (auto& [id, handler] : handlers) handler(Reward{"Reward", 1.0});
    });
}

int NoVideoAdsClient::AddRewardedHandler(RewardHandler handler) {
    handlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void NoVideoAdsClient::RemoveRewardedHandler(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    handlers_.end());
}

}  // namespace qm
