#pragma once

#include "platform/Behaviour.h"

namespace qm {

class Collider;
class FadeManager;
class IntroManager;

// The title screen's start button.
class GameStart : public Behaviour {
public:
    IntroManager* _introManager = nullptr;
    Collider* _startCollider = nullptr;  ///< the button's touch area
    FadeManager* _fadeManager = nullptr;

    void OnClick() override;
    // Off to the lobby; the touch area goes off so that a second press does nothing.
    void SetClick();
    // The title's tween has ended: a stored login goes straight to loading the saved data.
    void TweenComplete();
};

}  // namespace qm
