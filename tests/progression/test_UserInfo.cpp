/*
 * Covers how UserInfo holds to a single instance: asking for it makes a persistent object on the
 * first request, a second component removes its own object, and nothing new is made once quitting
 * has begun.
 */
#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progression/UserInfo.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class UserInfoTest : public test::RecordFixture {};

TEST_F(UserInfoTest, AskingForTheInstanceMakesOneOnce) {
    LogCapture log;
    UserInfo* made = UserInfo::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "UserInfo");
    EXPECT_TRUE(made->gameObject->persistent());
    EXPECT_EQ(UserInfo::Instance(), made);
    EXPECT_EQ(log.Count("UserInfo Instance Create"), 1);
}

TEST_F(UserInfoTest, SecondObjectDestroysItself) {
    UserInfo* first = GameObject::Create("a")->AddComponent<UserInfo>();
    LogCapture log;
    GameObject* second = GameObject::Create("b");
    second->AddComponent<UserInfo>();
    // The step gives the destruction a frame to take effect; "b" is looked up only after it.
    Engine::Step();
    EXPECT_TRUE(log.Contains("A singleton already exists! Destroying new one."));
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(UserInfo::Instance(), first);
}

TEST_F(UserInfoTest, NoInstanceOnceQuitting) {
    UserInfo* info = UserInfo::Instance();
    // Quitting is signalled while info still points at a live object. After the reset there is no
    // instance left to return, so only the quitting state keeps Instance() from making one.
    info->OnApplicationQuit();
    Engine::Reset();  // the objects go as the application ends
    LogCapture log;
    EXPECT_EQ(UserInfo::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("UserInfo applicationIsQuitting"));
    EXPECT_FALSE(log.Contains("UserInfo Instance Create"));
}

}  // namespace
}  // namespace qm
