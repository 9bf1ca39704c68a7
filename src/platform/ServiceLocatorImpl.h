#pragma once

#include "platform/ServiceLocator.h"

namespace qm {

template <class Service, class StandIn>
Service& ServiceLocator<Service, StandIn>::Current() {
    if (!current_) Reset();
    return *current_;
}

template <class Service, class StandIn>
void ServiceLocator<Service, StandIn>::SetCurrent(std::unique_ptr<Service> service) {
    if (service) current_ = std::move(service);
}

template <class Service, class StandIn>
StandIn& ServiceLocator<Service, StandIn>::Reset() {
    auto made = std::make_unique<StandIn>();
    // Moving the pointer leaves the object in place, so this reference stays good.
    StandIn& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
