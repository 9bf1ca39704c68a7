#include "platform/Animator.h"

#include "platform/Application.h"
#include "platform/Time.h"

namespace qm {

void Animator::Play(std::string_view state) {
    if (!Application::presentationShown) return;
    state_.assign(state);  // in the room the last state left: a frame allocates nothing
    ++playCount_;
    stateStartedAt_ = Time::time;
}

void Animator::OnEnable() {
    shownAt_ = Time::time;
    if (!defaultState.empty()) Play(defaultState);
}

}  // namespace qm
