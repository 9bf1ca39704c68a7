#pragma once

namespace qm {

// Registers the scene "Lobby" with the scene manager.
void RegisterLobbyScene();

}  // namespace qm
