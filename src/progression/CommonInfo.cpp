#include "progression/CommonInfo.h"

#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "services/Utility.h"

namespace qm {

void CommonInfo::Awake() {
    _incetance = this;
    if (lbl_myGold != nullptr) {
        GameManager::GameGold = DeckManager::START_GOLD;
        lbl_myGold->SetText(Utility::SetComma(GameManager::GameGold));
    }
}

void CommonInfo::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

void CommonInfo::SetGold(int _gold) {
    GameManager::GameGold += _gold;
    if (lbl_myGold == nullptr) return;
    lbl_myGold->SetText(Utility::SetComma(GameManager::GameGold));
    FlashGold();
}

void CommonInfo::FlashGold() {
    if (lbl_myGold == nullptr) return;
    lbl_myGold->gameObject->SetActive(false);
    lbl_myGold->gameObject->SetActive(true);
}

}  // namespace qm
