/*
 * Reports each video's scripted result through MainThreadQueue instead of playing it.
 */
#include "platform/ScriptedVideoNetwork.h"

#include "platform/MainThreadQueue.h"

namespace qm {

bool ScriptedVideoNetwork::IsReady(const std::string& placement) const {
    return ready && !initializedGameId.empty() && !placement.empty();
}

// Readiness is not checked here; that is left to the caller. The result is taken now, so a later
// change does not affect this video.
void ScriptedVideoNetwork::Show(const std::string& placement,
                                std::function<void(ShowResult)> resultCallback) {
    shownPlacements.push_back(placement);
    if (!resultCallback) return;
    MainThreadQueue::Post(
        [outcome = result, resultCallback = std::move(resultCallback)] { resultCallback(outcome); });
}

}  // namespace qm
