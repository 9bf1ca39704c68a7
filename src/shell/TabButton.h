#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// One button of a tab bar. The bar's first button owns the parallel per-tab arrays; every button
// points to it.
class TabButton : public Behaviour {
public:
    static constexpr int kBattleTab = 3;  ///< the tab that shows the lobby's play-mode list

    std::vector<GameObject*> g_TabButton_Enable;
    std::vector<GameObject*> g_TabButton_Disable;
    std::vector<GameObject*> g_TabUI;      ///< an entry may be null
    GameObject* g_PlayModeList = nullptr;  ///< the lobby's play-mode carousel, if the bar has one
    TabButton* _tabButton = nullptr;
    int Index = 0;  ///< this button's tab, from 1

    void OnClick() override;
    // Makes tab _index the active one; nothing when it already is.
    void SetTab(int _index);
};

}  // namespace qm
