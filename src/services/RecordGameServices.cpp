/*
 * Serves the game-services calls from the player record: earned achievements become PlayerPrefs
 * flags, battles and replay names go to BestBattles, and both windows open UIAchievements. Callers
 * that pass a callback get their result through Answer, which posts it to MainThreadQueue instead
 * of calling it on the spot.
 */
#include "services/RecordGameServices.h"

#include <utility>

#include "platform/MainThreadQueue.h"
#include "platform/PlayerPrefs.h"
#include "services/Achievements.h"
#include "services/BestBattles.h"
#include "services/Cs_AchievementManager.h"
#include "shell/UIAchievements.h"

namespace qm {

void RecordGameServices::Answer(std::function<void(bool)> callback, bool ok) {
    // A queued answer holds only a weak reference, so once the client and its alive_ are gone the
    // callback is dropped.
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([alive, ok, callback = std::move(callback)] {
        if (!alive.expired() && callback) callback(ok);
    });
}

void RecordGameServices::Authenticate(std::function<void(bool)> callback) {
    authenticated_ = true;
    Answer(std::move(callback), true);
}

void RecordGameServices::ReportProgress(const std::string& achievementId, double progress,
                                        std::function<void(bool)> callback) {
    const auto& codes = Cs_AchievementManager::Instance()->m_szAchievementCode;
    bool known = false;
    // Feats count from 1 and codes from 0: feat 1 is codes[0].
    for (int feat = 1; feat <= static_cast<int>(codes.size()); ++feat) {
        if (codes[static_cast<size_t>(feat - 1)] != achievementId) continue;
        known = true;
        // Progress under 100 stores nothing, yet a known id still answers true.
        if (progress >= 100.0 && !Achievements::Earned(feat)) PlayerPrefs::SetInt(Achievements::Key(feat), 1);
    }
    Answer(std::move(callback), known);
}

void RecordGameServices::ReportScore(int64_t, const std::string&, std::function<void(bool)> callback) {
    Answer(std::move(callback), false);
}

void RecordGameServices::ShowAchievementsUI() {
    UIAchievements::Open();
}

void RecordGameServices::ShowLeaderboardUI() {
    UIAchievements::Open();
}

void RecordGameServices::ReportBattle(int mode, int stage, bool won) {
    BestBattles::Add(mode == BestBattles::PVP ? BestBattles::PVP : BestBattles::TEAM, stage, won);
}

void RecordGameServices::ReplayKept(const std::string& file) {
    BestBattles::NameReplay(file);
}

}  // namespace qm
