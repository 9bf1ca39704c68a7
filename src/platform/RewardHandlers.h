#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/IAdsClient.h"

namespace qm {

// An ads client's handlers of the reward event, each with the id that removes it.
class RewardHandlers {
public:
    int Add(IAdsClient::RewardHandler handler) {
        list_.emplace_back(next_, std::move(handler));
        return next_++;
    }
    void Remove(int id) {
        list_.erase(
            std::remove_if(list_.begin(), list_.end(), [id](const auto& entry) { return entry.first == id; }),
            list_.end());
    }
    // Calls each; a handler may remove itself while it runs.
    void Reward(const IAdsClient::Reward& reward) const {
        auto handlers = list_;
        for (auto& [id, handler] : handlers) handler(reward);
    }
    size_t size() const { return list_.size(); }

private:
    int next_ = 1;
    std::vector<std::pair<int, IAdsClient::RewardHandler>> list_;
};

}  // namespace qm
