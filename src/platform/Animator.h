#pragma once

#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace qm {

// Plays a model's animations by state name ("Idle", "Merge", "Longbow Shoot Attack 01", ...). The
// core only keeps which state was asked for last; playCount tells the front-end that the same state
// was asked for again. Showing the object again goes back to the default state, as a fresh model.
class Animator : public Behaviour {
public:
    std::string defaultState;

    void Play(std::string_view state);
    const std::string& GetCurrentState() const { return state_; }
    int playCount() const { return playCount_; }
    // Game times at which the current state was last asked for and the object last shown, so that
    // a drawing can pose the model as far into its motion as a model would be (-1: never).
    float stateStartedAt() const { return stateStartedAt_; }
    float shownAt() const { return shownAt_; }

    void OnEnable() override;

private:
    std::string state_;
    int playCount_ = 0;
    float stateStartedAt_ = -1.0f;
    float shownAt_ = -1.0f;
};

}  // namespace qm
