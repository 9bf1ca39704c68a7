#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace qm {

class GameObject;
class Sprite;

// Every scene's way out: fades the screen, loads the next scene behind the fade and fills the
// loading bar, letting the new scene in only once the bar is full.
class FadeManager : public Behaviour {
public:
    static constexpr float kFadeSeconds = 1.1f;  ///< the fade plays this long before the load begins

    GameObject* g_Fade = nullptr;      ///< full-screen; hidden until a change of scene begins
    Sprite* sprite_loading = nullptr;  ///< the loading bar

    // Normal speed, the fade shown, and the change to the named scene under way.
    void ShowFade(const std::string& _sceneName);
    Routine LoadScene(std::string _sceneName);
};

}  // namespace qm
