#pragma once

#include <utility>
#include <vector>

#include "battle/MyDeckAI.h"
#include "platform/Behaviour.h"

namespace qm {

class DeckInfo;
class GameObject;

// Every number a battle puts on a unit: summon and upgrade prices, kill pay, hit damage, attack
// interval, critical, skill and boss bonuses, skill mana. The owner of a unit decides whose level
// counters and option tables are read. A MyDeckAI argument may be null (no unit).
class DeckManager : public Behaviour {
public:
    static inline DeckManager* _incetance = nullptr;  ///< the battle scene's manager
    static constexpr int START_GOLD = 10;             ///< gold each side starts a battle with
    static inline int m_iDeckMakeCount = 0;           ///< the player's summons this battle
    static inline int m_iGetGoldLevel = 0;            ///< the player's gold-income level
    static inline int m_iElementalLevel[4] = {};      ///< the player's level per element, 0 to 20

    // Each unit on the board with its elemental type number (1-4), in placement order: a battle
    // looks for the units of an element by walking it, so the order must not depend on addresses.
    using ElementalList = std::vector<std::pair<DeckInfo*, int>>;

    GameObject* t_DeckContainer = nullptr;  ///< parent of every unit of both sides
    ElementalList dic_DeckInfo_Elemental;
    ElementalList dic_AIDeckInfo_Elemental;

    // Where every unit of both sides is placed; none outside a battle.
    static GameObject* UnitContainer();
    // Takes a unit out of an element map (it left the board).
    static void ForgetUnit(ElementalList& list, const DeckInfo* unit);

    // A new battle: nothing carries over from the last one, for either side.
    void Awake() override;
    void OnDestroy() override;

    // Gold for a summon after _count summons, and for raising gold income or an element from _level.
    static int GetDeckMakePrice(int _count);
    static int GetGoldUpgradePrice(int _level);
    static int GetElementalUpgradePrice(int _level);
    // Gold one kill pays; with no unit, the base pay the battle screen shows.
    static int GetGoldValue(int _level, const MyDeckAI* _myDeckAI);

    // A deck index is the kind digit then the grade (1-4); defined for the 32 valid indices.
    static int GetDeckGrade(int _deckIndex);
    static int GetDeckType(int _deckIndex);           ///< the kind digit, 1-4 or 6-9
    static int GetDeckElementalType(int _deckIndex);  ///< element + 1
    static bool GetDeckUpgradeCheck(int _beforeDeckIndex);
    static int GetUpgradeDeckIndex(int _beforeDeckIndex);

    // One normal hit: the grade's base, the item bonus on it, then the element level's bonus on both.
    static int GetDeckDamage(const MyDeckAI* _myDeckAI, int _deckIndex);
    static int GetItemDamage(const MyDeckAI* _myDeckAI, int _deckIndex, int _damage);
    static int GetElementalDamage(const MyDeckAI* _myDeckAI, int _damage);
    static float GetDeckATS(int _deckIndex, MyDeckAI::DECK_USER _deckUser);       ///< seconds between attacks
    static float GetDeckCriProb(int _deckIndex, MyDeckAI::DECK_USER _deckUser);   ///< percent
    static int GetDeckCriDamage(int _deckIndex, MyDeckAI::DECK_USER _deckUser);   ///< percent of the hit
    static int GetDeckSkillDamage(int _deckIndex, const MyDeckAI* _myDeckAI);     ///< percent of the hit
    static int GetDeckBossDamage(int _deckIndex, MyDeckAI::DECK_USER _deckUser);  ///< percent of the hit
    static int GetLastMP(int _deckIndex, const MyDeckAI* _myDeckAI);              ///< mana the skill needs

private:
    static bool IsArcher(int deckIndex);
    static int KindDigit(bool archer, const MyDeckAI& unit);
    static float RuneOption(MyDeckAI::DECK_USER owner, int optionIndex);
    static const float* PentaOptions(MyDeckAI::DECK_USER owner, bool archer);
    static int ElementalLevel(const MyDeckAI& unit);
};

}  // namespace qm
