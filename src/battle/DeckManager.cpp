/*
 * Works out battle prices and unit figures from a deck index, a level or a unit, reading the
 * owner's pentagon options, rune options and element levels afresh on each call, so a raised level
 * counts from the next query. Static counters hold the levels and summon counts, and Awake clears
 * them for both sides. Fractions are cut off at several separate steps, so regrouping a sum can
 * change a result by a point.
 */
#include "battle/DeckManager.h"

#include <algorithm>
#include <iterator>

#include "battle/AIDeckManager.h"
#include "battle/DeckInfo.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"

namespace qm {

namespace {

// Other owner values get neutral figures in the callers. The check matters before PentaOptions,
// which treats whatever is not ME as the computer side.
bool IsOwner(MyDeckAI::DECK_USER owner) {
    return owner == MyDeckAI::ME || owner == MyDeckAI::AI;
}

bool IsElement(MyDeckAI::DECK_ELEMENTAL element) {
    return element >= MyDeckAI::ICE && element <= MyDeckAI::LIGHT;
}

}  // namespace

GameObject* DeckManager::UnitContainer() {
    return _incetance != nullptr ? _incetance->t_DeckContainer : nullptr;
}

// Keeps the order of the remaining entries, which battle searches depend on; a unit that is not
// listed changes nothing.
void DeckManager::ForgetUnit(ElementalList& list, const DeckInfo* unit) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [unit](const auto& entry) { return entry.first == unit; }),
        list.end());
}

void DeckManager::Awake() {
    _incetance = this;
    // These counters are static and outlive the scene's manager, so without the reset a new battle
    // would start with the last one's prices and levels.
    m_iGetGoldLevel = 0;
    m_iDeckMakeCount = 0;
    std::fill(std::begin(m_iElementalLevel), std::end(m_iElementalLevel), 0);
    std::fill(std::begin(AIDeckManager::AI_iElementalLevel), std::end(AIDeckManager::AI_iElementalLevel), 0);
    AIDeckManager::AI_iDeckMakeCount = 0;
    AIDeckManager::AI_iGetGoldLevel = 0;
}

void DeckManager::OnDestroy() {
    // If a newer manager has already registered itself, destroying the old one must not clear its
    // pointer.
    if (_incetance == this) _incetance = nullptr;
}

int DeckManager::GetDeckMakePrice(int _count) {
    // The first summon costs 1, the next 1 + 2 + 1 = 4, then 2 + 4 + 1 = 7.
    return _count + static_cast<int>(_count * 2.15f) + 1;
}

int DeckManager::GetGoldUpgradePrice(int _level) {
    // The fraction is cut before doubling: level 2 gives (2 + 7) * 2 + 8 = 26.
    return (_level + static_cast<int>(_level * 3.85f)) * 2 + 8;
}

int DeckManager::GetElementalUpgradePrice(int _level) {
    // Level 0 costs 11 and level 1 costs 1 + 5 + 11 = 17.
    return _level + static_cast<int>(_level * 5.6f) + 11;
}

int DeckManager::GetGoldValue(int _level, const MyDeckAI* _myDeckAI) {
    int value = 2 * _level + 2;
    // The kind comes from the board record; a unit without one earns only the base pay.
    if (_myDeckAI != nullptr && IsOwner(_myDeckAI->_deckUser) && IsElement(_myDeckAI->_deckElemental) &&
        _myDeckAI->_deckInfo != nullptr) {
        int kind = KindDigit(IsArcher(_myDeckAI->_deckInfo->DeckIndex), *_myDeckAI);
        // Rune options are laid out in tens by kind digit, so kind 3 finds its kill pay bonus at
        // 32.
        value += static_cast<int>(RuneOption(_myDeckAI->_deckUser, 10 * kind + 2));
    }
    return std::max(value, 1);
}

int DeckManager::GetDeckGrade(int _deckIndex) {
    return _deckIndex % 10;
}

int DeckManager::GetDeckType(int _deckIndex) {
    return _deckIndex / 10;
}

