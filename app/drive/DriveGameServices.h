#pragma once

#include <functional>

#include "platform/ScriptedGameServices.h"

namespace qm::drive {

// The game-services stand-in of a scripted session. A sign-in asked while the script says "never"
// is held, and the script's next answer ("signin ok" or "signin fail") is given to it late.
class DriveGameServices : public ScriptedGameServices {
public:
    void Authenticate(std::function<void(bool)> callback) override;
    // The script changes its answer; a held sign-in gets it now.
    void Script(SignIn answer);

private:
    std::function<void(bool)> held_;
};

}  // namespace qm::drive
