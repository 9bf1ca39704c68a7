#pragma once

#include "platform/Behaviour.h"

namespace qm {

class EnemyManager;
class Label;

// The duel's stage on the battle's stage label: the duel does not count stages as the co-operative
// mode does, so the label would read "STAGE 01" to the end while the result names the stage the duel
// reached (the player's lane's wave level). This shows that stage as it rises; it only reads it.
class DuelStage : public Behaviour {
public:
    EnemyManager* _enemyManager = nullptr;
    Label* lbl_StageText = nullptr;

    void Update() override;

private:
    int shown_ = 0;
};

}  // namespace qm
