#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;
class LobbyManager;

// The lobby's reward popup: shows what a claim or a purchase granted. Gems and rune stones are
// added by the caller; a duel key is added here.
class UIRewardManager : public Behaviour {
public:
    static constexpr int ICON_JEWEL = 1;
    static constexpr int ICON_RUNESTONE = 2;
    static constexpr int ICON_PVP_KEY = 11;

    LobbyManager* _lobbyManager = nullptr;
    std::vector<GameObject*> g_ItemIcon = std::vector<GameObject*>(20, nullptr);  ///< by icon number
    Label* lbl_ItemCount = nullptr;

    // Shows icon _itemIndex with "+ " and the count. A key icon adds exactly one key, whatever
    // the count says.
    void ShowItemReward(int _itemIndex, int _itemCount);
};

}  // namespace qm
