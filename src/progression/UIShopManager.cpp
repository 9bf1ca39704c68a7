/*
 * Handles the shop's buttons and the countdown lines of its free offers. A gem purchase has two
 * steps: an Offer method refuses early or opens the confirmation popup, and the matching Buy
 * method checks again, then takes the gems and hands over the goods inside one PlayerPrefs
 * transaction. Free offers go through m_ShowRewardedVideo instead, and m_bVideoRewardPending holds
 * back both free offers and gem purchases while a reward is on its way. Gem packs only get as far
 * as a confirmation here.
 */
#include "progression/UIShopManager.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/RecordBounds.h"
#include "progression/RecordReload.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRewardManager.h"
#include "progression/UIShopBoxOpen.h"
#include "services/AdManager.h"
#include "services/PluginMng.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/ExtraTexts.h"
#include "shell/GlobalToast.h"
#include "shell/RecordNotice.h"
#include "shell/Sound_EffectManager.h"
#include "shell/SystemPopupConfirm.h"
#include "shell/SystempPopup.h"
#include "shell/UIManager.h"

namespace qm {

// The clamp applies on reading, so a damaged stored count reaches callers within bounds; the
// setter writes its value unchanged.
int UIShopManager::GAMEKEY_PVP() {
    return RecordBounds::kCount.Clamp(PlayerPrefs::GetInt("GAMEKEY_PVP"));
}
void UIShopManager::GAMEKEY_PVP(int value) {
    PlayerPrefs::SetInt("GAMEKEY_PVP", value);
}

void UIShopManager::ShowToast(int _textIndex) {
    GlobalToast::Instance()->ShowGlobalToast(Cs_Localization_UITEXT::GetGameText(_textIndex, "", "", ""), "");
}

bool UIShopManager::HasFreeInventory() {
    if (UIPentagonManager::GetEmptyPentaInventory() > 0) return true;
    ShowToast(2);
    return false;
}

// True tells the caller to stop, and the toast has then already been shown.
bool UIShopManager::WaitForReward() {
    if (!m_bVideoRewardPending) return false;
    ShowToast(kRewardPendingText);
    return true;
}

void UIShopManager::ShowFreePentaBox() {
    // Returns without a toast while the countdown runs, since the offer's own line shows the time
    // left.
    if (Global::m_fFreePentaBoxReaminTime > 0.0f) return;
    if (WaitForReward()) return;
    if (RecordNotice::RefusePurchase()) return;
    // Room is checked before the video, so the player does not watch one while the inventory is
    // already full.
    if (!HasFreeInventory()) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    // Calling an empty std::function throws, hence the test before the call.
    if (m_ShowRewardedVideo) m_ShowRewardedVideo(REWARD_PENTA_BOX);
}

// Stops at the first refusal, so the player gets one reason at a time. A balance equal to the
// price passes: 120 gems are enough for a box at 120.
bool UIShopManager::RefusedForGems(int _price, bool _needsRoom) {
    if (WaitForReward()) return true;
    if (RecordNotice::RefusePurchase()) return true;
    if (_needsRoom && !HasFreeInventory()) return true;
    if (Global::MY_JEWEL() < _price) {
        ShowToast(3);
        return true;
    }
    return false;
}

// The header takes plain ints, so the casts to the popup's enums happen here; callers must pass
// values of PopupConfirm and ExtraTexts::Id.
void UIShopManager::AskToConfirm(int _confirm, int _text, int _price) {
    if (SystempPopup::_systemPopup == nullptr) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    SystempPopup::_systemPopup->ShowPopup(
        SystempPopup::PopupType::TypeB, static_cast<SystemPopupConfirm::PopupConfirm>(_confirm),
        ExtraTexts::Get(static_cast<ExtraTexts::Id>(_text)), SystempPopup::CurrencyType::JEWEL, _price);
}

void UIShopManager::OfferPentaBox() {
    if (RefusedForGems(PENTA_BOX_PRICE, true)) return;
    AskToConfirm(static_cast<int>(SystemPopupConfirm::PopupConfirm::SHOP_BUY_PENTA), ExtraTexts::CONFIRM_BOX,
                 PENTA_BOX_PRICE);
}

void UIShopManager::OfferPvpKey() {
    // A key takes no inventory position, so a full inventory does not refuse it.
    if (RefusedForGems(PVP_KEY_PRICE, false)) return;
    AskToConfirm(static_cast<int>(SystemPopupConfirm::PopupConfirm::SHOP_BUY_PVPKEY), ExtraTexts::CONFIRM_KEY,
                 PVP_KEY_PRICE);
}

// Repeats the checks of OfferPentaBox, because gems, room or a pending reward may have changed
// while the confirmation was open.
void UIShopManager::BuyPentaBox() {
    if (WaitForReward()) return;
    if (RecordNotice::RefusePurchase()) return;
    PlayerPrefs::Transaction action;
    if (!HasFreeInventory()) return;
    if (Global::MY_JEWEL() < PENTA_BOX_PRICE) {
        ShowToast(3);
        return;
    }
    UIManager* ui = UIManager::_incetance;
    UIShopBoxOpen* box = ui != nullptr ? ui->_uiShopBoxOpen[UIShopBoxOpen::BOUGHT_BOX] : nullptr;
    // Gems are only taken where the box can be shown, so they never pay for nothing.
    if (box == nullptr || CommonInfo::_incetance == nullptr) return;
    // SetJewel is given the change, not the new balance, hence the minus sign. Payment and debt
    // both come before Commit, so neither is stored without the other.
    CommonInfo::_incetance->SetJewel(-PENTA_BOX_PRICE);
    UIShopBoxOpen::OweBox(UIShopBoxOpen::BOUGHT_BOX);
    // The box is shown only once it is stored as paid for and owed.
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        return;
    }
    box->ShowBox(UIShopBoxOpen::BOUGHT_BOX);
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
}

