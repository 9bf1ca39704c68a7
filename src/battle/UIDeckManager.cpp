/*
 * Manages the player's side of the board: fills the summon slots with random units, places
 * summoned units on cells, and merges two units into one. MakeDeck and MergeDeck both create the
 * new unit first and change the board only once its DeckInfo is found, so a failure leaves the
 * cells as they were. A placed unit is recorded in several places that must agree: the cell's
 * index and unit pointer, the unit's own cell number, and DeckManager's elemental list. Awake
 * publishes the instance; Start then fills the slots and labels.
 */
#include "battle/UIDeckManager.h"

#include <algorithm>
#include <iterator>

#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckInfo.h"
#include "effects/ObjectPool.h"
#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "services/Utility.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

constexpr int kMaxElementalLevel = 20;

}  // namespace

void UIDeckManager::Awake() {
    _incetance = this;
}

void UIDeckManager::Start() {
    InitDeckList();
    InitGameInfo();
}

void UIDeckManager::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

Quaternion UIDeckManager::PlayerFacing() {
    EnemyManager* enemies = EnemyManager::_incetance;
    bool duel = enemies != nullptr && enemies->_gameMode == EnemyManager::PVP;
    return Math::Euler(0.0f, duel ? 180.0f : 0.0f, 0.0f);
}

// The table has 100 entries but DECK_INDEX names only 32 deck indexes, so an empty entry is
// treated like an index out of range.
const Template* UIDeckManager::TemplateOf(int deckIndex) const {
    if (deckIndex < 0 || deckIndex >= static_cast<int>(_deckInfo.size())) return nullptr;
    const Template& unit = _deckInfo[static_cast<size_t>(deckIndex)];
    return unit ? &unit : nullptr;
}

