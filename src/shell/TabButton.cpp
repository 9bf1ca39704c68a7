/*
 * Switches a tab bar between its tabs. A click passes the button's number to SetTab, which works
 * on the owner's arrays: it puts the slots into the inactive look, then turns the chosen one on.
 * Tab 1 is slot 0.
 */
#include "shell/TabButton.h"

#include "platform/GameObject.h"
#include "shell/Sound_EffectManager.h"

namespace qm {
namespace {

void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <class T>
T At(const std::vector<T>& items, size_t slot) {
    // A parallel array may be shorter than the others; the missing slot reads as null, which Show
    // skips.
    return slot < items.size() ? items[slot] : nullptr;
}

}  // namespace

void TabButton::OnClick() {
    SetTab(Index);
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
}

void TabButton::SetTab(int _index) {
    TabButton* owner = _tabButton != nullptr ? _tabButton : this;
    if (_index < 1 || static_cast<size_t>(_index) > owner->g_TabButton_Enable.size()) return;
    const size_t chosen = static_cast<size_t>(_index - 1);
    GameObject* chosenMarker = owner->g_TabButton_Enable[chosen];
    // The marker's own active state is the record of the current tab, so a null marker makes a
    // repeated choice run the whole switch again.
    if (chosenMarker != nullptr && chosenMarker->activeSelf()) return;
    for (size_t slot = 0; slot < owner->g_TabButton_Enable.size(); ++slot) {
        Show(owner->g_TabButton_Enable[slot], false);
        Show(At(owner->g_TabButton_Disable, slot), true);
        Show(At(owner->g_TabUI, slot), false);
    }
    Show(chosenMarker, true);
    Show(At(owner->g_TabButton_Disable, chosen), false);
    Show(At(owner->g_TabUI, chosen), true);
    Show(owner->g_PlayModeList, _index == kBattleTab);
}

}  // namespace qm
