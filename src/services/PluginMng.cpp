#include "services/PluginMng.h"

#include <exception>
#include <limits>
#include <vector>

#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/PurchaseClient.h"
#include "progression/CommonInfo.h"
#include "progression/Global.h"
#include "progression/RecordKeys.h"
#include "progression/RecordReload.h"
#include "shell/RecordNotice.h"

namespace qm {

void PluginMng::Awake() {
    // This manager's duplicate warning names it.
    if (_instance != nullptr && _instance != this) {
        Debug::LogWarning("PluginMng : A singleton already exists! Destroying new one.");
        GameObject::Destroy(gameObject);
        return;
    }
    ClaimInstance();
}

void PluginMng::OnDestroy() {
    // The client's handles were given to this listener; a later manager initialises anew.
    if (_instance == this) {
        storeController = nullptr;
        extensionProvider = nullptr;
        m_bPurchasingUnavailable = false;
    }
    Singleton<PluginMng>::OnDestroy();
}

bool PluginMng::IsInitialized() {
    return storeController != nullptr && extensionProvider != nullptr;
}

void PluginMng::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<IPurchaseClient::ProductDefinition> catalogue;
    for (const std::string& id : S_Product_Name) {
        catalogue.push_back({id, IPurchaseClient::ProductType::Consumable, kStore, id});
    }
    PurchaseClient::Current().Initialize(this, catalogue);
}

void PluginMng::BuyProductID(const std::string& productId) {
    // Checked again at the store's door: the gems of a pack paid for now would not be kept.
    if (RecordNotice::RefusePurchase()) return;
    if (!IsInitialized()) {
        Debug::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    try {
        const IPurchaseClient::Product* product = storeController->WithID(productId);
        if (product != nullptr && product->availableToPurchase) {
            storeController->InitiatePurchase(*product);
        } else {
            Debug::Log(
                "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                "purchase");
        }
    } catch (const std::exception& e) {
        Debug::Log(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
}

std::string PluginMng::CREDITED_ORDER_IDS() {
    return PlayerPrefs::GetString("CREDITED_ORDER_IDS");
}
void PluginMng::CREDITED_ORDER_IDS(const std::string& value) {
    PlayerPrefs::SetString("CREDITED_ORDER_IDS", value);
}

void PluginMng::SetInappSuccess(const std::string& _productID, const std::string& _transactionID) {
    PlayerPrefs::Transaction action;
    if (_productID.empty()) return;
    for (size_t i = 0; i < S_Product_Name.size(); ++i) {
        if (_productID != S_Product_Name[i]) continue;
        // A store that names no order cannot repeat one either.
        if (!_transactionID.empty()) {
            std::string credited = CREDITED_ORDER_IDS();
            // A list that lost its last newline still ends with an order: it is one line.
            if (!credited.empty() && credited.back() != '\n') credited += '\n';
            if (("\n" + credited).find("\n" + _transactionID + "\n") != std::string::npos) {
                Debug::Log("Purchase " + _transactionID + " was credited already");
                return;
            }
            // Only a recent order can come back: the oldest make room.
            std::string kept = credited + _transactionID + "\n";
            while (kept.size() > RecordKeys::kLongestOrderIds && kept.find('\n') != std::string::npos)
                kept.erase(0, kept.find('\n') + 1);
            CREDITED_ORDER_IDS(kept);
        }
        const int gems = kProductJewels[i];
        if (CommonInfo::_incetance != nullptr) {
            CommonInfo::_incetance->SetJewel(gems);
        } else {
            // A scene without currency labels still keeps the gems: straight into the record,
            // never wrapping a huge total to negative.
            const int total = Global::MY_JEWEL();
            Global::MY_JEWEL(total > std::numeric_limits<int>::max() - gems ? std::numeric_limits<int>::max()
                                                                            : total + gems);
        }
        return;
    }
}

void PluginMng::OnInitialized(IPurchaseClient::Controller* sc, IPurchaseClient::Extensions* ep) {
    storeController = sc;
    extensionProvider = ep;
}

void PluginMng::OnInitializeFailed(IPurchaseClient::InitializationFailureReason reason) {
    Debug::Log("OnInitializeFailed InitializationFailureReason:" + IPurchaseClient::Name(reason));
    m_bPurchasingUnavailable = reason == IPurchaseClient::InitializationFailureReason::PurchasingUnavailable;
}

IPurchaseClient::ProcessingResult PluginMng::ProcessPurchase(const IPurchaseClient::Product& product) {
    PlayerPrefs::Transaction action;
    SetInappSuccess(product.definition.id, product.transactionID);
    // Gems that were not stored are not credited: the order stays pending, so the store delivers it
    // again instead of consuming a paid pack.
    if (!action.Commit()) {
        RecordReload::AfterFailedAction();
        return IPurchaseClient::ProcessingResult::Pending;
    }
    // Complete, so the pack is consumed and can be bought again.
    return IPurchaseClient::ProcessingResult::Complete;
}

void PluginMng::OnPurchaseFailed(const IPurchaseClient::Product& product,
                                 IPurchaseClient::PurchaseFailureReason failureReason) {
    Debug::Log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
               "', PurchaseFailureReason: " + IPurchaseClient::Name(failureReason));
}

}  // namespace qm
