#pragma once

#include <array>
#include <string>

#include "platform/IPurchaseClient.h"
#include "platform/Singleton.h"

namespace qm {

// The game's one door to the in-app purchase client: registers the four gem packs, asks for a
// purchase and credits the gems of a completed one. One for the whole run.
class PluginMng : public Singleton<PluginMng>, public IPurchaseClient::Listener {
public:
    static constexpr const char* kClassName = "PluginMng";
    static constexpr const char* kStore = "GooglePlay";

    // The store product ids; shop pack n is entry n - 1.
    static inline const std::array<std::string, 4> S_Product_Name = {
        "com.tamaro.quellmarkvip.jewel01", "com.tamaro.quellmarkvip.jewel02",
        "com.tamaro.quellmarkvip.jewel03", "com.tamaro.quellmarkvip.jewel04"};
    // Gems credited for entry n of S_Product_Name.
    static constexpr std::array<int, 4> kProductJewels = {330, 1320, 4290, 7700};

    // Set once the client reports that it is initialised.
    static inline IPurchaseClient::Controller* storeController = nullptr;
    static inline IPurchaseClient::Extensions* extensionProvider = nullptr;
    // Set when the client answers that purchasing is unavailable here (no store on this device):
    // the shop then says that the packs are not sold instead of offering them.
    static inline bool m_bPurchasingUnavailable = false;

    void Awake() override;
    void OnDestroy() override;

    static bool IsInitialized();
    // Registers the packs and starts the client's initialisation; once at start-up.
    void InitializePurchasing();
    // Asks the client to buy one product; the store's own screens take it from there.
    void BuyProductID(const std::string& productId);
    // Credits the gems of a completed purchase; an id outside the packs credits nothing, and an
    // order credited before (the store delivering the same purchase again) credits nothing more.
    void SetInappSuccess(const std::string& _productID, const std::string& _transactionID = "");

    // The order ids already credited, one a line: kept with the gems they paid for.
    static std::string CREDITED_ORDER_IDS();
    static void CREDITED_ORDER_IDS(const std::string& value);

    void OnInitialized(IPurchaseClient::Controller* sc, IPurchaseClient::Extensions* ep) override;
    void OnInitializeFailed(IPurchaseClient::InitializationFailureReason reason) override;
    IPurchaseClient::ProcessingResult ProcessPurchase(const IPurchaseClient::Product& product) override;
    void OnPurchaseFailed(const IPurchaseClient::Product& product,
                          IPurchaseClient::PurchaseFailureReason failureReason) override;
};

}  // namespace qm