void UIShopManager::ShowFreePvpKey() {
    if (Global::m_fFreeKeyReaminTime > 0.0f) return;
    if (WaitForReward()) return;
    if (RecordNotice::RefusePurchase()) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    if (m_ShowRewardedVideo) m_ShowRewardedVideo(REWARD_PVP_KEY);
}

void UIShopManager::BuyPvpKey() {
    if (WaitForReward()) return;
    if (RecordNotice::RefusePurchase()) return;
    PlayerPrefs::Transaction action;
    if (Global::MY_JEWEL() < PVP_KEY_PRICE) {
        ShowToast(3);
        return;
    }
    UIManager* ui = UIManager::_incetance;
    UIRewardManager* popup = ui != nullptr ? ui->_uiRewardManager : nullptr;
    // Both objects are checked before any gems are taken: one withdraws the price, the other hands
    // over the key.
    if (popup == nullptr || CommonInfo::_incetance == nullptr) return;
    CommonInfo::_incetance->SetJewel(-PVP_KEY_PRICE);
    // Called between the withdrawal and Commit, so that the key belongs to the same transaction as
    // its price.
    popup->ShowItemReward(UIRewardManager::ICON_PVP_KEY, 1);
    if (!action.Commit()) RecordReload::AfterFailedAction();
}

