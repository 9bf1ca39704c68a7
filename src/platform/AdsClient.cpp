/*
 * Instantiates the ads service locator explicitly, with the scripted client's header included.
 */
#include "platform/AdsClient.h"

#include "platform/ScriptedAdsClient.h"
#include "platform/ServiceLocatorImpl.h"

namespace qm {

template class ServiceLocator<IAdsClient, ScriptedAdsClient>;

}  // namespace qm
