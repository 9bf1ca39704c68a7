#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The penta screen.
class UIPentagonManager : public Behaviour {
public:
    // The equipped penta options per unit type, element s - 1 for equip slot s: 0 damage,
    // 1 attack speed, 2 critical chance, 3 critical damage, 4 skill damage, 5 boss damage.
    static inline float m_fPentaOptionValue_ARCHER[6] = {};
    static inline float m_fPentaOptionValue_WIZARD[6] = {};
    static inline float m_fPentaOptionValue_ARCHER_AI[6] = {};
    static inline float m_fPentaOptionValue_WIZARD_AI[6] = {};
};

}  // namespace qm
