#pragma once

#include "platform/Behaviour.h"

namespace qm {

// The level reward track.
class UILevelReward : public Behaviour {
public:
    // 1 once step n (1-12) of the basic or special track has been claimed; entry 0 has no key.
    static inline int m_iLevelRewardBasic[13] = {};
    static inline int m_iLevelRewardSpecial[13] = {};

    // The stored claim mark of a step, for loading the arrays; 0 for a step without a key.
    static int Temp_GetReward_BASIC(int n);
    static int Temp_GetReward_SPECIAL(int n);
};

}  // namespace qm
