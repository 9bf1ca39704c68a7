#pragma once

#include <algorithm>
#include <iterator>

#include "battle/AIDeckManager.h"
#include "battle/DeckManager.h"
#include "battle/GameManager.h"
#include "support/OptionTables.h"

namespace qm::test {

// The class-wide battle state that the engine's reset does not know about, as the first battle of a
// run finds it: no battle running, no gold, both sides' counters at 0.
inline void ClearBattleCounters() {
    GameManager::m_bGamePlay = false;
    GameManager::GameGold = 0;
    DeckManager::m_iDeckMakeCount = 0;
    DeckManager::m_iGetGoldLevel = 0;
    std::fill(std::begin(DeckManager::m_iElementalLevel), std::end(DeckManager::m_iElementalLevel), 0);
    AIDeckManager::AI_iDeckMakeCount = 0;
    AIDeckManager::AI_iGetGoldLevel = 0;
    AIDeckManager::AI_GameGold = 0;
    std::fill(std::begin(AIDeckManager::AI_iElementalLevel), std::end(AIDeckManager::AI_iElementalLevel), 0);
}

// The counters and the rune and penta option tables.
inline void ClearBattleState() {
    ClearBattleCounters();
    ClearOptionTables();
}

}  // namespace qm::test
