/*
 * Builds the penta inventory and shows what the equipped pieces add up to. InitInventory creates
 * one entry object per stored item, and InitPentagon then reads the six equip slots, marks the
 * worn entries and works out the set bonuses. Inventory positions run from 1 to kInventorySize and
 * index both the stored texts and the entry objects; entries exist only between OnEnable and
 * OnDisable. The sort functions hide and show existing entries without touching the stored data.
 */
#include "progression/UIPentagonManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/PentagonTable.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonPieceInfo.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Accepts any component type with a gameObject member, so labels and sprites can be switched while
// their pointers may be null.
template <class T>
void ShowOwner(T* component, bool shown) {
    if (component != nullptr) Show(component->gameObject, shown);
}

}  // namespace

// Returns the lowest free position. Positions start at 1, which leaves 0 to mean that the
// inventory is full.
int UIPentagonManager::GetEmptyPentaInventory() {
    for (int n = 1; n <= kInventorySize; ++n) {
        if (PentagonData::m_Pentagon_InvenData[n].empty()) return n;
    }
    return 0;
}

void UIPentagonManager::OnEnable() {
    // The entries must exist before InitPentagon runs, because it marks the worn ones through
    // EntryAt.
    InitInventory();
    InitPentagon();
}

void UIPentagonManager::OnDisable() {
    ClearInventory();
}

// Null covers both a position out of range and one without an entry, so callers need a single
// test.
UIPentagonInfo* UIPentagonManager::EntryAt(int _invenPosition) const {
    if (_invenPosition < 1 || _invenPosition > kInventorySize) return nullptr;
    return _inventory_PentagonInfo[static_cast<size_t>(_invenPosition)];
}

void UIPentagonManager::InitInventory() {
    int count = 0;
    for (int n = 1; n <= kInventorySize; ++n) {
        const std::string& text = PentagonData::m_Pentagon_InvenData[n];
        if (text.empty()) continue;
        int index = PentagonData::GetInvenPentaIndex(text);
        // Each penta index has its own template. Text that yields no index gets an empty one and
        // is skipped by the next check.
        const Template& entryTemplate = index > 0 ? _uiPentagonInfo[static_cast<size_t>(index)] : Template{};
        if (!entryTemplate || _SlotParent == nullptr) continue;

        GameObject* object =
            GameObject::Instantiate(entryTemplate, _SlotParent->gameObject, {0.0f, 0.0f, 0.0f});
        object->transform.localScale = {1.0f, 1.0f, 1.0f};
        auto* entry = object->GetComponent<UIPentagonInfo>();
        if (entry == nullptr) continue;
        entry->_uiPentagonManager = this;
        entry->myInvenPosition = n;
        _inventory_PentagonInfo[static_cast<size_t>(n)] = entry;
        // A position with no remembered index is being shown for the first time: it gets the new
        // mark, and storing the index keeps the mark from being set on the next opening.
        if (inventory_PentagonIndex[n] < 1) {
            Show(entry->g_NewImage, true);
            inventory_PentagonIndex[n] = index;
        }
        // Kept on the entry for ShowSortPenta, which filters by it.
        entry->mySlotNnmber = PentagonData::GetPentagonSlotNumber(index);
        LineUpSlots();
        // Counts entries built, so a stored item without a template is not included.
        ++count;
    }
    if (lbl_PentaHaveCount != nullptr) {
        lbl_PentaHaveCount->SetText(std::to_string(count) + "/" + std::to_string(kInventorySize));
    }
}

void UIPentagonManager::ClearInventory() {
    for (int n = 1; n <= kInventorySize; ++n) {
        // A reference to the stored pointer, so that the assignment below empties the array
        // element and not a local copy.
        UIPentagonInfo*& entry = _inventory_PentagonInfo[static_cast<size_t>(n)];
        if (entry != nullptr) GameObject::Destroy(entry->gameObject);
        entry = nullptr;
    }
}

