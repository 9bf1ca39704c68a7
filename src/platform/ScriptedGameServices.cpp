/*
 * Answers sign-in and reports from scripted fields and records what was asked. Callbacks run from
 * MainThreadQueue, and the queued sign-in answer sets the state by which later reports are judged.
 */
#include "platform/ScriptedGameServices.h"

#include <stdexcept>

#include "platform/MainThreadQueue.h"

namespace qm {

void ScriptedGameServices::SetDebugLog(bool on) {
    debugLog = on;
}

void ScriptedGameServices::Activate() {
    if (!activateError.empty()) throw std::runtime_error(activateError);
    activated = true;
}

void ScriptedGameServices::Authenticate(std::function<void(bool)> callback) {
    ++authenticateCalls;
    if (signIn == SignIn::NeverAnswers) return;
    // Fixed at the call, so changing signIn afterwards does not alter an answer already queued.
    const bool success = signIn == SignIn::Succeeds;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive, success, callback = std::move(callback)] {
        if (alive.expired()) return;
        // Set before the callback, which can then already rely on IsAuthenticated.
        authenticated_ = success;
        if (callback) callback(success);
    });
}

void ScriptedGameServices::ReportProgress(const std::string& achievementId, double progress,
                                          std::function<void(bool)> callback) {
    progressReports.push_back({achievementId, progress});
    Answer(std::move(callback));
}

void ScriptedGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> callback) {
    scoreReports.push_back({score, leaderboardId});
    Answer(std::move(callback));
}

void ScriptedGameServices::ShowAchievementsUI() {
    ++achievementsShown;
}
void ScriptedGameServices::ShowLeaderboardUI() {
    ++leaderboardShown;
}

// Takes the sign-in state as it is at the report: one made before the first sign-in answer has run
// gets false. The lambda does not hold this, so it needs no alive_ check.
void ScriptedGameServices::Answer(std::function<void(bool)> callback) {
    if (!callback) return;
    MainThreadQueue::Post([success = authenticated_, callback = std::move(callback)] { callback(success); });
}

}  // namespace qm
