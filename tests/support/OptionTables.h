#pragma once

#include <algorithm>
#include <iterator>

#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"

namespace qm::test {

// The battle's rune and penta option tables, the seen marks and the selected rune as at the start
// of a run.
inline void ClearOptionTables() {
    std::fill(std::begin(UIRuneManager::m_fRuneOptionValue), std::end(UIRuneManager::m_fRuneOptionValue),
              0.0f);
    std::fill(std::begin(UIRuneManager::m_fRuneOptionValue_AI),
              std::end(UIRuneManager::m_fRuneOptionValue_AI), 0.0f);
    for (float* penta :
         {UIPentagonManager::m_fPentaOptionValue_ARCHER, UIPentagonManager::m_fPentaOptionValue_WIZARD,
          UIPentagonManager::m_fPentaOptionValue_ARCHER_AI,
          UIPentagonManager::m_fPentaOptionValue_WIZARD_AI}) {
        std::fill(penta, penta + 6, 0.0f);
    }
    std::fill(std::begin(UIPentagonManager::inventory_PentagonIndex),
              std::end(UIPentagonManager::inventory_PentagonIndex), 0);
    UIRuneManager::m_iCurrentSelectRune = 0;
}

}  // namespace qm::test
