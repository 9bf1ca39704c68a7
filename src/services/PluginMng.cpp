#include "services/PluginMng.h"

#include <string>

#include "platform/Debug.h"

namespace qm {

// The purchase client is not wired yet: the request is only written to the log.
void PluginMng::BuyProductID(int productNumber) {
    Debug::Log("BuyProductID: product " + std::to_string(productNumber));
}

}  // namespace qm
