#pragma once

#include "platform/IAdsClient.h"
#include "platform/ServiceLocator.h"

namespace qm {

class ScriptedAdsClient;

// The mobile-ads client in use.
using AdsClient = ServiceLocator<IAdsClient, ScriptedAdsClient>;

}  // namespace qm
