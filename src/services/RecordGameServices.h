#pragma once

#include <memory>

#include "platform/IGameServicesClient.h"

namespace qm {

// The game's own game-services client, for the window and the page: the local player is signed in,
// the achievements and the best battles are kept in the player record, and the game shows them in
// its own window.
class RecordGameServices : public IGameServicesClient {
public:
    void SetDebugLog(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> callback) override;
    bool IsAuthenticated() const override { return authenticated_; }
    // Keeps an achievement, known by its id, as earned once its progress reaches 100.
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> callback) override;
    // The best battles are kept whole by ReportBattle; a bare score names no battle.
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void ReportBattle(int mode, int stage, bool won) override;
    void ReplayKept(const std::string& file) override;

private:
    void Answer(std::function<void(bool)> callback, bool ok);

    bool authenticated_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  ///< queued answers outlive no client
};

}  // namespace qm
