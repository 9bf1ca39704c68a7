#include "platform/Animator.h"

#include "platform/Application.h"

namespace qm {

void Animator::Play(std::string_view state) {
    if (!Application::presentationShown) return;
    state_.assign(state);  // in the room the last state left: a frame allocates nothing
    ++playCount_;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

}  // namespace qm
