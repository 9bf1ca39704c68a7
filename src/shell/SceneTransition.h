#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class Animator;

// A panel transition for scene controls: the panels' and the style's animation states.
class SceneTransition : public Behaviour {
public:
    std::string panelFadeIn = "Panel Open";
    std::string panelFadeOut = "Panel Close";
    std::string styleExpand = "Expand";

    Animator* currentPanelAnimator = nullptr;
    Animator* nextPanelAnimator = nullptr;
    Animator* styleAnimator = nullptr;

    // Shows the current panel.
    void PlayTransition();
};

}  // namespace qm
