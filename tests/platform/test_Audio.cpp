/*
 * Checks when an AudioSource counts as playing, measured in engine steps and not in real sound.
 * Each test drives one source with a one-second clip, which lasts 45 steps, and asks isPlaying
 * around the moment it should change. A static hook records the name of each clip that starts, so
 * the tests can also count starts and see that a refused Play started nothing.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class AudioSourceTest : public test::EngineFixture {
protected:
    std::shared_ptr<const AudioClip> oneSecond = std::make_shared<AudioClip>(AudioClip{"_Merge", 1.0f});
    AudioSource* source = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        EngineFixture::SetUp();
        source = GameObject::Create("channel")->AddComponent<AudioSource>();
        source->clip = oneSecond;
        // The hook is static but holds a pointer to this fixture, so TearDown has to clear it;
        // otherwise a later play would write into a destroyed object.
        AudioSource::onPlay = [this](const AudioSource& s) { heard.push_back(s.clip->name); };
    }
    void TearDown() override {
        AudioSource::onPlay = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfGameTime) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Engine::Steps(44);
    EXPECT_TRUE(source->isPlaying());
    Engine::Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(heard, (std::vector<std::string>{"_Merge"}));
}

TEST_F(AudioSourceTest, PlayingAgainStartsTheClipOver) {
    source->Play();
    Engine::Steps(30);
    source->Play();
    // 74 steps after the first Play but only 44 after the second: still playing here means that
    // the clip's time was counted anew.
    Engine::Steps(44);
    EXPECT_TRUE(source->isPlaying());
    Engine::Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingUntilStopped) {
    source->loop = true;
    source->Play();
    // Over 22 lengths of the clip, so only looping can keep it going.
    Engine::Steps(1000);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopHidingOrAnotherClipEndIt) {
    auto other = std::make_shared<AudioClip>(AudioClip{"_GameWin", 3.0f});
    struct Case {
        std::string name;
        std::function<void()> action;
    };
    const std::vector<Case> cases = {
        {"stop", [this] { source->Stop(); }},
        {"hide", [this] { source->gameObject->SetActive(false); }},
        {"switch off", [this] { source->SetEnabled(false); }},
        {"new clip", [this, other] { source->clip = other; }},
    };
    for (const Case& c : cases) {
        // The cases share one source, so whatever the previous one hid, switched off or swapped is
        // put back first. This must come before Play, which does nothing on a hidden source.
        source->gameObject->SetActive(true);
        source->SetEnabled(true);
        source->clip = oneSecond;
        source->Play();
        Engine::Steps(5);
        c.action();
        EXPECT_FALSE(source->isPlaying()) << c.name;
        // Showing and enabling the source again must not resume the clip; it stays ended until the
        // next Play.
        source->gameObject->SetActive(true);
        source->SetEnabled(true);
        EXPECT_FALSE(source->isPlaying()) << c.name;
    }
}

TEST_F(AudioSourceTest, AHiddenOrEmptySourceDoesNotPlay) {
    LogCapture log;
    source->gameObject->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    source->gameObject->SetActive(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Neither refused Play, the hidden one nor the one without a clip, reached the hook.
    EXPECT_TRUE(heard.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeItIsShown) {
    GameObject* music = GameObject::Create("music");
    // Hidden before the component is added, so that the clip and playOnAwake are set by the time
    // the object is first shown.
    music->SetActive(false);
    auto* bgm = music->AddComponent<AudioSource>();
    bgm->clip = oneSecond;
    bgm->loop = true;
    bgm->playOnAwake = true;
    music->SetActive(true);
    EXPECT_TRUE(bgm->isPlaying());
    music->SetActive(false);
    music->SetActive(true);
    EXPECT_TRUE(bgm->isPlaying());
    // One start for each showing: hiding ended the first run, and the second began from the hook's
    // view as a new play.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOneAndMuteKeepsItPlaying) {
    source->SetVolume(0.6f);
    EXPECT_EQ(source->volume(), 0.6f);
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->mute = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace qm
