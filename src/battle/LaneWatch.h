#pragma once

#include <array>

#include "platform/Behaviour.h"

namespace qm {

class EnemyManager;
class LineRenderer;

// Watches both lanes for the enemy nearest its lane's end: while one is within kWarnDistance of it,
// the lane's exit mark flashes, and each enemy that comes that close sounds the warning once.
// It only reads where the enemies are.
class LaneWatch : public Behaviour {
public:
    static constexpr float kWarnDistance = 3.0f;  ///< world units: under three seconds of walking
    static constexpr int kFlashFrames = 9;
    static constexpr Color kExitColor{0.85f, 0.85f, 0.8f, 0.9f};
    static constexpr Color kWarnColor{1.0f, 0.2f, 0.15f, 1.0f};
    static constexpr Color kWarnColor2{1.0f, 0.85f, 0.2f, 1.0f};

    EnemyManager* _enemyManager = nullptr;
    std::array<LineRenderer*, 2> _roads{};  ///< the player's lane, the computer side's

    void Update() override;

    bool warning(int lane) const { return warning_[lane == 1 ? 1 : 0]; }

private:
    std::array<bool, 2> warning_{};
    std::array<int, 2> lastWarned_{};  ///< the last enemy the lane's warning sounded for
};

}  // namespace qm
