#include "drive/DriveGameServices.h"

namespace qm::drive {

void DriveGameServices::Authenticate(std::function<void(bool)> callback) {
    if (signIn == SignIn::NeverAnswers) {
        ++authenticateCalls;
        held_ = std::move(callback);
        return;
    }
    ScriptedGameServices::Authenticate(std::move(callback));
}

void DriveGameServices::Script(SignIn answer) {
    signIn = answer;
    if (answer == SignIn::NeverAnswers || !held_) return;
    auto callback = std::move(held_);
    held_ = nullptr;
    // Answers through the base, which queues the answer for the next frame as a real client does.
    --authenticateCalls;
    ScriptedGameServices::Authenticate(std::move(callback));
}

}  // namespace qm::drive
