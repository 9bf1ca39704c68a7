#include "platform/AdsClient.h"

#include "platform/ScriptedAdsClient.h"

namespace qm {

IAdsClient& AdsClient::Current() {
    if (!current_) Reset();
    return *current_;
}

void AdsClient::SetCurrent(std::unique_ptr<IAdsClient> client) {
    // A null client is ignored, leaving the present one in use.
    if (client) current_ = std::move(client);
}

ScriptedAdsClient& AdsClient::Reset() {
    auto made = std::make_unique<ScriptedAdsClient>();
    ScriptedAdsClient& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
