#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/MathTypes.h"

namespace qm {

class Label;

// The scene's currency labels and the one way each currency changes; also the rank scale.
class CommonInfo : public Behaviour {
public:
    static inline CommonInfo* _incetance = nullptr;

    // Rank point thresholds: rank r ends where entry r - 1 begins.
    static constexpr int RankExpTable[17] = {50,   150,  280,  430,  600,  800,  1020, 1250, 1510,
                                             1800, 2100, 2420, 2775, 3150, 3550, 3950, 4400};
    // Gems of rank reward a, claimable from RankExpTable entry a.
    static constexpr int RankRewardTable[17] = {30,  40,  60,  70,  80,  100, 110, 120, 140,
                                                150, 160, 180, 190, 200, 220, 230, 240};
    static constexpr int kTopRank = 18;  ///< every point count from the last threshold on

    Label* lbl_myGold = nullptr;  ///< only the battle scenes have one
    Label* lbl_myPearl = nullptr;
    Label* lbl_myRuneStone = nullptr;
    std::vector<Template> _rankIcon;  ///< entry r - 1 makes the icon of rank r
    GameObject* t_RankIconParent = nullptr;

    static inline const Vector3 kRankIconPosition{46.1f, -49.8f, 0.0f};

    // In a battle scene the gold starts at the start amount; the scene's rank icon is made.
    void Awake() override;
    void OnDestroy() override;

    // Adds _gold (negative to spend) to the battle gold, unbounded, and replays the label.
    void SetGold(int _gold);
    // Hides and shows the gold label: the flash of a refused purchase.
    void FlashGold();
    // A purchase refused for its price: the flash, and a sound of its own.
    void RefuseGold();
    // Adds gems or rune stones (negative to spend; callers test the amount first) and redraws the
    // label; 0 only redraws.
    void SetJewel(int _jewel);
    void SetRuneStone(int _stone);
    // Draws both totals as the record holds them, writing nothing.
    void ShowCurrencies();

    static int MY_RANK_EXP();
    static void MY_RANK_EXP(int value);

    // The rank, 1 to 18, of a number of rank points.
    static int GetRankLevel(int _myExp);
    // Adds _exp (negative to take away) to the rank points, never below 0; the new total.
    static int GetRakExp(int _exp);
    // How full a gauge running from `from` to `to` points stands at `points`; full when there is
    // no threshold left to run to (to at or below from), as at the top of the scale.
    static float RankGaugeFill(int points, int from, int to);
    // The icon of rank _rank under _Parent at a local position, scale and drawing depth; null for
    // a rank without an icon.
    GameObject* MakeRankIcon(int _rank, GameObject* _Parent, Vector3 _makePos, Vector3 _makeScale,
                             int _depth);

    // Entry index of RankExpTable, or 0 outside it: before the first threshold, and past the last, where the
    // scale has no next one.
    static int RankThreshold(int index);
};

}  // namespace qm
