#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;

// A horizontal list of equal panels that snaps to one of them: a swipe past a third of a panel's
// width moves to the neighbour. The object takes the touches; `content` holds the panels side by
// side and moves.
class SnapScrollList : public Behaviour {
public:
    GameObject* content = nullptr;
    float panelWidth = 720.0f;
    int panelCount = 2;
    // Told of a change of panel while currentPanel() is still the panel being left.
    std::function<void()> onPanelChange;

    int currentPanel() const { return current_; }
    // Snaps to the panel; nothing when it is the current one or there is no such panel.
    void MoveTo(int panel);

    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override;

private:
    int current_ = 0;
    float dragged_ = 0.0f;
};

}  // namespace qm
