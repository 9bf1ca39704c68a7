#include "platform/Animator.h"

namespace qm {

void Animator::Play(const std::string& state) {
    state_ = state;
    ++playCount_;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

}  // namespace qm
