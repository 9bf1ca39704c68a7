#pragma once

#include <memory>

#include "platform/IAdsClient.h"

namespace qm {

class ScriptedAdsClient;

// The mobile-ads client in use: a scripted stand-in unless a front-end sets a real one.
class AdsClient {
public:
    static IAdsClient& Current();
    static void SetCurrent(std::unique_ptr<IAdsClient> client);
    // Back to a fresh stand-in, which is returned for scripting.
    static ScriptedAdsClient& Reset();

private:
    static inline std::unique_ptr<IAdsClient> current_;
};

}  // namespace qm
