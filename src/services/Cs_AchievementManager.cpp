/*
 * Passes feats, scores and battle results on to the game services. The constructor fills the code
 * tables from BuildSettings, and the reporting methods look up a number that counts from 1,
 * dropping one outside the table. A battle's feats make a round trip: ReportBattle asks
 * Achievements, which comes back through AchievementComplete for each feat earned.
 */
#include "services/Cs_AchievementManager.h"

#include "BuildSettings.h"
#include "platform/GameServices.h"
#include "services/Achievements.h"

namespace qm {

Cs_AchievementManager::Cs_AchievementManager() {
    for (size_t i = 0; i < m_szAchievementCode.size(); ++i)
        m_szAchievementCode[i] = BuildSettings::kAchievementIds[i];
    m_szLeaderBoardCode[0] = BuildSettings::kLeaderboardId;
}

void Cs_AchievementManager::AchievementComplete(int _index) {
    const auto& codes = Instance()->m_szAchievementCode;
    // With five codes, 5 reads entry 4, while 0 and 6 return before anything is reported.
    if (_index < 1 || _index > static_cast<int>(codes.size())) return;
    // Whether the report counted is the client's business.
    GameServices::Current().ReportProgress(codes[_index - 1], 100.0, [](bool) {});
}

void Cs_AchievementManager::SaveLeaderBoard(int _index, int64_t saveScore) {
    const auto& codes = Instance()->m_szLeaderBoardCode;
    if (_index < 1 || _index > static_cast<int>(codes.size())) return;
    GameServices::Current().ReportScore(saveScore, codes[_index - 1], [](bool) {});
}

void Cs_AchievementManager::ReportBattle(int mode, int stage, bool won) {
    Achievements::AfterBattle(mode, stage, won);
    GameServices::Current().ReportBattle(mode, stage, won);
}

void Cs_AchievementManager::ShowLeaderBoard() {
    GameServices::Current().ShowLeaderboardUI();
}

}  // namespace qm
