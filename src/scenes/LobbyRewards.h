#pragma once

namespace qm {

class GameObject;

// The lobby's reward screens under its UI root: the reward popup, the level reward window with
// its open button on the battle tab, and the two play-reward panels with their LobbyEvent.
void BuildLobbyRewards(GameObject* uiRoot);

}  // namespace qm
