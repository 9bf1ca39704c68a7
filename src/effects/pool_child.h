#pragma once

#include "platform/Behaviour.h"

namespace qm {

class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;

// What a floating text copy of a pool carries: its label, picture and tweens.
class pool_child : public Behaviour {
public:
    Label* lbl_Text = nullptr;
    TweenAlpha* _tweenAlpha = nullptr;
    TweenScale* _tweenScale = nullptr;
    TweenPosition* _tweenPosition = nullptr;
    Sprite* sprite_Image = nullptr;

    // Hides the copy; its templates bind this to the end of their tween.
    void SetHide();
    // Runs every tween of the copy again from its start.
    void Replay();
};

}  // namespace qm
