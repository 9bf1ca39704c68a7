#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Singleton.h"

namespace qm {

// The game's door to the game-services achievements and leaderboard. One for the whole run.
class Cs_AchievementManager : public Singleton<Cs_AchievementManager> {
public:
    static constexpr const char* kClassName = "AchievementManager";

    std::array<std::string, 5> m_szAchievementCode;  ///< achievement n is entry n - 1
    std::array<std::string, 1> m_szLeaderBoardCode;  ///< leaderboard 1 is entry 0

    Cs_AchievementManager();

    // Reports achievement _index (1-5) as complete; other numbers do nothing.
    static void AchievementComplete(int _index);
    // Posts saveScore to leaderboard _index (1); other numbers do nothing.
    static void SaveLeaderBoard(int _index, int64_t saveScore);
    static void ShowLeaderBoard();
    // A battle ended (mode 0 co-operative, 1 duel): its feats and its place among the best battles.
    static void ReportBattle(int mode, int stage, bool won);
};

}  // namespace qm