// Cell numbers start at 1, which leaves 0 free to mean none. A cell counts as empty by its
// DeckIndex alone, so that field must be set and cleared together with haveDeckInfo.
int UIDeckManager::GetEmptyDeckPosition() {
    GameManager* game = GameManager::_incetance;
    if (game == nullptr) return 0;
    for (size_t i = 0; i < game->_deckPositions.size(); ++i) {
        DeckPosition* cell = game->_deckPositions[i];
        if (cell != nullptr && cell->DeckIndex == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool UIDeckManager::MakeDeck(int _deckIndex) {
    const Template* unitTemplate = TemplateOf(_deckIndex);
    int number = GetEmptyDeckPosition();
    if (unitTemplate == nullptr || number < 1) return false;
    // A number of 1 or more proves that GetEmptyDeckPosition found a GameManager and a non-null
    // cell, so neither is checked again.
    DeckPosition* cell = GameManager::_incetance->_deckPositions[static_cast<size_t>(number - 1)];

    GameObject* unit = GameObject::Instantiate(*unitTemplate, DeckManager::UnitContainer(),
                                               cell->transform().position(), PlayerFacing());
    auto* info = unit != nullptr ? unit->GetComponent<DeckInfo>() : nullptr;
    if (info == nullptr) {
        GameObject::Destroy(unit);
        return false;
    }
    cell->DeckIndex = _deckIndex;
    info->DeckPosition = number;
    cell->haveDeckInfo = info;
    if (DeckManager::_incetance != nullptr) {
        DeckManager::_incetance->dic_DeckInfo_Elemental.emplace_back(
            info, DeckManager::GetDeckElementalType(_deckIndex));
    }
    return true;
}

void UIDeckManager::SetDeckList(int _deckSlot) {
    if (_deckSlot < 0 || _deckSlot >= 3) return;
    // The odds shown in battle are read from this row too.
    int drawn = DECK_INDEX[0][Random::Range(0, static_cast<int>(std::size(DECK_INDEX[0])))];
    if (_uiDeckInfo[_deckSlot] != nullptr) _uiDeckInfo[_deckSlot]->DeckIndex = drawn;
    std::string price = Utility::SetComma(DeckManager::GetDeckMakePrice(DeckManager::m_iDeckMakeCount));
    // One shared summon count sets the price, so the labels of all slots are refreshed although
    // only one slot was redrawn.
    for (UIDeckInfo* slot : _uiDeckInfo) {
        if (slot != nullptr && slot->lbl_DeckMakePrice != nullptr) slot->lbl_DeckMakePrice->SetText(price);
    }
}

void UIDeckManager::InitDeckList() {
    for (int slot = 0; slot < 3; ++slot) SetDeckList(slot);
}

void UIDeckManager::InitGameInfo() {
    if (lbl_GetGold != nullptr) {
        lbl_GetGold->SetText(
            "x " + std::to_string(DeckManager::GetGoldValue(DeckManager::m_iGetGoldLevel, nullptr)));
    }
    if (lbl_GetGoldUpgradePrice != nullptr) {
        lbl_GetGoldUpgradePrice->SetText(
            Utility::SetComma(DeckManager::GetGoldUpgradePrice(DeckManager::m_iGetGoldLevel)));
    }
    for (int element = 0; element < 4; ++element) {
        int level = DeckManager::m_iElementalLevel[element];
        if (lbl_Elemental_Lv[element] != nullptr)
            lbl_Elemental_Lv[element]->SetText("Lv. " + std::to_string(level));
        if (lbl_Elemental_Price[element] != nullptr) {
            // From level 20 on the label reads MAX and no upgrade price is looked up.
            lbl_Elemental_Price[element]->SetText(
                level >= kMaxElementalLevel
                    ? "MAX"
                    : Utility::SetComma(DeckManager::GetElementalUpgradePrice(level)));
        }
    }
}

// Both arguments must be non-null, and the caller must already have matched the pair: the result
// is worked out from the dragged unit's index alone. By the layout of DECK_INDEX, two units of 11
// become one 12 on the target cell.
bool UIDeckManager::MergeDeck(DeckInfo* _dragged, DeckPosition* _target) {
    DeckInfo* twin = _target->haveDeckInfo;
    int merged = DeckManager::GetUpgradeDeckIndex(_dragged->DeckIndex);
    const Template* unitTemplate = TemplateOf(merged);
    GameManager* game = GameManager::_incetance;
    int source = _dragged->DeckPosition;
    if (twin == nullptr || unitTemplate == nullptr || game == nullptr || source < 1 ||
        source > static_cast<int>(game->_deckPositions.size())) {
        return false;
    }
    // Made while both old units are still active, so that a failure can be undone by destroying
    // just this object.
    GameObject* unit = GameObject::Instantiate(*unitTemplate, DeckManager::UnitContainer(),
                                               _target->transform().position(), PlayerFacing());
    auto* info = unit != nullptr ? unit->GetComponent<DeckInfo>() : nullptr;
    if (info == nullptr) {
        GameObject::Destroy(unit);
        return false;
    }

    // The twins' mana goes with them.
    _dragged->gameObject->SetActive(false);
    // Deactivation also makes each old unit drop its target, through MyDeckAI::OnDisable.
    twin->gameObject->SetActive(false);
    // Both old entries leave the elemental list here, and the merged unit's single entry is added
    // further down.
    if (DeckManager::_incetance != nullptr) {
        DeckManager::ForgetUnit(DeckManager::_incetance->dic_DeckInfo_Elemental, _dragged);
        DeckManager::ForgetUnit(DeckManager::_incetance->dic_DeckInfo_Elemental, twin);
    }
    _target->DeckIndex = merged;
    Sound_EffectManager::Play(&Sound_EffectManager::_Merge);
    if (ObjectPool* effect = GameManager::MergeEffectPool(DeckManager::GetDeckGrade(merged))) {
        effect->ObjectMake(unit->transform.position(), false);
    }
    if (info->_myDeckAI != nullptr && info->_myDeckAI->_animPlayer != nullptr) {
        info->_myDeckAI->_animPlayer->Play("Merge");
    }
    info->DeckPosition = _target->DeckPositionNumber;
    _target->haveDeckInfo = info;
    if (DeckManager::_incetance != nullptr) {
        DeckManager::_incetance->dic_DeckInfo_Elemental.emplace_back(
            info, DeckManager::GetDeckElementalType(merged));
    }

    // The dragged unit's old cell is freed last. Its number is 1-based and was checked against the
    // board's size above, so cell 1 is entry 0.
    DeckPosition* emptied = game->_deckPositions[static_cast<size_t>(source - 1)];
    emptied->DeckIndex = 0;
    emptied->haveDeckInfo = nullptr;
    BattleLog::Report(BattleLog::Merge{0, merged, _target->DeckPositionNumber});
    return true;
}

}  // namespace qm
