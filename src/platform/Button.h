#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

// A click target. Its touch area is the object's collider: a button whose collider is switched
// off is not enabled and ignores clicks.
class Button : public Behaviour {
public:
    std::vector<std::function<void()>> onClick;

    // Enabled, shown and touchable (without a collider: enabled and shown).
    bool isEnabled() const;
    // Switches the touch area (or, without one, the button) on or off.
    void SetIsEnabled(bool value);

    void OnClick() override;
};

}  // namespace qm
