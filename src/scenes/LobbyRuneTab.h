#pragma once

namespace qm {

class GameObject;

// The rune screen of the lobby under its tab object: the archer and wizard rune panels, the
// upgrade popup and the reset popup.
void BuildLobbyRuneTab(GameObject* tabRoot);

}  // namespace qm
