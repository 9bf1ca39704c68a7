#pragma once

namespace qm {

class GameObject;

// The lobby's shared screen furniture: player panel, currencies, toast, event notice, shop and quit
// popups, the tab bar with its (for now empty) tab screens, and the nickname window.
void BuildLobbyCommon(GameObject* uiRoot);

}  // namespace qm
