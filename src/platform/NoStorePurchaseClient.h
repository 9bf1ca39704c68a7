#pragma once

#include <vector>

#include "platform/IPurchaseClient.h"

namespace qm {

// The purchase client where no store exists (the window, the page): it answers every start-up that
// purchasing is unavailable, so no pack can ever be paid for, or credited, without a store.
class NoStorePurchaseClient : public IPurchaseClient {
public:
    void Initialize(Listener* listener, const std::vector<ProductDefinition>& catalogue) override;
};

}  // namespace qm
