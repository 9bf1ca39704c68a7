#pragma once

#include "platform/IVideoNetwork.h"
#include "platform/ServiceLocator.h"

namespace qm {

class ScriptedVideoNetwork;

// The second video network in use.
using VideoNetwork = ServiceLocator<IVideoNetwork, ScriptedVideoNetwork>;

}  // namespace qm
