#pragma once

#include <memory>

#include "platform/IGameServicesClient.h"

namespace qm {

class ScriptedGameServices;

// The game-services client in use: a scripted stand-in unless a front-end sets a real one.
class GameServices {
public:
    static IGameServicesClient& Current();
    static void SetCurrent(std::unique_ptr<IGameServicesClient> client);
    // Back to a fresh stand-in, which is returned for scripting.
    static ScriptedGameServices& Reset();

private:
    static inline std::unique_ptr<IGameServicesClient> current_;
};

}  // namespace qm
