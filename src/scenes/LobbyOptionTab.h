#pragma once

namespace qm {

class GameObject;

// The options window on the lobby's option tab: the music, sound-effect and vibration switches and
// the contact, coupon and achievements buttons.
void BuildLobbyOptionTab(GameObject* tabRoot);

}  // namespace qm
