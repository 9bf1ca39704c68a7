/*
 * Keeps the running turns of all units in one list and steps them in a single pass registered with
 * the engine. Start adds a turn, Step drives it through MyDeckAI::TurnToward until lookFlag falls,
 * and Forget drops a unit's turns at once. The list holds plain unit pointers that Step
 * dereferences, so a unit must be forgotten before it is destroyed.
 */
#include "battle/UnitTurning.h"

#include <cstddef>
#include <utility>

#include "battle/MyDeckAI.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace qm {

std::vector<UnitTurning::Turn>& UnitTurning::Turns() {
    static auto* turns = new std::vector<Turn>();
    return *turns;
}

void UnitTurning::Start(MyDeckAI* unit, EnemyAI* enemy) {
    Engine::AddRoutinePass(&UnitTurning::Step);
    EnemyHold hold(enemy);
    if (!unit->lookFlag) return;
    if (enemy != nullptr) unit->TurnToward(enemy);
    Turns().push_back(Turn{unit, enemy, std::move(hold), Time::frameCount});
}

void UnitTurning::Forget(const MyDeckAI* unit) {
    std::vector<Turn>& turns = Turns();
    size_t kept = 0;
    for (size_t i = 0; i < turns.size(); ++i) {
        if (turns[i].unit == unit) {
            // Released here, in list order; otherwise the hold would last until its slot is
            // overwritten or erased.
            turns[i].hold.Set(nullptr);
            continue;
        }
        if (kept != i) turns[kept] = std::move(turns[i]);
        ++kept;
    }
    turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(kept), turns.end());
}

size_t UnitTurning::Count() {
    return Turns().size();
}

void UnitTurning::Step() {
    std::vector<Turn>& turns = Turns();
    size_t kept = 0;
    for (size_t i = 0; i < turns.size(); ++i) {
        Turn& turn = turns[i];
        // A paused frame resumes no routine of a unit, so it steps no turn and ends none.
        bool paused = Time::paused && !turn.unit->runsWhilePaused;
        // A turn started in frame 50 took its first step in Start, so the pass leaves it alone
        // until frame 51.
        if (!paused && turn.startFrame < Time::frameCount) {
            if (!turn.unit->lookFlag) {
                turn.hold.Set(nullptr);
                continue;
            }
            if (turn.enemy != nullptr) turn.unit->TurnToward(turn.enemy);
        }
        if (kept != i) turns[kept] = std::move(turn);
        ++kept;
    }
    turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(kept), turns.end());
}

}  // namespace qm
