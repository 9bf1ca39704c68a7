#pragma once

#include <memory>

#include "platform/IPurchaseClient.h"

namespace qm {

class ScriptedPurchaseClient;

// The purchase client in use: a scripted stand-in unless a front-end sets a real one.
class PurchaseClient {
public:
    static IPurchaseClient& Current();
    static void SetCurrent(std::unique_ptr<IPurchaseClient> client);
    // Back to a fresh stand-in, which is returned for scripting.
    static ScriptedPurchaseClient& Reset();

private:
    static inline std::unique_ptr<IPurchaseClient> current_;
};

}  // namespace qm
