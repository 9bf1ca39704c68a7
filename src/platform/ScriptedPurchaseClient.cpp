/*
 * Stands in for a store: Initialize builds the catalogue and later hands the listener this object
 * as both controller and extensions. New purchases, outside reports and repeats all meet in
 * Deliver, which queues the listener's call and files the product id by its answer. Queued calls
 * do nothing once the client or its listener is gone.
 */
#include "platform/ScriptedPurchaseClient.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "platform/MainThreadQueue.h"

namespace qm {

void ScriptedPurchaseClient::Initialize(Listener* listener, const std::vector<ProductDefinition>& catalogue) {
    ++initializeCalls;
    listener_ = listener;
    products.clear();
    for (const ProductDefinition& definition : catalogue) products.push_back({definition, true, {}});
    if (init == Init::NeverAnswers || listener == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // The scripted outcome is fixed here, while listener_ is read when the answer runs, so a
    // second Initialize redirects an answer still queued.
    const bool success = init == Init::Succeeds;
    const InitializationFailureReason reason = initFailureReason;
    MainThreadQueue::Post([this, alive, success, reason] {
        if (alive.expired() || listener_ == nullptr) return;
        if (success) {
            listener_->OnInitialized(this, this);
        } else {
            listener_->OnInitializeFailed(reason);
        }
    });
}

// The pointer leads into products, so it must not be kept across another Initialize, which clears
// that list.
const IPurchaseClient::Product* ScriptedPurchaseClient::WithID(const std::string& id) const {
    for (const Product& product : products) {
        if (product.definition.id == id) return &product;
    }
    return nullptr;
}

void ScriptedPurchaseClient::InitiatePurchase(const Product& product) {
    // Thrown before anything is recorded, so a refused purchase leaves no request behind.
    if (!purchaseError.empty()) throw std::runtime_error(purchaseError);
    purchaseRequests.push_back(product.definition.id);
    // A copy takes the order id, leaving the caller's product without it.
    Product purchase = product;
    purchase.transactionID = NextOrderId();
    Deliver(purchase, purchaseSucceeds);
}

// The product is built from its id alone and need not be in the catalogue; it succeeds whatever
// purchaseSucceeds says.
void ScriptedPurchaseClient::ReportPurchase(const std::string& productId, const std::string& transactionId) {
    Product product;
    product.definition.id = productId;
    product.definition.storeSpecificId = productId;
    product.transactionID = transactionId.empty() ? NextOrderId() : transactionId;
    Deliver(product, true);
}

bool ScriptedPurchaseClient::ReportLastPurchaseAgain() {
    if (!lastPurchase_.has_value()) return false;
    // Goes out under the same transaction id as before, so the listener meets a true duplicate.
    Deliver(*lastPurchase_, true);
    return true;
}

std::string ScriptedPurchaseClient::NextOrderId() const {
    if (!orderId.empty()) return orderId;
    // Unique across runs, as a store's are: a later session must not meet an earlier one's id.
    std::random_device entropy;
    char id[40];
    std::snprintf(id, sizeof id, "GPA.%08x-%08x", entropy(), entropy());
    return id;
}

void ScriptedPurchaseClient::Deliver(Product product, bool success) {
    // Remembered at once, before the listener has answered, so a purchase it leaves pending can be
    // repeated too.
    if (success) lastPurchase_ = product;
    std::weak_ptr<bool> alive = alive_;
    const PurchaseFailureReason reason = purchaseFailureReason;
    MainThreadQueue::Post([this, alive, product, success, reason] {
        if (alive.expired() || listener_ == nullptr) return;
        if (!success) {
            listener_->OnPurchaseFailed(product, reason);
            return;
        }
        if (listener_->ProcessPurchase(product) == ProcessingResult::Complete) {
            completedPurchases.push_back(product.definition.id);
        } else {
            pendingPurchases.push_back(product.definition.id);
        }
    });
}

}  // namespace qm
