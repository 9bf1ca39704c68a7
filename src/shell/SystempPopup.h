#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"
#include "shell/SystemPopupConfirm.h"

namespace qm {

class GameObject;
class Label;
class Sprite;

// The shop's confirmation popup, in two variants: a message, or a message with a price.
class SystempPopup : public Behaviour {
public:
    enum class PopupType : int32_t { TypeA = 0, TypeB = 1 };
    enum class CurrencyType : int32_t { GOLD = 0, JEWEL = 1 };

    static inline SystempPopup* _systemPopup = nullptr;

    PopupType _popupType = PopupType::TypeA;
    CurrencyType currencyType = CurrencyType::GOLD;
    // Indexed by popup type.
    std::array<GameObject*, 2> g_SystemPopup{};
    std::array<Label*, 2> lbl_Text{};
    std::array<Sprite*, 2> sprite_CurrencyIcon{};
    std::array<Label*, 2> lbl_CurrencyValue{};
    std::array<SystemPopupConfirm*, 2> _systemPopupConfirm{};

    void Awake() override;
    void OnDestroy() override;

    // Opens the variant with _text and arms its confirm button with _confirm; the price shows only
    // in TypeB.
    void ShowPopup(PopupType _type, SystemPopupConfirm::PopupConfirm _confirm, const std::string& _text,
                   CurrencyType _currentType, int _currencyValue);
};

}  // namespace qm
