/*
 * Checks that the music player exists only once: asking for it makes a persistent object when
 * there is none, and a second component added later is destroyed while the first stays.
 */
#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/BGM_Sound.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using BGMSoundTest = test::EngineFixture;

TEST_F(BGMSoundTest, AskingWhenNoneExistsMakesOneAndALaterOneDestroysItself) {
    LogCapture log;
    BGM_Sound* made = BGM_Sound::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "BGM_Sound");
    EXPECT_TRUE(made->gameObject->persistent());
    EXPECT_TRUE(log.Contains("BGM_Sound Instance Create"));

    GameObject* second = GameObject::Create("BGM_Sound (next scene)");
    second->AddComponent<BGM_Sound>();
    // The log and the count are read after one frame, by which time the duplicate has gone.
    Engine::Step();
    EXPECT_TRUE(log.Contains("A singleton already exists! Destroying new one."));
    EXPECT_EQ(Engine::FindObjectsOfType<BGM_Sound>(true).size(), 1u);
    EXPECT_EQ(BGM_Sound::Instance(), made);
}

}  // namespace
}  // namespace qm
