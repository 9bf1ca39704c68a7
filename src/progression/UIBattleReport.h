#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class BattleStats;
class Label;

// The result screen's account of the battle, written when it opens: why it ended (which lane, which
// enemy, at which stage), the damage of both sides, the player's top units, and two luck lines that set
// the player's critical hits and summons against what was to be expected.
class UIBattleReport : public Behaviour {
public:
    static constexpr size_t kTopUnits = 2;

    // Where the lines stand: from firstY down, a line's height apart, a line of several rows taking
    // as many; an empty line takes no room, so the account has no gaps.
    float firstY = 0.0f;
    float lineStep = 30.0f;

    Label* lbl_Ending = nullptr;
    Label* lbl_Damage = nullptr;
    Label* lbl_TopUnits = nullptr;
    Label* lbl_Luck = nullptr;         ///< critical hits
    Label* lbl_LuckSummons = nullptr;  ///< summons by kind

    void OnEnable() override;
    void Stack();

    static std::string EndingText(const BattleStats& stats, bool duel);
    static std::string DamageText(const BattleStats& stats);
    static std::string TopUnitsText(const BattleStats& stats);
    static std::string CriticalLuckText(const BattleStats& stats);
    static std::string SummonLuckText(const BattleStats& stats);
};

}  // namespace qm
