#pragma once

namespace qm {

class GameObject;
class UIGameResult;

// The battle's result screen on result's own object, hidden until the battle ends: win and loss
// pictures, stage, experience with the level-up sign, the duel's rank points and gauge, and the
// button back to the lobby. The screen is placed under uiRoot when it has no parent yet.
void BuildResultScreen(GameObject* uiRoot, UIGameResult* result);

}  // namespace qm
