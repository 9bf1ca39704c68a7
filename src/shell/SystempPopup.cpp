/*
 * Fills and opens one of two popup variants, using the type as the index into parallel arrays of
 * widgets. The chosen action is stored on that variant's confirm button, which acts on it when
 * pressed.
 */
#include "shell/SystempPopup.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "services/Utility.h"

namespace qm {

void SystempPopup::Awake() {
    _systemPopup = this;
}

void SystempPopup::OnDestroy() {
    if (_systemPopup == this) _systemPopup = nullptr;
}

void SystempPopup::ShowPopup(PopupType _type, SystemPopupConfirm::PopupConfirm _confirm,
                             const std::string& _text, CurrencyType _currentType, int _currencyValue) {
    // The type becomes an array index below, so a value cast from outside 0 and 1 must stop here.
    if (_type != PopupType::TypeA && _type != PopupType::TypeB) return;
    const size_t slot = static_cast<size_t>(_type);
    if (g_SystemPopup[slot] != nullptr) g_SystemPopup[slot]->SetActive(true);
    if (lbl_Text[slot] != nullptr) lbl_Text[slot]->SetText(_text);
    if (_type == PopupType::TypeB) {
        if (Sprite* icon = sprite_CurrencyIcon[slot]) {
            if (_currentType == CurrencyType::JEWEL) icon->spriteName = "icon_crystal";
            if (_currentType == CurrencyType::GOLD) icon->spriteName = "icon_gold";
            icon->SetDimensions(27, 27);
        }
        if (lbl_CurrencyValue[slot] != nullptr) {
            lbl_CurrencyValue[slot]->SetText("x " + Utility::SetComma(_currencyValue));
        }
    }
    // Armed at every opening, or the button would repeat the action of the previous popup.
    if (_systemPopupConfirm[slot] != nullptr) _systemPopupConfirm[slot]->_popupConfirm = _confirm;
}

}  // namespace qm
