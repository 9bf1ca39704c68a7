#pragma once

#include <memory>
#include <string>

namespace qm::sim {

// A bot player. It acts only through the player's own input (presses and drags), once per frame
// before the frame runs, and never reads or writes battle state directly.
class Policy {
public:
    virtual ~Policy() = default;
    virtual void Act() = 0;

    // "idle" or "greedy"; null for an unknown name.
    static std::unique_ptr<Policy> Make(const std::string& name);
};

// Does nothing: the battle as the computer side plays it alone.
class IdlePolicy : public Policy {
public:
    void Act() override {}
};

}  // namespace qm::sim
