/*
 * Shows a text card for a tapped unit. UnitTap adds up the finger's movement during a press and,
 * if the click comes with little enough of it, passes its object's MyDeckAI to the card registered
 * in _incetance. The text is composed once in Show, so the figures stay those of the tap while the
 * card is open.
 */
#include "battle/UnitCard.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleMeter.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "services/Utility.h"
#include "shell/ExtraTexts.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

void UnitCard::Awake() {
    _incetance = this;
}

void UnitCard::OnDestroy() {
    // Only the registered card clears the pointer, so destroying an older card leaves a newer one
    // reachable.
    if (_incetance == this) _incetance = nullptr;
}

void UnitCard::Update() {
    if (!GameManager::m_bGamePlay && g_Card != nullptr && g_Card->activeSelf()) Hide();
}

void UnitCard::Show(const MyDeckAI* unit) {
    if (unit == nullptr || g_Card == nullptr || !GameManager::m_bGamePlay) return;
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase02);
    if (lbl_Text != nullptr) lbl_Text->SetText(CardText(*unit));
    g_Card->SetActive(true);
}

void UnitCard::Hide() {
    if (g_Card != nullptr) g_Card->SetActive(false);
}

std::string UnitCard::CardText(const MyDeckAI& unit) {
    using T = ExtraTexts;
    const int deck = MyDeckAI::GetDeckIndex(&unit);
    const MyDeckAI::DECK_USER side = MyDeckAI::GetDeckUser(&unit);
    BattleStats::Unit tally;
    if (BattleMeter::_incetance != nullptr)
        tally = BattleMeter::_incetance->stats().unit(unit.gameObject->id());
    char interval[32];
    std::snprintf(interval, sizeof interval, "%.2f", static_cast<double>(unit.fAttackSpeed));
    // The fraction is cut just as in Arrow_Auto::Hit, so the card shows the chance that is rolled.
    const int critical = static_cast<int>(DeckManager::GetDeckCriProb(deck, side));
    // A hit adds 0 to 2 to the base at random; the card shows the range and draws nothing itself.
    const int base = DeckManager::GetDeckDamage(&unit, deck);
    // A base of 10 reads 10-12; kHitSpread must match the draw in MyDeckAI::GetHitBase.
    const std::string damage = std::to_string(base) + "-" + std::to_string(base + kHitSpread);
    return T::Format(T::UNIT_CARD, {T::UnitName(deck), damage, interval, std::to_string(critical),
                                    std::to_string(tally.kills), Utility::SetComma(tally.damage)});
}

void UnitTap::OnPress(bool isDown) {
    if (isDown) wandered_ = 0.0f;
}

void UnitTap::OnDrag(Vector2 delta) {
    // This sums the path, not the distance from the start: 7 units out and 7 back make 14, over
    // kTapSlack, so no card shows.
    wandered_ += std::hypot(delta.x, delta.y);
}

void UnitTap::OnClick() {
    if (wandered_ > kTapSlack || UnitCard::_incetance == nullptr) return;
    UnitCard::_incetance->Show(gameObject->GetComponent<MyDeckAI>());
}

}  // namespace qm
