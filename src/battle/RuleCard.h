#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// The battle's one rule, said during the opening of a player's first battle of each mode: one enemy
// through a lane's end ends the battle. The opening holds the board, so nothing else asks for the
// player's eyes; at GO the card goes. Which modes it was shown in is kept in the record.
class RuleCard : public Behaviour {
public:
    static constexpr const char* kKey = "RULES_SEEN";  ///< bits: 1 co-operative, 2 duel

    GameObject* g_Card = nullptr;
    int modeBit = 1;

    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace qm
