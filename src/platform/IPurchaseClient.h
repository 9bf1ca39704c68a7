#pragma once

#include <string>
#include <vector>

namespace qm {

// The in-app purchase client: a catalogue of products, its initialisation and purchases. Every
// answer reaches the listener on a later frame, on the main loop.
class IPurchaseClient {
public:
    enum class ProductType { Consumable, NonConsumable, Subscription };
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown,
    };
    // The listener's answer to a purchase: Complete lets the client consume it.
    enum class ProcessingResult { Complete, Pending };

    struct ProductDefinition {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::string store;  ///< the store the store-specific id belongs to, such as "GooglePlay"
        std::string storeSpecificId;
    };
    struct Product {
        ProductDefinition definition;
        bool availableToPurchase = true;
        // The store's order id of the purchase being reported: the same purchase delivered again
        // (restored, or a retried callback) carries the same id. Empty outside a purchase.
        std::string transactionID;
    };

    // The store's controller, handed over once the client is initialised.
    class Controller {
    public:
        virtual ~Controller() = default;
        // The catalogue's product of that id, or null.
        virtual const Product* WithID(const std::string& id) const = 0;
        // Starts the store's own purchase screens; may throw.
        virtual void InitiatePurchase(const Product& product) = 0;
    };
    // The store-specific extensions, handed over with the controller.
    class Extensions {
    public:
        virtual ~Extensions() = default;
    };
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized(Controller* controller, Extensions* extensions) = 0;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    };

    virtual ~IPurchaseClient() = default;

    // Registers the catalogue and starts initialising with listener as the one to answer.
    virtual void Initialize(Listener* listener, const std::vector<ProductDefinition>& catalogue) = 0;

    // The reasons' names, as the log writes them.
    static std::string Name(InitializationFailureReason reason);
    static std::string Name(PurchaseFailureReason reason);
};

}  // namespace qm
