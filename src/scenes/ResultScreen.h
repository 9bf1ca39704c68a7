#pragma once

namespace qm {

class GameObject;
class Sprite;
class UIGameResult;

// Touch depth of the result screen, which is also its drawing order: over the board and the battle's
// quit question, under the toasts and the scene fade.
constexpr int kResultScreenDepth = 70;

// The battle's result screen on result's own object, hidden until the battle ends: win and loss
// pictures, stage, experience with its gauge and the level-up sign, the duel's rank points and gauge,
// and the button back to the lobby. The screen is placed under uiRoot when it has no parent yet.
// Returns the experience gauge, for the player's panel to fill.
Sprite* BuildResultScreen(GameObject* uiRoot, UIGameResult* result, int depth = kResultScreenDepth);

}  // namespace qm
