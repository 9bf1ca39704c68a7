#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qm {

// The game-services client: sign-in of the local player, achievements and the leaderboard. Every
// answer arrives on a later frame, on the main loop.
class IGameServicesClient {
public:
    virtual ~IGameServicesClient() = default;

    virtual void SetDebugLog(bool on) = 0;
    // Makes this the active game-services client. A real client may throw here.
    virtual void Activate() = 0;
    // Signs the local player in; the callback gets whether it worked, or never runs when the client
    // does not answer.
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // progress in percent; 100 completes the achievement.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> callback) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // A battle ended, for a leaderboard of the player's best battles (mode 0 co-operative, 1 duel),
    // and later the file its replay was kept in. A client without such a board ignores both.
    virtual void ReportBattle(int /*mode*/, int /*stage*/, bool /*won*/) {}
    virtual void ReplayKept(const std::string& /*file*/) {}
};

}  // namespace qm
