#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "battle/BattleLog.h"

namespace qm {

// What the battle screen tells of a battle beside its rules, tallied from the battle's own events:
// damage by unit, by unit kind and grade and by element for both sides, each unit's kills, the
// player's critical hits and summons against what was to be expected, and the enemy that ended it.
// It only listens: it draws nothing from the game's random generator and changes nothing.
class BattleStats : public BattleLog {
public:
    static constexpr int kSides = 2;     ///< 0 the player, 1 the computer side
    static constexpr int kElements = 4;  ///< ice, poison, fire, light
    static constexpr int kKinds = 8;     ///< the summonable kinds: four archers, four wizards

    struct Unit {
        uint64_t id = 0;  ///< the unit's object id
        int side = 0;
        int deck = 0;  ///< its deck index at its last hit
        long long damage = 0;
        int hits = 0;
        int kills = 0;
    };
    struct Side {
        long long damage = 0;
        std::array<long long, kElements> byElement{};
        std::map<int, long long> byDeck;  ///< deck index to damage, in index order
        int kills = 0;
        int summons = 0;
        std::array<int, kKinds> summonsByKind{};
        int normalHits = 0;  ///< the hits that could be critical
        int criticals = 0;
        double expectedCriticals = 0.0;
    };
    struct Ending {
        bool ended = false;
        int lane = 0;  ///< 0 the player's lane, 1 the computer side's
        int enemy = 0;
        int slot = 0;   ///< the enemy's template slot: what kind of enemy it was
        int stage = 0;  ///< the stage (co-operative) or wave level (duel) it came with
        int code = 0;   ///< the result code
    };

    const Side& side(int s) const { return sides_[s == 1 ? 1 : 0]; }
    const Ending& ending() const { return ending_; }
    // The unit's tally; an empty one for a unit that has not hit yet.
    Unit unit(uint64_t id) const;
    // The side's units, most damage first (equal damage: the earlier unit first).
    std::vector<Unit> TopUnits(int s, size_t count) const;

    // 0 to 3 by the deck index's kind digit (1-4 archers, 6-9 wizards); -1 for no unit.
    static int ElementOf(int deck);
    // 0 to 7 in the order of the summon table's first row; -1 for no unit.
    static int KindOf(int deck);
    // Whether the enemy's template slot is a boss's.
    static bool IsBossSlot(int slot);

    void OnSpawn(const Spawn& e) override;
    void OnSummon(const Summon& e) override;
    void OnHit(const Hit& e) override;
    void OnKill(const Kill& e) override;
    void OnLeak(const Leak& e) override;

private:
    struct Enemy {
        int slot = 0, stage = 0;
        uint64_t lastHitBy = 0;
    };

    std::array<Side, kSides> sides_{};
    std::map<uint64_t, Unit> units_;  ///< by object id, which a battle never reuses
    std::vector<uint64_t> unitOrder_;
    std::map<int, Enemy> enemies_;
    Ending ending_;
};

}  // namespace qm
