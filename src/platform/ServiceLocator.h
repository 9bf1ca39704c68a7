#pragma once

#include <memory>

namespace qm {

// The one service of a kind the game uses (ads, the device, game services, purchases, videos): a
// scripted stand-in unless a front-end sets a real one. The members are made where the stand-in's
// class is whole (ServiceLocatorImpl.h, in the service's own source).
template <class Service, class StandIn>
class ServiceLocator {
public:
    static Service& Current();
    // Null keeps the service in use.
    static void SetCurrent(std::unique_ptr<Service> service);
    // Back to a fresh stand-in, which is returned for scripting.
    static StandIn& Reset();

private:
    static inline std::unique_ptr<Service> current_;
};

}  // namespace qm
