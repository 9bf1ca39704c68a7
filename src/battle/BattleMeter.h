#pragma once

#include <string>

#include "battle/BattleStats.h"
#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The battle's damage meter: it keeps the battle's tallies (BattleStats) from the scene's first frame
// to its end, and its switch shows or hides damage by element and by unit for both sides.
class BattleMeter : public Behaviour {
public:
    static constexpr int kRefreshFrames = 15;  ///< a shown meter is rewritten three times a second
    static constexpr size_t kUnitsShown = 4;

    static inline BattleMeter* _incetance = nullptr;

    GameObject* g_MeterPanel = nullptr;
    Label* lbl_Me = nullptr;
    Label* lbl_AI = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Toggle();
    // Rewrites the shown figures now.
    void Refresh();
    const BattleStats& stats() const { return stats_; }

    // One side's column: its total, each element's share and its top units.
    static std::string SideText(const BattleStats& stats, int side);

private:
    BattleStats stats_;
};

}  // namespace qm
