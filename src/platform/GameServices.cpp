/*
 * Holds the one client that callers share, making a scripted one on first use.
 */
#include "platform/GameServices.h"

#include "platform/ScriptedGameServices.h"

namespace qm {

IGameServicesClient& GameServices::Current() {
    if (!current_) Reset();
    return *current_;
}

void GameServices::SetCurrent(std::unique_ptr<IGameServicesClient> client) {
    // Null is ignored: the client in use stays.
    if (client) current_ = std::move(client);
}

ScriptedGameServices& GameServices::Reset() {
    auto made = std::make_unique<ScriptedGameServices>();
    ScriptedGameServices& scripted = *made;
    // Frees the previous client, ending references to it.
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
