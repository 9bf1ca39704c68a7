/*
 * Plays the computer side as a chain of routines: StartAI starts one cycle of _DeckPattenAI, which
 * merges, or buys and upgrades, and calls StartAI again as its last act. MergePossibleCheck only
 * proposes a pair, and SetMerge checks it again after a pause before it touches the board. A
 * cell's DeckIndex and haveDeckInfo change together, with index 0 meaning empty. Each unit placed
 * or removed here is also entered in or dropped from the elemental list, when there is one,
 * because the element choice counts from it.
 */
#include "battle/AIDeckManager.h"

#include <algorithm>

#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "battle/UIDeckManager.h"
#include "effects/ObjectPool.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "services/Utility.h"

namespace qm {

namespace {

constexpr int kMergeChance = 35;
constexpr int kElementalChance = 30;
constexpr int kElementalMinUnits = 3;  ///< units bought before it thinks of element upgrades
// The pending merge pauses at most 2.0 seconds, and the next cycle first decides after at least
// 1.5 + 0.5 = 2.0 seconds. A shorter wait here, or a longer pause in SetMerge, would let a cycle
// choose on a board whose merge is still pending.
constexpr float kMergeWait = 1.5f;
constexpr float kCycleEndWait = 1.5f;

// Null without a DeckManager; callers then skip the bookkeeping and still place or merge units.
DeckManager::ElementalList* ComputerElementals() {
    return DeckManager::_incetance != nullptr ? &DeckManager::_incetance->dic_AIDeckInfo_Elemental : nullptr;
}

}  // namespace

void AIDeckManager::Awake() {
    _incetance = this;
}

void AIDeckManager::Start() {
    AI_GameGold = DeckManager::START_GOLD;
    if (_uiDeckManager == nullptr) _uiDeckManager = UIDeckManager::_incetance;
}

void AIDeckManager::OnDestroy() {
    // Cleared only while it still points here, so a manager that has registered since is not lost.
    if (_incetance == this) _incetance = nullptr;
}

void AIDeckManager::StartAI() {
    // The handle is replaced with each cycle, so StopAI reaches the latest one.
    Cou_AIDeckPatten = StartCoroutine(_DeckPattenAI());
}

void AIDeckManager::StopAI() {
    StopCoroutine(Cou_AIDeckPatten);
}

// Yaw is 0 in a duel and 180 otherwise; a missing EnemyManager counts as no duel.
Quaternion AIDeckManager::ComputerFacing() {
    EnemyManager* enemies = EnemyManager::_incetance;
    bool duel = enemies != nullptr && enemies->_gameMode == EnemyManager::PVP;
    return Math::Euler(0.0f, duel ? 0.0f : 180.0f, 0.0f);
}

// Turns a cell number, counted from 1, into a list index, counted from 0: number 1 is element 0.
// The 0 that GetEmptyDeckPosition returns for a full board therefore gives null, as does a number
// past the end. The element itself may also be null.
DeckPosition* AIDeckManager::Cell(int number) {
    GameManager* game = GameManager::_incetance;
    if (game == nullptr || number < 1 || number > static_cast<int>(game->_AI_DeckPositions.size()))
        return nullptr;
    return game->_AI_DeckPositions[static_cast<size_t>(number - 1)];
}

Routine AIDeckManager::_DeckPattenAI() {
    co_await WaitForSeconds{Random::Range(0.5f, 1.0f)};
    // Both prices stay right until they are used, because the cycle raises neither counter before
    // then. Gold does change on the way, so each purchase compares its price with what is left at
    // that moment.
    int upgradePrice = DeckManager::GetGoldUpgradePrice(AI_iGetGoldLevel);
    int deckPrice = DeckManager::GetDeckMakePrice(AI_iDeckMakeCount);
    DeckInfo* pair = MergePossibleCheck();

    // A merge takes the whole cycle; the merge itself runs on beside the next one.
    if (Utility::bProbability(kMergeChance) && pair != nullptr) {
        StartCoroutine(SetMerge(pair));
        co_await WaitForSeconds{kMergeWait};
        StartAI();
        // Ends this cycle once its successor has started; running on would leave two cycles
        // spending the same gold.
        co_return;
    }

    // It keeps up with the player's summons before it spends on elements.
    if (AI_iDeckMakeCount >= DeckManager::m_iDeckMakeCount) UpgradeElemental();

    if (AI_GameGold >= deckPrice) {
        int cell = GetEmptyDeckPosition();
        if (cell >= 1 && Buy(cell, deckPrice)) {
            // The first cycle of a battle opens with two units.
            if (AI_iDeckMakeCount == 1) {
                co_await WaitForSeconds{Random::Range(0.5f, 1.1f)};
                // The first purchase filled a cell and raised the count, so both the cell and the
                // price are looked up afresh.
                Buy(GetEmptyDeckPosition(), DeckManager::GetDeckMakePrice(AI_iDeckMakeCount));
            }
            co_await WaitForSeconds{Random::Range(0.7f, 2.5f)};
        }
    }

    if (AI_GameGold >= upgradePrice) {
        AI_GameGold -= upgradePrice;
        ++AI_iGetGoldLevel;
        BattleLog::Report(BattleLog::Upgrade{1, false, 0, AI_iGetGoldLevel, upgradePrice});
        co_await WaitForSeconds{Random::Range(0.7f, 2.5f)};
    }

    co_await WaitForSeconds{kCycleEndWait};
    StartAI();
}

// Places first and pays afterwards. The cell can be read for the report without a check, since
// MakeDeck succeeds only on an existing cell and has just set its index.
bool AIDeckManager::Buy(int cell, int price) {
    if (!MakeDeck(cell)) return false;
    AI_GameGold -= price;
    ++AI_iDeckMakeCount;
    BattleLog::Report(BattleLog::Summon{1, Cell(cell)->DeckIndex, cell, price});
    return true;
}

void AIDeckManager::UpgradeElemental() {
    if (AI_iDeckMakeCount < kElementalMinUnits || !Utility::bProbability(kElementalChance)) return;
    int elementalType = GetRandElementalIndex();
    if (elementalType < 1) return;
    // Types run from 1 to 4 and the levels from 0 to 3, so type 3 uses entry 2. The price is taken
    // at the old level, before the reference raises it.
    int& level = AI_iElementalLevel[elementalType - 1];
    int price = DeckManager::GetElementalUpgradePrice(level);
    if (AI_GameGold < price) return;
    AI_GameGold -= price;
    ++level;
    if (DeckManager::ElementalList* units = ComputerElementals()) {
        for (const auto& [unit, type] : *units) {
            if (type != elementalType || unit->_myDeckAI == nullptr) continue;
            if (GameObject* effect = unit->_myDeckAI->g_ElementalUpgradeEffect) effect->ShowAgain();
        }
    }
    BattleLog::Report(BattleLog::Upgrade{1, true, elementalType - 1, level, price});
}

// Searches from the last cell backwards, while SetMerge looks for the twin from the first cell on.
// If cells 2 and 7 hold the same mergeable index, the unit on 7 is returned and the merged unit
// appears on 2.
DeckInfo* AIDeckManager::MergePossibleCheck() {
    GameManager* game = GameManager::_incetance;
    if (!bMergeType || game == nullptr) return nullptr;
    const auto& cells = game->_AI_DeckPositions;
    for (auto d = cells.rbegin(); d != cells.rend(); ++d) {
        DeckInfo* unit = *d != nullptr ? (*d)->haveDeckInfo : nullptr;
        if (unit == nullptr || !DeckManager::GetDeckUpgradeCheck((*d)->DeckIndex)) continue;
        for (DeckPosition* e : cells) {
            if (e != nullptr && e->haveDeckInfo != nullptr && e->haveDeckInfo != unit &&
                e->DeckIndex == (*d)->DeckIndex) {
                return unit;
            }
        }
    }
    return nullptr;
}

Routine AIDeckManager::SetMerge(DeckInfo* _deckInfo) {
    co_await WaitForSeconds{Random::Range(0.5f, 2.0f)};
    GameManager* game = GameManager::_incetance;
    DeckPosition* source = _deckInfo != nullptr ? Cell(_deckInfo->DeckPosition) : nullptr;
    // The unit must still stand on its cell: otherwise the pair has broken up in the meantime.
    if (game == nullptr || _uiDeckManager == nullptr || source == nullptr ||
        source->haveDeckInfo != _deckInfo)
        co_return;
    // Read from the unit, whereas the twin below is matched by its cell's index, so a cell and its
    // unit must carry the same index.
    int deckIndex = _deckInfo->DeckIndex;
    if (!DeckManager::GetDeckUpgradeCheck(deckIndex)) co_return;
    int merged = DeckManager::GetUpgradeDeckIndex(deckIndex);
    if (merged < 0 || merged >= static_cast<int>(_uiDeckManager->_deckInfo.size())) co_return;
    const Template& unitTemplate = _uiDeckManager->_deckInfo[static_cast<size_t>(merged)];
    if (!unitTemplate) co_return;

    for (DeckPosition* target : game->_AI_DeckPositions) {
        DeckInfo* twin = target != nullptr ? target->haveDeckInfo : nullptr;
        if (twin == nullptr || twin == _deckInfo || target->DeckIndex != deckIndex) continue;

        // The new unit is made before the twins are touched, so a failure here leaves the board as
        // it was.
        GameObject* unit = GameObject::Instantiate(unitTemplate, DeckManager::UnitContainer(),
                                                   target->transform().position(), ComputerFacing());
        auto* info = unit != nullptr ? unit->GetComponent<DeckInfo>() : nullptr;
        if (info == nullptr) {
            GameObject::Destroy(unit);
            co_return;
        }
        // The twins' mana goes with them.
        _deckInfo->gameObject->SetActive(false);
        twin->gameObject->SetActive(false);
        DeckManager::ElementalList* units = ComputerElementals();
        if (units != nullptr) {
            // Both twins must leave the list, or GetRandElementalIndex would go on counting them
            // beside the merged unit.
            DeckManager::ForgetUnit(*units, _deckInfo);
            DeckManager::ForgetUnit(*units, twin);
        }
        target->DeckIndex = merged;
        if (units != nullptr) units->emplace_back(info, DeckManager::GetDeckElementalType(merged));
        if (ObjectPool* effect = GameManager::MergeEffectPool(DeckManager::GetDeckGrade(merged)))
            effect->ObjectMake(unit->transform.position(), false);
        if (info->_myDeckAI != nullptr) {
            if (info->_myDeckAI->_animPlayer != nullptr) info->_myDeckAI->_animPlayer->Play("Merge");
            info->_myDeckAI->_deckUser = MyDeckAI::AI;
        }
        info->DeckPosition = target->DeckPositionNumber;
        target->haveDeckInfo = info;
        // Frees the source cell, which GetEmptyDeckPosition can now offer again.
        source->DeckIndex = 0;
        source->haveDeckInfo = nullptr;
        BattleLog::Report(BattleLog::Merge{1, merged, target->DeckPositionNumber});
        // One twin is enough: a third equal unit stays where it is.
        co_return;
    }
}

bool AIDeckManager::MakeDeck(int _makeDeckPos) {
    DeckPosition* cell = Cell(_makeDeckPos);
    if (cell == nullptr || cell->DeckIndex != 0 || _uiDeckManager == nullptr) return false;
    int deckIndex = UIDeckManager::DECK_INDEX[0][Random::Range(0, 8)];
    const Template& unitTemplate = _uiDeckManager->_deckInfo[static_cast<size_t>(deckIndex)];
    // All checks come before the cell is written, so a false result leaves it empty.
    if (!unitTemplate) return false;
    GameObject* unit = GameObject::Instantiate(unitTemplate, DeckManager::UnitContainer(),
                                               cell->transform().position(), ComputerFacing());
    auto* info = unit != nullptr ? unit->GetComponent<DeckInfo>() : nullptr;
    if (info == nullptr) {
        GameObject::Destroy(unit);
        return false;
    }
    // Set before the unit's first frame, so that it starts by the computer side's rules.
    if (info->_myDeckAI != nullptr) info->_myDeckAI->_deckUser = MyDeckAI::AI;
    cell->DeckIndex = deckIndex;
    info->DeckPosition = _makeDeckPos;
    cell->haveDeckInfo = info;
    if (DeckManager::ElementalList* units = ComputerElementals())
        units->emplace_back(info, DeckManager::GetDeckElementalType(deckIndex));
    return true;
}

int AIDeckManager::GetEmptyDeckPosition() {
    GameManager* game = GameManager::_incetance;
    if (game == nullptr) return 0;
    for (size_t i = 0; i < game->_AI_DeckPositions.size(); ++i) {
        DeckPosition* cell = game->_AI_DeckPositions[i];
        if (cell != nullptr && cell->DeckIndex == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Draws elements at random instead of taking the strongest, so it can return 0 although one
// qualifies. With three units of type 2 and no others, six even draws of one in four find it about
// 82 times in 100.
int AIDeckManager::GetRandElementalIndex() {
    int units[5] = {};  // by elemental type number, 1-4
    if (DeckManager::ElementalList* list = ComputerElementals()) {
        for (const auto& entry : *list) {
            if (entry.second >= 1 && entry.second <= 4) ++units[entry.second];
        }
    }
    // Two tries for an element it has built up, then a few for one it has at least started.
    for (int draw = 0; draw < 2; ++draw) {
        // The upper end is exclusive: this draws 1 to 4, which fits the five counters.
        int type = Random::Range(1, 5);
        if (units[type] >= 3) return type;
    }
    for (int draw = 0; draw < 4; ++draw) {
        int type = Random::Range(1, 5);
        if (units[type] >= 2) return type;
    }
    return 0;
}

}  // namespace qm
