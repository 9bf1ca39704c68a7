#pragma once

#include <string>
#include <vector>

#include "platform/IHostActivity.h"
#include "platform/IHostMessageReceiver.h"
#include "platform/Singleton.h"

namespace qm {

// The bridge to the host Android activity: calls its methods by name and offers the entry points
// it calls back. Without a host activity every outgoing call does nothing. One for the whole run.
class AndroidManager : public Singleton<AndroidManager>, public IHostMessageReceiver {
public:
    static constexpr const char* kClassName = "AndroidManager";

    IHostActivity* activity = nullptr;  ///< taken when the first bridge is made; may be absent
    std::string _lastMessage;           ///< the last push message the activity handed over
    std::string _registrationId;        ///< the push registration id

    void Awake() override;

    // Outgoing calls.
    void _ShowToast();
    void _InviteKaKaoFriend();
    void RequestCashItem(const std::string& it);
    void CallUUID();
    void LoadLastMessage();
    void Test01();
    // Quits the application.
    void Test02();

    // Entry points for the activity.
    void OnLastMessageLoaded(const std::string& data);
    void OnRegistrationReviced(const std::string& regId);
    void OnRegistrationFailed();
    void CallbackProvideContent(const std::string& InApp);
    void SetUUID(const std::string& uuid);
    void SetPushToken(const std::string& pushtoken);

    // text as a JSON string: in double quotation marks, with quotes, backslashes and control
    // characters inside escaped.
    static std::string JsonText(const std::string& text);
    static int GetMarketID(const std::string& InappCode);

    bool ReceiveHostMessage(const std::string& method, const std::string& arg) override;

private:
    void CallActivity(const std::string& method, const std::vector<std::string>& args = {});
};

}  // namespace qm
