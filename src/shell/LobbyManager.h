#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The lobby's controller. For now it only holds what the lobby's rewards reach: the two modes'
// play-reward panels and the duel key count; the mode carousel and entry come with the lobby's
// own set-up.
class LobbyManager : public Behaviour {
public:
    static inline LobbyManager* _incetance = nullptr;

    GameObject* TeamPlay_REWARD = nullptr;  ///< the co-operative play-reward panel
    GameObject* PvpPlay_REWARD = nullptr;   ///< the duel's rank-reward panel
    Label* lbl_HaveGameKey_PVP = nullptr;

    void Awake() override { _incetance = this; }
    void OnDestroy() override {
        if (_incetance == this) _incetance = nullptr;
    }
};

}  // namespace qm
