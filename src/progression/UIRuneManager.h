#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The rune screen.
class UIRuneManager : public Behaviour {
public:
    // Rune option values by rune option index (10 x kind digit + option number 1-6), the player's
    // and the computer side's.
    static inline float m_fRuneOptionValue[99] = {};
    static inline float m_fRuneOptionValue_AI[99] = {};

    // Rune levels by rune option index; 0 for every index that names no rune.
    static inline int m_iRuneLevel[100] = {};

    // The stored level of a rune, for loading m_iRuneLevel; 0 for an index that names no rune.
    static int Temp_GetRuneLevel(int n);
};

}  // namespace qm
