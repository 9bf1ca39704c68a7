#pragma once

#include "platform/IPurchaseClient.h"
#include "platform/ServiceLocator.h"

namespace qm {

class ScriptedPurchaseClient;

// The purchase client in use.
using PurchaseClient = ServiceLocator<IPurchaseClient, ScriptedPurchaseClient>;

}  // namespace qm
