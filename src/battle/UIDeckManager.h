#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/MathTypes.h"

namespace qm {

class DeckInfo;
class DeckPosition;
class Label;
class UIDeckInfo;

// The player's board manager: the three summon slots, the unit templates both sides place, the
// income and element labels, placing a summoned unit and merging two twins.
class UIDeckManager : public Behaviour {
public:
    // Every valid deck index: row r holds grade r + 1, the columns the kind digits 1-4 (archers)
    // and 6-9 (wizards). Summons draw from row 0.
    static constexpr int DECK_INDEX[4][8] = {
        {11, 21, 31, 41, 61, 71, 81, 91},
        {12, 22, 32, 42, 62, 72, 82, 92},
        {13, 23, 33, 43, 63, 73, 83, 93},
        {14, 24, 34, 44, 64, 74, 84, 94},
    };

    static inline UIDeckManager* _incetance = nullptr;

    UIDeckInfo* _uiDeckInfo[3] = {};
    std::vector<Template> _deckInfo = std::vector<Template>(100);  ///< unit templates by deck index
    Label* lbl_GetGold = nullptr;                                  ///< what a kill pays
    Label* lbl_GetGoldUpgradePrice = nullptr;
    Label* lbl_Elemental_Lv[4] = {};     ///< by element
    Label* lbl_Elemental_Price[4] = {};  ///< by element

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A new unit on the first empty cell; false when the board is full.
    bool MakeDeck(int _deckIndex);
    // The number of the first empty cell, or 0 when the board is full.
    int GetEmptyDeckPosition();
    // Draws a new grade-1 unit for the slot (0-based) and reprices every slot.
    void SetDeckList(int _deckSlot);
    void InitDeckList();
    // Redraws the kill-pay, gold upgrade and element labels.
    void InitGameInfo();

    // The dragged unit and its twin on the target cell become one unit of the next grade there;
    // false (and nothing changed) when the board cannot make that unit.
    bool MergeDeck(DeckInfo* _dragged, DeckPosition* _target);

    // How the player's units face: 0 degrees in the co-operative mode, turned round in the duel.
    static Quaternion PlayerFacing();

private:
    const Template* TemplateOf(int deckIndex) const;
};

}  // namespace qm
