/*
 * Instantiates the purchase client's locator where the scripted client's header is included.
 */
#include "platform/PurchaseClient.h"

#include "platform/ScriptedPurchaseClient.h"
#include "platform/ServiceLocatorImpl.h"

namespace qm {

template class ServiceLocator<IPurchaseClient, ScriptedPurchaseClient>;

}  // namespace qm
