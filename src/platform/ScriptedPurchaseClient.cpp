#include "platform/ScriptedPurchaseClient.h"

#include <stdexcept>

#include "platform/MainThreadQueue.h"

namespace qm {

void ScriptedPurchaseClient::Initialize(Listener* listener, const std::vector<ProductDefinition>& catalogue) {
    ++initializeCalls;
    listener_ = listener;
    products.clear();
    for (const ProductDefinition& definition : catalogue) products.push_back({definition, true});
    if (init == Init::NeverAnswers || listener == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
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

const IPurchaseClient::Product* ScriptedPurchaseClient::WithID(const std::string& id) const {
    for (const Product& product : products) {
        if (product.definition.id == id) return &product;
    }
    return nullptr;
}

void ScriptedPurchaseClient::InitiatePurchase(const Product& product) {
    if (!purchaseError.empty()) throw std::runtime_error(purchaseError);
    purchaseRequests.push_back(product.definition.id);
    Deliver(product, purchaseSucceeds);
}

void ScriptedPurchaseClient::ReportPurchase(const std::string& productId) {
    Product product;
    product.definition.id = productId;
    product.definition.storeSpecificId = productId;
    Deliver(product, true);
}

void ScriptedPurchaseClient::Deliver(Product product, bool success) {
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