int DeckManager::GetDeckElementalType(int _deckIndex) {
    int kind = GetDeckType(_deckIndex);
    // Wizard digits 6 to 9 fold onto the archers' 1 to 4: index 83 has kind 8 and element number
    // 3.
    return kind > 5 ? kind - 5 : kind;
}

bool DeckManager::GetDeckUpgradeCheck(int _beforeDeckIndex) {
    return GetDeckGrade(_beforeDeckIndex) < 4;
}

int DeckManager::GetUpgradeDeckIndex(int _beforeDeckIndex) {
    // Adding 1 raises the grade and keeps the kind, 23 to 24. Check the grade first, because 24
    // would become 25, which is no valid index.
    return _beforeDeckIndex + 1;
}

int DeckManager::GetDeckDamage(const MyDeckAI* _myDeckAI, int _deckIndex) {
    static constexpr int kArcherBase[4] = {6, 16, 34, 71};
    static constexpr int kWizardBase[4] = {10, 25, 55, 115};
    int kind = GetDeckType(_deckIndex);
    int grade = GetDeckGrade(_deckIndex);
    // Rejects kind 5 and grades outside 1 to 4 before the grade is used to index the four-entry
    // tables.
    bool valid = _deckIndex > 0 && kind >= 1 && kind <= 9 && kind != 5 && grade >= 1 && grade <= 4;
    if (!valid) return 0;

    int base = kind < 5 ? kArcherBase[grade - 1] : kWizardBase[grade - 1];
    int item = GetItemDamage(_myDeckAI, _deckIndex, base);
    return base + item + GetElementalDamage(_myDeckAI, base + item);
}

int DeckManager::GetItemDamage(const MyDeckAI* _myDeckAI, int _deckIndex, int _damage) {
    if (_myDeckAI == nullptr || !IsOwner(_myDeckAI->_deckUser)) return 0;
    MyDeckAI::DECK_USER owner = _myDeckAI->_deckUser;
    // Only here the archers run up to 59; every valid index falls on the same side either way.
    bool archer = _deckIndex > 0 && _deckIndex < 60;
    const float* penta = PentaOptions(owner, archer);
    float percent = penta[0];
    if (owner == MyDeckAI::ME) percent += 1.0f;  // the player's own point; the computer side has none

    int kind = KindDigit(archer, *_myDeckAI);
    int twinKind = archer ? kind + 5 : kind - 5;  // the other type of the same element
    float runes = RuneOption(owner, 10 * kind + 3) + RuneOption(owner, 10 * kind + 6) +
                  RuneOption(owner, 10 * twinKind + 6);
    // The rune sum is cut to whole percent while the pentagon part keeps its fraction: 2.5 + 1
    // with runes of 3.7 makes 6.5 percent.
    percent += static_cast<int>(runes);
    return static_cast<int>(percent * 0.01f * _damage);
}

int DeckManager::GetElementalDamage(const MyDeckAI* _myDeckAI, int _damage) {
    if (_myDeckAI == nullptr) return 0;
    int level = ElementalLevel(*_myDeckAI);
    // Level 3 on a hit of 45 adds 3 + (13.5 + 6, cut to 19) = 22. Level 0 adds nothing.
    return level + static_cast<int>(level * 0.1f * _damage + 2 * level);
}

float DeckManager::GetDeckATS(int _deckIndex, MyDeckAI::DECK_USER _deckUser) {
    if (!IsOwner(_deckUser)) return 0.0f;
    bool archer = IsArcher(_deckIndex);
    // The computer side's units are a little slower.
    float base = _deckUser == MyDeckAI::ME ? (archer ? 1.55f : 2.2f) : (archer ? 1.57f : 2.21f);
    // The option is a percentage off the interval: 10 brings a player's archer from 1.55 to 1.395
    // seconds.
    return base + base * (PentaOptions(_deckUser, archer)[1] * -0.01f);
}

