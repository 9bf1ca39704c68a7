#pragma once

#include <string>

namespace qm {

// The duel's matched computer opponent, drawn when a duel scene opens.
class CommonInfo_AI {
public:
    static inline std::string m_MatchingNickName;
    static inline int m_iMatchingLevel = 0;  ///< the opponent's player level, 1 to 99
};

}  // namespace qm
