#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class GameObject;
class Label;
class MyDeckAI;

// The card of a tapped unit: its kind, element and grade, what one normal hit does, the time between
// its attacks, its critical chance, and its kills and damage in this battle. A tap on the card, or
// the battle's end, puts it away.
class UnitCard : public Behaviour {
public:
    static constexpr int kHitSpread = 2;  ///< the most a hit adds to its unit's base damage

    static inline UnitCard* _incetance = nullptr;

    GameObject* g_Card = nullptr;
    Label* lbl_Text = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Show(const MyDeckAI* unit);
    void Hide();
    // The card's text for a unit.
    static std::string CardText(const MyDeckAI& unit);
};

// A unit's part that tells a tap from a drag: a press let go near where it began shows the card.
class UnitTap : public Behaviour {
public:
    static constexpr float kTapSlack = 12.0f;  ///< virtual screen units a finger may wander in a tap

    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override;
    void OnClick() override;

private:
    float wandered_ = 0.0f;
};

}  // namespace qm
