#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MathTypes.h"

namespace qm {

class EnemyInfo;
class EnemyManager;
class GameObject;

// One enemy walking a lane; the first one through ends the battle.
class EnemyAI final : public Behaviour {
public:
    // Whose lane the enemy walks: the player's or the computer side's.
    enum ENEMY_USER : int32_t { ME = 0, AI = 1 };

    ENEMY_USER _enemyUser = ME;
    EnemyManager* _enemyManager = nullptr;
    EnemyInfo* _enemyInfo = nullptr;
    float moveSpeed = 0.0f;  ///< units per second now; the status effects change it
    float MOVESPEED = 0.0f;  ///< the normal speed the effects restore
    int moveStep = 0;        ///< the leg of the lane it is on, from 0
    int enemyId = 0;         ///< its number in this battle, from 1

    // The lane's normal speed (co-operative enemies are a little faster than the duel's), given by
    // the maker as it places the enemy, so that a stun or slow it meets in that same frame holds.
    void SetStartSpeed();
    // An enemy placed by anything else takes its speed here.
    void Start() override;
    // One frame of walking while the battle runs.
    void Update() override;

    // The lane end: opens the result with this code while the battle runs, then leaves the board.
    void EnemyDestroy(int _gameType);
    // Turns a step toward facing _dir.
    void LookTarget(Vector3 _dir);

    // The corners of a lane, in the enemy container's frame, from its spawn point to its end: the
    // road its enemies walk, for the battle screen to draw.
    static std::vector<Vector3> LaneCorners(bool duel, ENEMY_USER lane, Vector3 spawn);
    // How far this enemy still has to walk to its lane's end.
    float DistanceToExit() const;

    EnemyAI() = default;
    ~EnemyAI() override;
    // Killed or through: never shown again, and freed at the end of the frame in which the last
    // EnemyHold on it lets go.
    void Retire();

private:
    bool speedGiven_ = false;
    friend class EnemyHold;
    // The holds on each enemy are counted in a table that outlives every object (holds may let go
    // while the world is torn down at exit); an enemy takes its entry when first held or retired.
    struct Holds {
        GameObject* object = nullptr;
        int count = 0;
        bool retired = false;
        bool alive = false;
    };
    static std::vector<Holds>& Table();
    static std::vector<int>& FreeSlots();
    static int HoldSlot(EnemyAI* enemy);
    static void AddHold(int slot);
    static void DropHold(int slot);
    static void FreeIfLetGo(int slot);

    int holdSlot_ = -1;
};

}  // namespace qm
