#pragma once

namespace qm {

class FadeManager;
class GameObject;

// The scene's fade-and-load: a hidden full-screen fade with its loading bar, and the manager that
// shows it on a change of scene.
FadeManager* BuildFadeManager(GameObject* uiRoot);

}  // namespace qm
