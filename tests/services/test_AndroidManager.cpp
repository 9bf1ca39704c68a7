/*
 * Tests both directions of the bridge between the game and the Android activity. Outgoing calls
 * run against a scripted activity that records method names and arguments; incoming ones are
 * posted with HostActivity::SendMessage and take effect only when Engine::Step runs the next
 * frame. The scripted activity has to be installed before the first AndroidManager::Instance() of
 * a test, because the bridge looks for it only while being made. Log lines captured by LogCapture
 * serve as evidence where an entry point leaves no state behind.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostActivity.h"
#include "platform/ScriptedHostActivity.h"
#include "services/AndroidManager.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// One row of the outgoing table: how to trigger the call on the bridge, and what the activity must
// then have received.
struct OutgoingCall {
    std::function<void(AndroidManager*)> call;
    std::string method;
    std::vector<std::string> args;
};

// Shared by the test with an activity and the one without, so a new outgoing method added here is
// checked in both situations. The Java-side name can differ from the C++ one: CallUUID() must
// arrive as "SendUUID" and Test01() as "Test001".
const std::vector<OutgoingCall>& OutgoingCalls() {
    static const std::vector<OutgoingCall> calls = {
        {[](AndroidManager* m) { m->_ShowToast(); }, "ShowToast", {}},
        {[](AndroidManager* m) { m->_InviteKaKaoFriend(); }, "InviteKaKaoFriend", {}},
        {[](AndroidManager* m) { m->RequestCashItem("gem_pack_2"); }, "RequestCashItem", {"gem_pack_2"}},
        {[](AndroidManager* m) { m->CallUUID(); }, "SendUUID", {}},
        {[](AndroidManager* m) { m->LoadLastMessage(); }, "GCMLoadLastMessage", {}},
        {[](AndroidManager* m) { m->Test01(); }, "Test001", {}},
    };
    return calls;
}

class AndroidManagerTest : public test::EngineFixture {};

TEST_F(AndroidManagerTest, CallsTheActivityByMethodName) {
    // Has to precede Instance(); the other way round the bridge would hold no activity and nothing
    // would be recorded.
    ScriptedHostActivity& activity = HostActivity::UseScripted();
    AndroidManager* bridge = AndroidManager::Instance();
    for (const OutgoingCall& c : OutgoingCalls()) {
        activity.calls.clear();
        c.call(bridge);
        // Fatal on purpose, since the next two lines read calls[0]. The clear() above makes that
        // entry belong to the current row.
        ASSERT_EQ(activity.calls.size(), 1u) << c.method;
        EXPECT_EQ(activity.calls[0].method, c.method);
        EXPECT_EQ(activity.calls[0].args, c.args) << c.method;
    }
}

TEST_F(AndroidManagerTest, WithoutAnActivityCallsDoNothing) {
    LogCapture log;
    AndroidManager* bridge = AndroidManager::Instance();
    // Drops whatever making the bridge may have logged, so the check covers the outgoing calls
    // alone.
    log.Clear();
    for (const OutgoingCall& c : OutgoingCalls()) c.call(bridge);
    EXPECT_TRUE(log.Lines().empty()) << "and report nothing";

    // The handle is taken once, when the bridge is made.
    ScriptedHostActivity& late = HostActivity::UseScripted();
    bridge->_ShowToast();
    EXPECT_TRUE(late.calls.empty());
}

TEST_F(AndroidManagerTest, EntryPointsArriveByNameOnTheNextFrame) {
    AndroidManager* bridge = AndroidManager::Instance();
    LogCapture log;
    HostActivity::SendMessage("AndroidManager", "OnLastMessageLoaded", "hello");
    HostActivity::SendMessage("AndroidManager", "OnRegistrationReviced", "reg-42");
    HostActivity::SendMessage("AndroidManager", "OnRegistrationFailed", "");
    HostActivity::SendMessage("AndroidManager", "SetUUID", "uuid");
    HostActivity::SendMessage("AndroidManager", "SetPushToken", "token");
    // Messages are queued, not run inside SendMessage, so the field is still empty here.
    EXPECT_EQ(bridge->_lastMessage, "");
    Engine::Step();
    EXPECT_EQ(bridge->_lastMessage, "hello");
    EXPECT_EQ(bridge->_registrationId, "reg-42");
    EXPECT_TRUE(log.Contains("OnRegistrationRevicedreg-42"));
    EXPECT_TRUE(log.Contains("lastMessage"));
    // Five messages leave exactly two lines, the ones checked above. The failed registration, the
    // id and the token therefore pass without a log line.
    EXPECT_EQ(log.Lines().size(), 2u) << "the id and the token are not kept";
}

TEST_F(AndroidManagerTest, ProvidedContentIsOnlyLogged) {
    AndroidManager::Instance();
    for (const std::string text : {"", "jewel01$1320$ok"}) {
        // A new capture for each text keeps Lines()[0] tied to this round. The text is appended
        // whole, without splitting at '$', and an empty one still gives "Purchase Succeed " with
        // its trailing blank.
        LogCapture log;
        HostActivity::SendMessage("AndroidManager", "CallbackProvideContent", text);
        Engine::Step();
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].text, "Purchase Succeed " + text);
    }
}

TEST_F(AndroidManagerTest, UnknownNamesAreLoggedAndDropped) {
    AndroidManager* bridge = AndroidManager::Instance();
    LogCapture log;
    // Test02 is a real method of the bridge, as the direct call below shows, but is not registered
    // as a receiver. The message must be dropped without requesting a quit.
    HostActivity::SendMessage("AndroidManager", "Test02", "");
    HostActivity::SendMessage("Nobody", "SetUUID", "x");
    Engine::Step();
    EXPECT_TRUE(log.Contains("SendMessage: AndroidManager has no receiver for Test02"));
    EXPECT_TRUE(log.Contains("SendMessage: object Nobody not found"));
    EXPECT_FALSE(Application::quitRequested) << "only the entry points can be called from outside";
    bridge->Test02();
    EXPECT_TRUE(Application::quitRequested);
}

TEST_F(AndroidManagerTest, ASecondBridgeDestroysItself) {
    AndroidManager* first = AndroidManager::Instance();
    LogCapture log;
    GameObject* second = GameObject::Create("AndroidManager");
    // The duplicate is added by hand, past Instance(). After one frame only the first component
    // may be left and Instance() must still return it.
    second->AddComponent<AndroidManager>();
    Engine::Step();
    EXPECT_TRUE(log.Contains("A singleton already exists! Destroying new one."));
    EXPECT_EQ(AndroidManager::Instance(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<AndroidManager>().size(), 1u);
}

TEST_F(AndroidManagerTest, JsonTextIsAQuotedJsonString) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "\"abc\""},    {"", "\"\""}, {"보석", "\"보석\""}, {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb", "\"a\\nb\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(AndroidManager::JsonText(text), json) << text;
    EXPECT_EQ(AndroidManager::GetMarketID("com.tamaro.quellmarkvip.jewel01"), 0);
}

}  // namespace
}  // namespace qm
