/*
 * Fills the item popup and carries out equipping, unequipping and discarding. The popup holds no
 * selection of its own: the manager's iCurrentPentaIndex and iCurrentPentaInvenPosition name the
 * item, and the buttons act on whatever they hold. An action writes through PentagonData, has
 * InitPentagon redraw the screen and then closes the popup, which sets both fields back to 0.
 */
#include "progression/UIPentagonInfoPopup.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/PentagonData.h"
#include "progression/RecordReload.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonManager.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

void SetText(Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// Only the index comes in as a parameter. The inventory position is read from the manager further
// down, so it has to be set before this call or the wrong button appears.
void UIPentagonInfoPopup::ShowPopup(int _index) {
    if (_uiPentagonManager == nullptr) return;
    _uiPentagonManager->iCurrentPentaIndex = _index;
    gameObject->SetActive(true);

    PentagonData::SetPentaWarriorType(sprite_PentaWarriorType, _index);
    PentagonData::SetPentaImage(sprite_PentaImage, _index);
    PentagonData::SetPentaTierImage(sprite_PentaGrade, _index);
    SetText(lbl_PentalName, PentagonData::GetPentaName(_index));
    PentagonData::SetPentaWarriorType(sprite_OptionWarriorType01, _index);
    PentagonData::SetPentaWarriorType(sprite_OptionWarriorType02, _index);
    PentagonData::SetPentaElementalType(sprite_OptionElementalType03, _index);
    SetText(lbl_Option01, PentagonData::GetPentaOptionText(_index));
    SetText(lbl_Option02, PentagonData::GetPentaSetOptionText(_index));
    SetText(lbl_Option03, PentagonData::GetPentaSetOptionText(_index));

    // Both buttons go off before one comes on, so a button left over from the previous item cannot
    // stay. A position without an entry counts as not equipped.
    Show(g_EquipButton, false);
    Show(g_ClearButton, false);
    UIPentagonInfo* entry = _uiPentagonManager->EntryAt(_uiPentagonManager->iCurrentPentaInvenPosition);
    bool equipped = entry != nullptr && entry->UsedCheck > 0;
    Show(equipped ? g_ClearButton : g_EquipButton, true);
}

void UIPentagonInfoPopup::SetEquip() {
    if (_uiPentagonManager == nullptr) return;
    int index = _uiPentagonManager->iCurrentPentaIndex;
    int position = _uiPentagonManager->iCurrentPentaInvenPosition;
    // A popup that names no item (opened by script, or closed meanwhile) has nothing to equip.
    if (!PentagonData::IsPentaIndex(index) || position < 1) return;
    // The equip text is the index, a comma and the position. The position tells two copies of the
    // same item apart.
    PentagonData::SetPentagonEquipData(PentagonData::GetPentagonSlotNumber(index),
                                       std::to_string(index) + "," + std::to_string(position));
    _uiPentagonManager->InitPentagon();
    Sound_EffectManager::Play(&Sound_EffectManager::_EquipItem);
    Close();
}

// Needs only the index, since the slot is derived from it; the inventory position plays no part
// here.
void UIPentagonInfoPopup::SetClear() {
    if (_uiPentagonManager == nullptr) return;
    int index = _uiPentagonManager->iCurrentPentaIndex;
    if (!PentagonData::IsPentaIndex(index)) return;
    PentagonData::SetPentagonEquipData(PentagonData::GetPentagonSlotNumber(index), "");
    _uiPentagonManager->InitPentagon();
    Sound_EffectManager::Play(&Sound_EffectManager::_EquipItem);
    Close();
}

void UIPentagonInfoPopup::SetRemove() {
    // Opened before the writes, so that emptying the equip slot and emptying the inventory
    // position are committed as one step.
    PlayerPrefs::Transaction action;
    if (_uiPentagonManager == nullptr) return;
    int position = _uiPentagonManager->iCurrentPentaInvenPosition;
    int slot = PentagonData::GetPentagonSlotNumber(_uiPentagonManager->iCurrentPentaIndex);
    UIPentagonInfo* entry = _uiPentagonManager->EntryAt(position);
    if (entry == nullptr) return;
    // The slot is emptied only if this very entry is equipped; otherwise it may hold another item,
    // which must stay.
    if (entry->UsedCheck > 0) PentagonData::SetPentagonEquipData(slot, "");
    PentagonData::SetPentagonValue(position, "");
    // An item whose discarding was not stored stays in the inventory and on the screen.
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        _uiPentagonManager->InitPentagon();
        Close();
        return;
    }
    _uiPentagonManager->InitPentagon();
    GameObject::Destroy(entry->gameObject);
    // The entry is destroyed, so the array must let go of its pointer too.
    _uiPentagonManager->_inventory_PentagonInfo[static_cast<size_t>(position)] = nullptr;
    if (Grid* slots = _uiPentagonManager->_SlotParent) {
        slots->SetEnabled(true);
        slots->Reposition();
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonExit01);
    Close();
}

// Also covers a popup that is hidden without going through Close.
void UIPentagonInfoPopup::OnDisable() {
    if (_uiPentagonManager == nullptr) return;
    _uiPentagonManager->iCurrentPentaIndex = 0;
    _uiPentagonManager->iCurrentPentaInvenPosition = 0;
}

// Uses the manager unchecked: a caller must have ruled out null first, as the three actions do.
void UIPentagonInfoPopup::Close() {
    _uiPentagonManager->iCurrentPentaIndex = 0;
    _uiPentagonManager->iCurrentPentaInvenPosition = 0;
    gameObject->SetActive(false);
}

}  // namespace qm
