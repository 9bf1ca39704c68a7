#pragma once

namespace qm {

class GameObject;

// The battle tab's play-mode carousel, the two play buttons and the mode titles, wired into the
// lobby's controller together with the tab bar, the fade and the nickname button. Runs after the
// other lobby builders.
void BuildLobbyPlayModes(GameObject* uiRoot);

}  // namespace qm
