#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"

namespace qm {

// The duel's matched computer opponent: its name and level are drawn anew when a duel scene
// opens and kept until the next one.
class CommonInfo_AI : public Behaviour {
public:
    static constexpr int kTableSize = 59;

    static inline std::string m_MatchingNickName;
    static inline int m_iMatchingLevel = 0;  ///< the opponent's player level, 1 to 99

    // Entry 0 is the prefix of generated names, never drawn whole.
    static const std::array<std::string, kTableSize> GetNickNameTable;

    void Awake() override { InitMatchingUser(); }

    static void InitMatchingUser();
};

}  // namespace qm
