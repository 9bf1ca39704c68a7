/*
 * Holds the one purchase client in use and makes a scripted one on first demand.
 */
#include "platform/PurchaseClient.h"

#include "platform/ScriptedPurchaseClient.h"

namespace qm {

IPurchaseClient& PurchaseClient::Current() {
    if (!current_) Reset();
    return *current_;
}

void PurchaseClient::SetCurrent(std::unique_ptr<IPurchaseClient> client) {
    if (client) current_ = std::move(client);
}

ScriptedPurchaseClient& PurchaseClient::Reset() {
    auto made = std::make_unique<ScriptedPurchaseClient>();
    // Taken before the move empties made; it stays valid until current_ is replaced.
    ScriptedPurchaseClient& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
