#include "platform/NoStorePurchaseClient.h"

#include "platform/MainThreadQueue.h"

namespace qm {

void NoStorePurchaseClient::Initialize(Listener* listener,
                                       const std::vector<ProductDefinition>& /*catalogue*/) {
    if (listener == nullptr) return;
    // On a later frame, as a store's answer would come. The listener is the game-wide PluginMng,
    // which outlives the queue's next run.
    MainThreadQueue::Post(
        [listener] { listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable); });
}

}  // namespace qm
