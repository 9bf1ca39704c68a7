/*
 * Fills the popup for one rune index in a single pass. It starts from a covered upgrade button and
 * hidden unit marks, then sets the price, ability text and element mark from UIRuneManager and
 * PentagonData. The unit marks follow from the index alone, and the cover comes off only if
 * PossibleCheck allows the upgrade.
 */
#include "progression/UIRunePopupInfo.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/PentagonData.h"
#include "progression/UIRuneManager.h"

namespace qm {

namespace {

void ShowOwner(Sprite* sprite, bool shown) {
    if (sprite != nullptr) sprite->gameObject->SetActive(shown);
}

}  // namespace

void UIRunePopupInfo::ShowUpgradePopup(int _index) {
    if (g_UpgradeBlock != nullptr) g_UpgradeBlock->SetActive(true);
    gameObject->SetActive(true);
    ShowOwner(sprite_Type02, false);
    ShowOwner(sprite_Type03, false);

    int level = UIRuneManager::GetRuneLevel(_index);
    // IsRuneIndex comes first because it guards the RUNE_MAX_LEVEL lookup. An index that is no
    // rune therefore skips the array and shows "MAX", like a rune at its top level.
    bool belowTop = UIRuneManager::IsRuneIndex(_index) &&
                    level < UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(_index)];
    if (lbl_RunePrice != nullptr) {
        lbl_RunePrice->SetText(belowTop ? std::to_string(UIRuneManager::GetRuneUpgradePrice(_index, level))
                                        : "MAX");
    }
    if (lbl_AbilityText != nullptr) lbl_AbilityText->SetText(UIRuneManager::GetAbilityText(_index));
    PentagonData::SetPentaElementalType(sprite_Type01, _index);

    // The option-6 runes serve both unit types, so they carry both marks.
    bool bothTypes = _index % 10 == 6;
    // Indexes below 60 are archer runes, the others wizard runes: 23 shows the archer mark alone,
    // 72 the wizard mark alone, and 26 and 76 show both.
    if (_index < 60) {
        ShowOwner(sprite_Type02, true);
        if (bothTypes) ShowOwner(sprite_Type03, true);
    } else {
        ShowOwner(sprite_Type03, true);
        if (bothTypes) ShowOwner(sprite_Type02, true);
    }
    if (UIRuneManager::PossibleCheck(_index) && g_UpgradeBlock != nullptr) g_UpgradeBlock->SetActive(false);
    // The grid is laid out last, once it is settled which marks are shown.
    if (_grid_type != nullptr) {
        _grid_type->SetEnabled(true);
        _grid_type->Reposition();
    }
}

}  // namespace qm
