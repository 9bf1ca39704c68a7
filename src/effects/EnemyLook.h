#pragma once

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class EnemyInfo;

// What an enemy's drawing needs that the battle does not keep: when it last lost health, how far it
// has walked, its health bar's shown fill easing down after a hit, and the stage band its health
// says it belongs to. It only reads the battle; enemies get one only where somebody watches.
class EnemyLook final : public Behaviour {
public:
    static constexpr int kBands = 5;  ///< five stages to a band, the last band open-ended

    float hitAt = -1.0f;     ///< game time of the last loss of health; -1 never
    float walked = 0.0f;     ///< world units moved since it was shown
    float shownFill = 1.0f;  ///< the bar's fill as drawn, easing towards the health
    int band = 0;

    // The band of an enemy whose full health is that: the band of the lowest stage that gives it.
    static int BandOfHealth(float fullHealth, bool boss);

    void OnEnable() override;
    void Update() override;

private:
    EnemyInfo* info_ = nullptr;
    float lastHealth_ = -1.0f;
    Vector3 lastAt_{0.0f};
};

}  // namespace qm
