#pragma once

namespace qm {

class GameObject;

// The penta screen of the lobby under its tab object: inventory with one entry template per item,
// equip slots, option and set rows, the filter menu and the item popup.
void BuildLobbyPentaTab(GameObject* tabRoot);

}  // namespace qm
