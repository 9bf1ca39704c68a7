#pragma once

#include <array>

#include "platform/Behaviour.h"

namespace qm {

class EnemyManager;
class LineRenderer;

// Watches both lanes for the enemy nearest its lane's end: while one is within kWarnSeconds of
// battle time of it at its normal pace (a fast enemy is warned of from further away), the lane's
// exit mark flashes, and each enemy that comes that close sounds the warning once. Counted in battle
// time, the warning comes as early in the battle at 2x and 3x as at 1x. It only reads where the
// enemies are and how fast they walk.
class LaneWatch : public Behaviour {
public:
    static constexpr float kWarnSeconds = 6.0f;
    static constexpr int kFlashFrames = 9;
    // Whose lane is whose, on its road, its end and its enemies' marks, and in the result's words: the
    // player's side and the computer side, a pair apart from the four element colours.
    static constexpr Color kPlayerColor{0.7f, 0.55f, 1.0f, 1.0f};
    static constexpr Color kComputerColor{1.0f, 0.4f, 0.62f, 1.0f};
    static constexpr const char* kPlayerHex = "b38cff";  ///< kPlayerColor as a label's colour mark
    static constexpr const char* kComputerHex = "ff669e";
    static constexpr Color OwnerColor(int lane) { return lane == 1 ? kComputerColor : kPlayerColor; }
    static constexpr const char* OwnerHex(int lane) { return lane == 1 ? kComputerHex : kPlayerHex; }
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