// Rebuilds the whole equipment display: all marks and rows are reset, then filled from the equip
// data slot by slot, and last the set rows are decided. Because of the reset it can be called
// after any equip change without knowing what was worn before.
void UIPentagonManager::InitPentagon() {
    for (size_t row = 0; row < 2; ++row) {
        Show(g_NoSetOptionText[row], true);
        ShowOwner(lbl_SetOptionText[row], false);
    }
    for (int n = 1; n <= kInventorySize; ++n) {
        if (UIPentagonInfo* entry = EntryAt(n)) {
            entry->UsedCheck = 0;
            Show(entry->g_EquipImage, false);
        }
    }

    for (int slot = 1; slot <= 6; ++slot) {
        UIPentagonPieceInfo* piece = _uiPentagonPieceInfo[static_cast<size_t>(slot - 1)];
        if (piece != nullptr) {
            ShowOwner(piece->sprite_Image, false);
            // These zeros stay for an empty slot, and the set check below relies on them.
            piece->PieceNumber = piece->PentaIndex = piece->ElementalType = piece->myInvenPosition = 0;
        }
        if (Label* row = lbl_OptionText[static_cast<size_t>(slot - 1)])
            Show(row->gameObject->parent(), false);

        int index = PentagonData::GetEquipPentaIndex(slot);
        if (index == 0) continue;
        int option = PentagonTable::GetDigit(index, 2);
        if (piece != nullptr) {
            ShowOwner(piece->sprite_Image, true);
            PentagonData::SetPentaImage(piece->sprite_Image, index);
        }
        // The option digit picks the row, so option 3 uses element 2; a digit outside 1-6 has no
        // row.
        if (option >= 1 && option <= 6) {
            auto row = static_cast<size_t>(option - 1);
            if (Label* label = lbl_OptionText[row]) {
                Show(label->gameObject->parent(), true);
                label->SetText(PentagonData::GetPentaOptionText(index));
            }
            PentagonData::SetPentaWarriorType(sprite_OptionIcon[row], index);
        }
        if (piece == nullptr) continue;
        piece->PentaIndex = index;
        // Integer division strips digits from the right: index 123 gives PieceNumber 12 and
        // ElementalType 1.
        piece->PieceNumber = index / 10;
        piece->ElementalType = index / 100;
        // Part 1, counted from 0, is the inventory position that SetEquip stored after the comma.
        piece->myInvenPosition =
            PentagonData::GetSplitPentaEquipData(PentagonData::GetPentagontemEquipData(slot), 1);
        if (UIPentagonInfo* entry = EntryAt(piece->myInvenPosition)) {
            entry->UsedCheck = 1;
            Show(entry->g_EquipImage, true);
        }
    }
    if (_OptionGrid != nullptr) {
        _OptionGrid->SetEnabled(true);
        _OptionGrid->Reposition();
    }

    UIPentagonPieceInfo* first = _uiPentagonPieceInfo[0];
    // An empty first slot rules out a set; without this test six empty slots would match one
    // another as zeros.
    if (first != nullptr && first->PieceNumber >= 1) {
        bool sameKindAndTier = true;
        bool sameKind = true;
        for (size_t s = 1; s < 6; ++s) {
            UIPentagonPieceInfo* piece = _uiPentagonPieceInfo[s];
            // Six equal PieceNumbers also mean equal ElementalTypes, so a full first set shows
            // both rows. Pieces 121 and 134 differ in PieceNumber, 12 against 13, but share
            // ElementalType 1 and can count for the second row alone.
            sameKindAndTier = sameKindAndTier && piece != nullptr && piece->PieceNumber == first->PieceNumber;
            sameKind = sameKind && piece != nullptr && piece->ElementalType == first->ElementalType;
        }
        if (sameKindAndTier) {
            Show(g_NoSetOptionText[0], false);
            ShowOwner(lbl_SetOptionText[0], true);
            if (lbl_SetOptionText[0] != nullptr) {
                lbl_SetOptionText[0]->SetText(PentagonData::GetPentaSetOptionText(first->PentaIndex));
            }
            PentagonData::SetPentaWarriorType(sprite_SetOptionIcon[0], first->PentaIndex);
        }
        if (sameKind) {
            Show(g_NoSetOptionText[1], false);
            ShowOwner(lbl_SetOptionText[1], true);
            if (lbl_SetOptionText[1] != nullptr) {
                lbl_SetOptionText[1]->SetText(PentagonData::GetPentaSetOptionText(first->PentaIndex));
            }
            PentagonData::SetPentaElementalType(sprite_SetOptionIcon[1], first->PentaIndex);
        }
    }

    if (_pentagonData != nullptr) _pentagonData->SetEquipData();
}

// Works as a toggle, with the sound on opening only.
void UIPentagonManager::ShowSortList() {
    if (g_SortList == nullptr) return;
    if (g_SortList->activeSelf()) {
        g_SortList->SetActive(false);
        return;
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
    g_SortList->SetActive(false);
    g_SortList->SetActive(true);
}

void UIPentagonManager::SetSort_ALL() {
    SetSort("icon_all", 0);
}
// Icon numbers run one behind the slot numbers, and slot 1 wraps round to icon 06.
void UIPentagonManager::SetSort_01() {
    SetSort("icon_pc06", 1);
}
void UIPentagonManager::SetSort_02() {
    SetSort("icon_pc01", 2);
}
void UIPentagonManager::SetSort_03() {
    SetSort("icon_pc02", 3);
}
void UIPentagonManager::SetSort_04() {
    SetSort("icon_pc03", 4);
}
void UIPentagonManager::SetSort_05() {
    SetSort("icon_pc04", 5);
}
void UIPentagonManager::SetSort_06() {
    SetSort("icon_pc05", 6);
}

void UIPentagonManager::SetSort(const char* spriteName, int slotNum) {
    Show(g_SortList, false);
    if (sprite_SortImage != nullptr) sprite_SortImage->spriteName = spriteName;
    ShowSortPenta(slotNum);
}

// Slot 0 shows everything; any other number leaves visible only the entries whose own slot equals
// it. Marks are cleared first so that one selection shows at a time, and a number beyond the mark
// list still filters but highlights nothing.
void UIPentagonManager::ShowSortPenta(int _slotNum) {
    for (GameObject* mark : g_SortSelectImage) Show(mark, false);
    if (_slotNum >= 0 && _slotNum < static_cast<int>(g_SortSelectImage.size())) {
        Show(g_SortSelectImage[static_cast<size_t>(_slotNum)], true);
    }
    for (int n = 1; n <= kInventorySize; ++n) {
        if (PentagonData::m_Pentagon_InvenData[n].empty()) continue;
        if (UIPentagonInfo* entry = EntryAt(n)) {
            Show(entry->gameObject, _slotNum == 0 || _slotNum == entry->mySlotNnmber);
        }
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase03);
    // Runs after the visibility changes, so the grid is laid out for the new selection before the
    // scroll view is reset.
    LineUpSlots();
    if (_scrollView_Slot != nullptr) _scrollView_Slot->ResetPosition();
}

void UIPentagonManager::LineUpSlots() {
    if (_SlotParent == nullptr) return;
    _SlotParent->SetEnabled(true);
    _SlotParent->Reposition();
}

}  // namespace qm
