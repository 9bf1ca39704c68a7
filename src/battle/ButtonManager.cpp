/*
 * Sends a press to the action its button type names: an upgrade paid with battle gold, a shop call
 * or leaving the game. Both upgrades follow one path: check the price against the player's gold,
 * play the effects, pay, raise the static level in DeckManager, refresh the board's info and
 * report to BattleLog. A refused upgrade returns before anything is paid or raised.
 */
#include "battle/ButtonManager.h"

#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "progression/CommonInfo.h"
#include "progression/UIShopManager.h"
#include "shell/ExtraTexts.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

constexpr int kMaxElementalLevel = 20;

}  // namespace

void ButtonManager::OnClick() {
    switch (_buttonType) {
        case GOLD_UPGRADE:
            UpgradeGold();
            break;
        case ELEMENTAL_UPGRADE:
            UpgradeElemental();
            break;
        case GAME_EXIT:
            Exit();
            break;
        case SHOP_ADS_PENTA:
            UIShopManager::ShowFreePentaBox();
            break;
        case SHOP_BUY_PENTA:
            UIShopManager::OfferPentaBox();
            break;
        case SHOP_ADS_PVPKEY:
            UIShopManager::ShowFreePvpKey();
            break;
        case SHOP_BUY_PVPKEY:
            UIShopManager::OfferPvpKey();
            break;
        case SHOP_BUY_JEWEL01:
        case SHOP_BUY_JEWEL02:
        case SHOP_BUY_JEWEL03:
        case SHOP_BUY_JEWEL04:
            // The four types are consecutive, so the offset gives the pack number: 18 - 16 + 1 is
            // pack 3.
            UIShopManager::BuyJewelPack(_buttonType - SHOP_BUY_JEWEL01 + 1);
            break;
        default:
            break;
    }
}

void ButtonManager::UpgradeGold() {
    CommonInfo* wallet = CommonInfo::_incetance;
    if (wallet == nullptr) return;
    // The price comes from the level before the raise and is kept, because the payment and the
    // report below both need that same figure. Gold equal to the price is enough.
    int price = DeckManager::GetGoldUpgradePrice(DeckManager::m_iGetGoldLevel);
    if (GameManager::GameGold < price) {
        wallet->RefuseGold();
        return;
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_UpgradeGold);
    if (GameManager::_incetance != nullptr && GameManager::_incetance->g_GoldUpgradeEffect != nullptr) {
        GameManager::_incetance->g_GoldUpgradeEffect->ShowAgain();
    }
    wallet->SetGold(-price);
    ++DeckManager::m_iGetGoldLevel;
    if (_uiDeckManager != nullptr) _uiDeckManager->InitGameInfo();
    BattleLog::Report(BattleLog::Upgrade{0, false, 0, DeckManager::m_iGetGoldLevel, price});
}

void ButtonManager::UpgradeElemental() {
    CommonInfo* wallet = CommonInfo::_incetance;
    // The button's index is 1 to 4 while the level array runs from 0 to 3; anything else would
    // read outside the array.
    if (wallet == nullptr || index < 1 || index > 4) return;
    // A reference, so the increment below raises the stored level itself.
    int& level = DeckManager::m_iElementalLevel[index - 1];
    if (level >= kMaxElementalLevel) {
        ExtraTexts::Toast(ExtraTexts::ELEMENT_AT_TOP);
        return;
    }
    int price = DeckManager::GetElementalUpgradePrice(level);
    if (GameManager::GameGold < price) {
        wallet->RefuseGold();
        return;
    }
    if (DeckManager::_incetance != nullptr) {
        // This list holds the player's units only, and its type numbers count from 1 like index,
        // so the two compare directly.
        for (const auto& [unit, elementalType] : DeckManager::_incetance->dic_DeckInfo_Elemental) {
            if (elementalType != index || unit->_myDeckAI == nullptr) continue;
            if (GameObject* effect = unit->_myDeckAI->g_ElementalUpgradeEffect) effect->ShowAgain();
        }
    }
    Sound_EffectManager::Play(&Sound_EffectManager::_UpgradeElemental);
    wallet->SetGold(-price);
    ++level;
    if (_uiDeckManager != nullptr) _uiDeckManager->InitGameInfo();
    // Sent after the increment, so it carries the new level, with the element counted from 0.
    BattleLog::Report(BattleLog::Upgrade{0, true, index - 1, level, price});
}

void ButtonManager::Exit() {
    Application::Quit();
    if (g_Window != nullptr) g_Window->SetActive(false);
}

}  // namespace qm
