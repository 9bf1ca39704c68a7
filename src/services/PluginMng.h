#pragma once

#include "platform/Singleton.h"

namespace qm {

// The in-app purchases; one for the whole run.
class PluginMng : public Singleton<PluginMng> {
public:
    static constexpr const char* kClassName = "PluginMng";

    // Asks to buy gem pack productNumber (1-4) of the product list.
    void BuyProductID(int productNumber);
};

}  // namespace qm
