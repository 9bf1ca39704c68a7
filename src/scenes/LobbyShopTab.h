#pragma once

namespace qm {

class GameObject;

// The shop under its tab object: the free and bought penta box, the free and bought duel key,
// the four gem packs with their prices, and the box-opening window over the lobby.
void BuildLobbyShopTab(GameObject* tabRoot);

}  // namespace qm
