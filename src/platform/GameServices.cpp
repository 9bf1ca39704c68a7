/*
 * Explicitly instantiates the game-services locator with its interface and scripted client.
 */
#include "platform/GameServices.h"

#include "platform/ScriptedGameServices.h"
#include "platform/ServiceLocatorImpl.h"

namespace qm {

template class ServiceLocator<IGameServicesClient, ScriptedGameServices>;

}  // namespace qm
