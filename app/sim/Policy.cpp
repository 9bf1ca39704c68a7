/*
 * Builds the bot that a policy name stands for and hands it to the caller.
 */
#include "sim/Policy.h"

#include "sim/GreedyPolicy.h"

namespace qm::sim {

std::unique_ptr<Policy> Policy::Make(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePolicy>();
    if (name == "greedy") return std::make_unique<GreedyPolicy>();
    return nullptr;
}

}  // namespace qm::sim
