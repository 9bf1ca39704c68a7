#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class EnemyInfo;
class MyDeckAI;
class Transform;

// A lightning chain that jumps from enemy to enemy after a light archer's skill hit.
class BulletChain : public Behaviour {
public:
    Transform* trs_arrow = nullptr;   ///< the part that moves
    Transform* trs_target = nullptr;  ///< the enemy being flown to
    float f_target_distance = 0.0f;
    bool b_distance_flag = false;
    MyDeckAI* _myDeckAI = nullptr;  ///< the unit whose hit started the chain; set by the pool
    float fArrowSpeed = 30.0f;
    float f_destroyDis = 0.35f;
    std::vector<EnemyInfo*> lst_enemyInfo;  ///< the current chain's enemies, in hit order

    // The chain's flight from the enemy at _startTarget; run by the pool that handed it out.
    Routine ChainMove(Transform* /*_startTarget*/) {
        co_return;  // the chain's flight comes with the projectiles
    }
};

}  // namespace qm
