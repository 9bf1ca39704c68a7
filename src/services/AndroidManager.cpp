/*
 * Carries calls both ways between the game and the host activity. Outgoing methods, apart from
 * Test02, go through CallActivity as a method name with string arguments; incoming ones reach
 * ReceiveHostMessage, which picks the handler by name. Awake has to run before outgoing calls have
 * any effect, since it fetches the activity.
 */
#include "services/AndroidManager.h"

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/HostActivity.h"

namespace qm {

void AndroidManager::Awake() {
    // Only the object that becomes the single instance takes the activity; a duplicate keeps a
    // null pointer and its calls do nothing.
    if (ClaimInstance()) activity = HostActivity::Current();
}

void AndroidManager::CallActivity(const std::string& method, const std::vector<std::string>& args) {
    if (activity != nullptr) activity->Call(method, args);
}

void AndroidManager::_ShowToast() {
    CallActivity("ShowToast");
}
void AndroidManager::_InviteKaKaoFriend() {
    CallActivity("InviteKaKaoFriend");
}
void AndroidManager::RequestCashItem(const std::string& it) {
    CallActivity("RequestCashItem", {it});
}
void AndroidManager::CallUUID() {
    CallActivity("SendUUID");
}
void AndroidManager::LoadLastMessage() {
    CallActivity("GCMLoadLastMessage");
}
void AndroidManager::Test01() {
    CallActivity("Test001");
}
void AndroidManager::Test02() {
    // Goes to the device directly, so it does not depend on a host activity.
    Device::Quit();
}

void AndroidManager::OnLastMessageLoaded(const std::string& data) {
    _lastMessage = data;
}

void AndroidManager::OnRegistrationReviced(const std::string& regId) {
    _registrationId = regId;
    Debug::Log("OnRegistrationReviced" + regId);
}

void AndroidManager::OnRegistrationFailed() {
    Debug::Log("lastMessage");
}

void AndroidManager::CallbackProvideContent(const std::string& InApp) {
    Debug::Log("Purchase Succeed " + InApp);
}

void AndroidManager::SetUUID(const std::string& /*uuid*/) {}
void AndroidManager::SetPushToken(const std::string& /*pushtoken*/) {}

std::string AndroidManager::JsonText(const std::string& text) {
    // Bytes that are not UTF-8 become the replacement character rather than breaking the text.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int AndroidManager::GetMarketID(const std::string& /*InappCode*/) {
    return 0;
}

bool AndroidManager::ReceiveHostMessage(const std::string& method, const std::string& arg) {
    // Names must match exactly, including odd spellings such as OnRegistrationReviced; changing
    // one here cuts off a sender that uses it. The result is false only for a name not listed.
    if (method == "OnLastMessageLoaded") {
        OnLastMessageLoaded(arg);
    } else if (method == "OnRegistrationReviced") {
        OnRegistrationReviced(arg);
    } else if (method == "OnRegistrationFailed") {
        OnRegistrationFailed();
    } else if (method == "CallbackProvideContent") {
        CallbackProvideContent(arg);
    } else if (method == "SetUUID") {
        SetUUID(arg);
    } else if (method == "SetPushToken") {
        SetPushToken(arg);
    } else {
        return false;
    }
    return true;
}

}  // namespace qm
