#pragma once

#include <utility>

namespace qm {

class EnemyAI;

// Keeps an enemy in being while something still reads it. Enemies are never reused: one that is
// killed or gets through is retired, and freed once no hold is left on it (a unit that aims or
// turns at it, a shot or a chain flying to where it stood, a test looking at it afterwards).
class EnemyHold {
public:
    EnemyHold() = default;
    explicit EnemyHold(EnemyAI* enemy) { Set(enemy); }
    ~EnemyHold() { Set(nullptr); }
    EnemyHold(const EnemyHold&) = delete;
    EnemyHold& operator=(const EnemyHold&) = delete;
    EnemyHold(EnemyHold&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}
    // Lets go of the enemy held before and takes over the other's.
    EnemyHold& operator=(EnemyHold&& other) noexcept {
        if (this != &other) {
            Set(nullptr);
            slot_ = std::exchange(other.slot_, -1);
        }
        return *this;
    }

    // Holds this enemy (or none) instead of the one held before.
    void Set(EnemyAI* enemy);

private:
    int slot_ = -1;  ///< the held enemy's entry in EnemyAI's table of holds
};

}  // namespace qm