float DeckManager::GetDeckCriProb(int _deckIndex, MyDeckAI::DECK_USER _deckUser) {
    if (!IsOwner(_deckUser)) return 5.0f;
    return PentaOptions(_deckUser, IsArcher(_deckIndex))[2] + 5.0f;
}

int DeckManager::GetDeckCriDamage(int _deckIndex, MyDeckAI::DECK_USER _deckUser) {
    if (!IsOwner(_deckUser)) return 50;
    return static_cast<int>(PentaOptions(_deckUser, IsArcher(_deckIndex))[3]) + 50;
}

int DeckManager::GetDeckSkillDamage(int _deckIndex, const MyDeckAI* _myDeckAI) {
    if (_myDeckAI == nullptr || !IsOwner(_myDeckAI->_deckUser)) return 0;
    MyDeckAI::DECK_USER owner = _myDeckAI->_deckUser;
    bool archer = IsArcher(_deckIndex);
    // Each part is cut on its own, so 4.6 and 3.7 give 7, not 8.
    return static_cast<int>(PentaOptions(owner, archer)[4]) +
           static_cast<int>(RuneOption(owner, 10 * KindDigit(archer, *_myDeckAI) + 1));
}

int DeckManager::GetDeckBossDamage(int _deckIndex, MyDeckAI::DECK_USER _deckUser) {
    if (!IsOwner(_deckUser)) return 0;
    return static_cast<int>(PentaOptions(_deckUser, IsArcher(_deckIndex))[5]);
}

int DeckManager::GetLastMP(int _deckIndex, const MyDeckAI* _myDeckAI) {
    if (_myDeckAI == nullptr || !IsOwner(_myDeckAI->_deckUser)) return 0;
    bool archer = IsArcher(_deckIndex);
    int base = archer ? 50 : 60;
    int kind = KindDigit(archer, *_myDeckAI);
    // The rune value is added to the base of 50 or 60, so a positive one makes the skill need more
    // mana and a negative one less.
    return base + static_cast<int>(RuneOption(_myDeckAI->_deckUser, 10 * kind + 4));
}

bool DeckManager::IsArcher(int deckIndex) {
    return deckIndex >= 1 && deckIndex <= 49;
}

int DeckManager::KindDigit(bool archer, const MyDeckAI& unit) {
    // Gives archers 1 to 4 and wizards 6 to 9 for the four elements, matching a deck index's kind
    // digit.
    return unit._deckElemental + (archer ? 1 : 6);
}

// An index outside the table (a unit with an invalid element) reads as no bonus.
float DeckManager::RuneOption(MyDeckAI::DECK_USER owner, int optionIndex) {
    constexpr int kSize = static_cast<int>(std::size(UIRuneManager::m_fRuneOptionValue));
    if (optionIndex < 0 || optionIndex >= kSize) return 0.0f;
    if (owner == MyDeckAI::ME) return UIRuneManager::m_fRuneOptionValue[optionIndex];
    if (owner == MyDeckAI::AI) return UIRuneManager::m_fRuneOptionValue_AI[optionIndex];
    return 0.0f;
}

// The owner must be ME or AI.
const float* DeckManager::PentaOptions(MyDeckAI::DECK_USER owner, bool archer) {
    if (owner == MyDeckAI::ME) {
        return archer ? UIPentagonManager::m_fPentaOptionValue_ARCHER
                      : UIPentagonManager::m_fPentaOptionValue_WIZARD;
    }
    return archer ? UIPentagonManager::m_fPentaOptionValue_ARCHER_AI
                  : UIPentagonManager::m_fPentaOptionValue_WIZARD_AI;
}

int DeckManager::ElementalLevel(const MyDeckAI& unit) {
    // The element indexes a four-entry array below, so an invalid one must stop here; its unit
    // then gets no element bonus.
    if (!IsElement(unit._deckElemental)) return 0;
    if (unit._deckUser == MyDeckAI::ME) return m_iElementalLevel[unit._deckElemental];
    if (unit._deckUser == MyDeckAI::AI) return AIDeckManager::AI_iElementalLevel[unit._deckElemental];
    return 0;
}

}  // namespace qm
