#pragma once

#include "platform/Behaviour.h"

namespace qm {

// Marks a picture (and everything under it) as something the player has earned: a drawing builds up
// to it and bursts when it is shown (a won duel, a level, a rank, a box's item by its tier, the stage
// a co-operative battle reached). It keeps only when it was shown and whether a touch cut it short;
// nothing waits for it.
class Celebration final : public Behaviour {
public:
    static constexpr float kSeconds = 1.2f;  ///< from the build-up through the burst

    float shownAt = -1.0f;  ///< game time of the latest showing
    bool skipped = false;   ///< a touch since then: shown as finished

    // How far it has played, 0 to 1 (1 once over or skipped).
    float Progress() const;

    void OnEnable() override;
    void Update() override;
};

}  // namespace qm
