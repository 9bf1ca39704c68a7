#pragma once

#include "platform/IGameServicesClient.h"
#include "platform/ServiceLocator.h"

namespace qm {

class ScriptedGameServices;

// The game-services client in use.
using GameServices = ServiceLocator<IGameServicesClient, ScriptedGameServices>;

}  // namespace qm
