/*
 * Explicitly instantiates the video network's service locator, with its implementation headers
 * included.
 */
#include "platform/VideoNetwork.h"

#include "platform/ScriptedVideoNetwork.h"
#include "platform/ServiceLocatorImpl.h"

namespace qm {

template class ServiceLocator<IVideoNetwork, ScriptedVideoNetwork>;

}  // namespace qm