void UIShopManager::BuyJewelPack(int _pack) {
    // The amounts as the confirmation writes them: the second pack without a thousands comma.
    static const char* const kAmounts[] = {"330", "1320", "4,290", "7,700"};
    using Confirm = SystemPopupConfirm::PopupConfirm;
    // Must stay in the same order as kAmounts, as one position picks both: pack 2 gives "1320" and
    // SHOP_BUY_JEWEL02.
    static const Confirm kConfirms[] = {Confirm::SHOP_BUY_JEWEL01, Confirm::SHOP_BUY_JEWEL02,
                                        Confirm::SHOP_BUY_JEWEL03, Confirm::SHOP_BUY_JEWEL04};
    // Packs count from 1. This range check keeps _pack - 1 within 0 to 3 for the three arrays read
    // below.
    if (_pack < 1 || _pack > 4) return;
    if (PluginMng::m_bPurchasingUnavailable) {
        // No store to pay with: saying so beats a confirmation that leads nowhere.
        Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
        ExtraTexts::Toast(ExtraTexts::PACKS_NOT_SOLD);
        return;
    }
    if (RecordNotice::RefusePurchase()) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase01);
    if (SystempPopup::_systemPopup == nullptr) return;
    std::string text = Cs_Localization_UITEXT::GetGameText(4, kAmounts[_pack - 1], "", "");
    // What the pack costs, as its card says it.
    UIManager* ui = UIManager::_incetance;
    const Label* price = ui != nullptr && ui->_uiShopManager != nullptr
                             ? ui->_uiShopManager->lbl_JewelPackPrice[static_cast<size_t>(_pack - 1)]
                             : nullptr;
    if (price != nullptr && !price->text.empty())
        text += "\n" + ExtraTexts::Format(ExtraTexts::PACK_PRICE, {price->text});
    // The price argument is 0 because a pack is not paid for in gems; its price is part of the
    // text instead, when the card has one.
    SystempPopup::_systemPopup->ShowPopup(SystempPopup::PopupType::TypeA, kConfirms[_pack - 1], text,
                                          SystempPopup::CurrencyType::JEWEL, 0);
}

namespace {
constexpr int kReadyText = 112;
}  // namespace

std::string UIShopManager::RemainTimeText(float _time) {
    // Due (the timer may dip a frame below 0 before it is stopped): the offer says so, rather than
    // "00 min 00 sec remaining".
    if (_time <= 0.0f) return Cs_Localization_UITEXT::GetGameText(kReadyText);
    // Both parts are cut down, not rounded: 125.7 seconds gives 2 minutes and 5 seconds, shown as
    // "02" and "05".
    const int minutes = static_cast<int>(_time / 60.0f);
    const int seconds = static_cast<int>(std::fmod(_time, 60.0f));
    char x[16];
    char y[16];
    // Two digits is a minimum, so 100 minutes or more print in full. An int takes at most 11
    // characters and the terminator, which fits in 16.
    std::snprintf(x, sizeof x, "%02d", minutes);
    std::snprintf(y, sizeof y, "%02d", seconds);
    return Cs_Localization_UITEXT::GetGameText(21, x, y, "");
}

std::string UIShopManager::FreeOfferText(float _time, int _reward) {
    // The pending flag is shared by both offers, so the reward index decides which line changes:
    // with index 11 the key's line says the reward is coming, while the box's line keeps its
    // countdown.
    if (m_bVideoRewardPending && AdManager::m_iVideoRewardIndex == _reward)
        return Cs_Localization_UITEXT::GetGameText(kRewardPendingText);
    return RemainTimeText(_time);
}

// Opening the shop tab counts as having seen its notice, so the mark on the main tab goes off.
void UIShopManager::OnEnable() {
    UIManager* ui = UIManager::_incetance;
    if (ui != nullptr && ui->g_MainTabNotice_SHOP != nullptr) ui->g_MainTabNotice_SHOP->SetActive(false);
}

// Rewrites both lines on each update, so a countdown or a pending reward shows without any other
// code having to refresh the labels.
void UIShopManager::Update() {
    if (lbl_FreePentaAdsTime != nullptr)
        lbl_FreePentaAdsTime->SetText(FreeOfferText(Global::m_fFreePentaBoxReaminTime, REWARD_PENTA_BOX));
    if (lbl_FreeKeyAdsItem != nullptr)
        lbl_FreeKeyAdsItem->SetText(FreeOfferText(Global::m_fFreeKeyReaminTime, REWARD_PVP_KEY));
}

}  // namespace qm
