#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "sim/Policy.h"

namespace qm {
class GameObject;
}

namespace qm::sim {

// Plays as a sensible person would, from what the screen shows: merges equal pairs first, summons
// while it can pay and has room, buys gold income while it is cheap next to a summon and element
// upgrades for its strongest element while they cost no more than a summon (any upgrade once the
// board is full). Every action is a touch: a tap on a button or a drag of a unit onto its twin.
class GreedyPolicy : public Policy {
public:
    void Act() override;

private:
    struct Unit {
        GameObject* object;
        std::string model;  ///< e.g. "archer_fire_2": what the unit looks like
        int element;        ///< 0-3, from its look
        int grade;
    };

    // What a look at the screen tells.
    struct View {
        int gold = 0;
        int summonPrice = 0;
        int goldUpgradePrice = 0;
        std::optional<int> elementPrice[4];  ///< none once an element is at its top ("MAX")
        std::vector<Unit> units;             ///< the player's units, in board order
        int freeCells = 0;
    };

    bool Look(View& view);
    bool TryMerge(const View& view);
    void Tap(const char* name);
    // The shown object of that name or path, looked up in the world only when the one found
    // before is hidden: the screen's labels and buttons stay for the whole battle.
    GameObject* Named(const char* name);

    std::vector<std::pair<const char*, GameObject*>> named_;
    std::vector<std::pair<const GameObject*, Vector3>> standing_;  ///< reused by every look

    enum class Step { Idle, Drag, Release };
    Step step_ = Step::Idle;
    Vector2 dragTo_{0.0f, 0.0f};
    int cooldownFrames_ = 0;
};

}  // namespace qm::sim
