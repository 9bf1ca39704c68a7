#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

// Something that moves a value from a start to an end over `duration` seconds of game time,
// linearly, once. Stepped by TweenSystem after the frame's other work while the tween is enabled on
// a shown object. On reaching its end it samples the end, disables itself and calls onFinished.
// Hiding the object pauses it; showing it again (or enabling it) goes on from where it stood,
// after `delay` again. ResetToBeginning puts it back at the start.
class Tween : public Behaviour {
public:
    Tween();
    ~Tween() override;

    float duration = 1.0f;
    float delay = 0.0f;
    std::vector<std::function<void()>> onFinished;

    // Back to the start of the current direction, sampled at once; the delay counts again.
    void ResetToBeginning();
    // Enables the tween and runs it towards its end (forward) or its start (reverse).
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }

    // How far along it is, 0 at the start and 1 at the end.
    float tweenFactor() const { return static_cast<float>(factor_); }
    bool forward() const { return direction_ > 0; }
    uint64_t order() const { return order_; }  ///< the order of making: running tweens step in it

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Applies the value at this factor to the object.
    virtual void Sample(float factor) = 0;

private:
    friend class TweenSystem;
    void Play(bool isForward);
    // One frame of dt scaled seconds.
    void Advance(float dt);

    double factor_ = 0.0;
    int direction_ = 1;
    double waited_ = 0.0;   ///< seconds spent on the delay since the last (re)start
    int startFrame_ = 0;    ///< the frame it was (re)started in; it moves from the next one
    bool running_ = false;  ///< between OnEnable and OnDisable
    bool listed_ = false;   ///< on TweenSystem's running list
    uint64_t order_ = 0;
};

}  // namespace qm
