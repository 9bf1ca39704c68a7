#pragma once

#include <string>

namespace qm {

// The game's five achievements: what each is called, what earns it, and whether the player has
// earned it (kept in the record by the game's own game-services client). Earn reports a feat where
// it happens, through the game-services door.
class Achievements {
public:
    static constexpr int kCount = 5;
    enum Feat {
        TEAM_STAGE_10 = 1,   ///< stage 10 reached in a co-operative battle
        DUEL_WON = 2,        ///< a duel won
        LEVEL_10 = 3,        ///< player level 10
        LEGENDARY_FIND = 4,  ///< a tier 4 penta item from a box
        TEAM_STAGE_25 = 5,   ///< stage 25 reached in a co-operative battle
    };

    static std::string Name(int feat);
    static std::string HowEarned(int feat);
    static bool Earned(int feat);
    static std::string Key(int feat);  ///< "ACHIEVEMENT_01" ...

    // Tells the game-services client that the feat was done (each report after the first is the
    // client's to ignore).
    static void Earn(Feat feat);
    // The feats a battle's end earns.
    static void AfterBattle(int mode, int stage, bool won);
};

}  // namespace qm
