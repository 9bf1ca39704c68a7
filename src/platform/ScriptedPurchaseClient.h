#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/IPurchaseClient.h"

namespace qm {

// The purchase client of desktop and headless runs: initialises or not, and completes or fails
// every purchase as scripted. It is its own controller and extensions.
class ScriptedPurchaseClient : public IPurchaseClient,
                               public IPurchaseClient::Controller,
                               public IPurchaseClient::Extensions {
public:
    enum class Init { Succeeds, Fails, NeverAnswers };

    // Script.
    Init init = Init::Succeeds;
    InitializationFailureReason initFailureReason = InitializationFailureReason::PurchasingUnavailable;
    bool purchaseSucceeds = true;
    PurchaseFailureReason purchaseFailureReason = PurchaseFailureReason::UserCancelled;
    std::string purchaseError;  ///< when set, InitiatePurchase throws with this text
    std::string orderId;        ///< when set, every purchase is reported under this order id

    // Record. products is the registered catalogue; a test may mark one unavailable.
    int initializeCalls = 0;
    std::vector<Product> products;
    std::vector<std::string> purchaseRequests;    ///< product ids, in order
    std::vector<std::string> completedPurchases;  ///< answered Complete, so consumed
    std::vector<std::string> pendingPurchases;    ///< answered Pending

    void Initialize(Listener* listener, const std::vector<ProductDefinition>& catalogue) override;
    const Product* WithID(const std::string& id) const override;
    void InitiatePurchase(const Product& product) override;
    // The store reports a purchase of productId, as after a purchase made elsewhere; without an
    // order id it gets a new one.
    void ReportPurchase(const std::string& productId, const std::string& transactionId = "");
    // The store reports its last successful purchase once more, as a restore or a retried callback
    // does; false when it has reported none.
    bool ReportLastPurchaseAgain();

private:
    void Deliver(Product product, bool success);
    std::string NextOrderId() const;

    std::optional<Product> lastPurchase_;

    Listener* listener_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  ///< queued answers outlive no client
};

}  // namespace qm
