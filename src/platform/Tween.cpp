#include "platform/Tween.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TweenSystem.h"

namespace qm {

namespace {
// Sums of the 1/45 s frame land a hair off round times; an end this close is reached.
constexpr double kTolerance = 1e-9;
}  // namespace

Tween::Tween() {
    TweenSystem::Register(this);
}

Tween::~Tween() {
    TweenSystem::Unregister(this);
}

void Tween::OnEnable() {
    running_ = true;
    waited_ = 0.0;
    startFrame_ = Time::frameCount;
    TweenSystem::Started(this);
}

void Tween::OnDisable() {
    running_ = false;
}

void Tween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0 : 1.0;
    waited_ = 0.0;
    startFrame_ = Time::frameCount;
    Sample(static_cast<float>(factor_));
}

void Tween::Play(bool isForward) {
    direction_ = isForward ? 1 : -1;
    SetEnabled(true);
    Sample(static_cast<float>(factor_));
}

void Tween::Advance(float dt) {
    if (Time::frameCount <= startFrame_) return;
    double step = dt;
    if (waited_ < delay) {
        waited_ += step;
        if (waited_ < delay - kTolerance) return;
        step = waited_ > delay ? waited_ - delay : 0.0;
        waited_ = delay;
    }
    bool finished = false;
    if (duration <= 0.0f) {
        factor_ = direction_ > 0 ? 1.0 : 0.0;
        finished = true;
    } else {
        factor_ += direction_ * step / duration;
        if (direction_ > 0 && factor_ >= 1.0 - kTolerance) {
            factor_ = 1.0;
            finished = true;
        } else if (direction_ < 0 && factor_ <= kTolerance) {
            factor_ = 0.0;
            finished = true;
        }
    }
    Sample(static_cast<float>(factor_));
    if (!finished) return;
    SetEnabled(false);
    // A callback may replay this tween or add callbacks; run the list as it stood, each callback
    // from a copy of its own.
    const size_t count = onFinished.size();
    for (size_t i = 0; i < count && i < onFinished.size(); ++i) {
        std::function<void()> callback = onFinished[i];
        if (callback) callback();
    }
}

}  // namespace qm
