#pragma once

#include <vector>

#include "battle/EnemyHold.h"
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
    std::vector<EnemyInfo*> lst_enemyInfo;  ///< the latest chain's enemies, in hit order

    // The chain's flight from the enemy at _startTarget; run by the pool that handed it out. Each
    // run flies its own list: the pool may hand the object out again while an earlier run still flies.
    // The chain's picture is switched off once the last run flying it has hit its last link, so it
    // never hangs where that link's enemy stood.
    Routine ChainMove(Transform* _startTarget);
    // The enemies within reach of the moving part, other than the one at _startTarget, up to the
    // chain limit, into found.
    void GetNearTargetSave(Transform* _startTarget, std::vector<EnemyInfo*>& found) const;
    // 3 links, and more with the unit's chain-length rune.
    int GetChainLimit() const;
    // What one link hands over for a base damage.
    static int GetLinkDamage(int _base);

private:
    int runsFlying_ = 0;  ///< runs of ChainMove with links still to hit
    // On the enemy of trs_target, which every run of this object may fly to. Runs belong to the pool
    // and go on while this object is hidden, so the hold lasts until the next target replaces it.
    EnemyHold targetHold_;

    void ShowModel(bool shown);
    Transform& Moving() const;
    // Measures the ground distance to trs_target; true when it is within reach, else one step closer.
    bool FlyStep();
};

}  // namespace qm
