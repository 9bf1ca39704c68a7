#pragma once

#include "platform/MathTypes.h"

namespace qm {

class GameObject;
class UIDeckManager;

// The player's part of the battle screen under uiRoot (or at the scene's root): the board manager
// with every unit template, the three summon slots, the gold income and element upgrade buttons
// and their labels. The battle's managers are looked up when the board starts, not here.
UIDeckManager* BuildBattleBoard(GameObject* uiRoot);

// Where the gold income button stands and how big it is, for the effect replayed over it.
Vector2 BattleBoardGoldButtonPosition();
Vector2 BattleBoardGoldButtonSize();

}  // namespace qm
