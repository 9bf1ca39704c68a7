#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/IGameServicesClient.h"

namespace qm {

// The game-services client of desktop and headless runs: answers as scripted and records what the
// game asked of it.
class ScriptedGameServices : public IGameServicesClient {
public:
    enum class SignIn { Succeeds, Fails, NeverAnswers };

    struct ProgressReport {
        std::string achievementId;
        double progress = 0.0;
    };
    struct ScoreReport {
        int64_t score = 0;
        std::string leaderboardId;
    };

    // Script.
    SignIn signIn = SignIn::Succeeds;
    std::string activateError;  ///< when set, Activate throws with this text

    // Record.
    bool debugLog = false;
    bool activated = false;
    int authenticateCalls = 0;
    std::vector<ProgressReport> progressReports;
    std::vector<ScoreReport> scoreReports;
    int achievementsShown = 0;
    int leaderboardShown = 0;

    void SetDebugLog(bool on) override;
    void Activate() override;
    void Authenticate(std::function<void(bool)> callback) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> callback) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

private:
    // Answers a report on the next frame: it counts only for a signed-in player.
    void Answer(std::function<void(bool)> callback);

    bool authenticated_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  ///< queued answers outlive no client
};

}  // namespace qm
