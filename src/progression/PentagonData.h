#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

// The penta items' storage in the player record.
class PentagonData : public Behaviour {
public:
    // Inventory position n (1-60) and equip slot n (1-6) as stored; entry 0 has no key.
    static inline std::string m_Pentagon_InvenData[61];
    static inline std::string m_Pentagon_EquipData[7];

    // The stored text of a position or slot, for loading the arrays; empty for one without a key.
    static std::string Temp_GetPentagonData(int n);
    static std::string Temp_GetPentagonEquipData(int n);
};

}  // namespace qm
