/*
 * Checks how the effect bank shares a limited set of channels among sounds: which channel a new
 * sound gets, what happens when none is free, and how a delay behaves. The fixture builds the bank
 * and lists clips as they start, and the tests compare that list with the clip held by a channel.
 * Simulated time moves through Engine::RunSeconds, so sounds requested back to back overlap.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenes/GameWideObjects.h"
#include "shell/BGM_Sound.h"
#include "shell/Sound_Effect.h"
#include "shell/Sound_EffectManager.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// The run's sound bank as the game builds it.
class SoundEffectTest : public test::EngineFixture {
protected:
    Sound_EffectManager* sounds = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        EngineFixture::SetUp();
        BuildGameWideObjects();
        sounds = Sound_EffectManager::Incetance;
        ASSERT_NE(sounds, nullptr);
        // The tests index channels 0 and 1 directly; a failed assertion here keeps the test body
        // from running.
        ASSERT_GE(sounds->_soundEffect.size(), 2u);
        AudioSource::onPlay = [this](const AudioSource& s) { heard.push_back(s.clip->name); };
    }
    void TearDown() override {
        AudioSource::onPlay = nullptr;
        EngineFixture::TearDown();
    }

    // Names the clip assigned to a channel, or gives an empty string if there is none. It does not
    // tell whether the clip is still sounding, hence the separate isPlaying() checks.
    std::string ClipOn(size_t channel) const {
        const auto& clip = sounds->_soundEffect[channel]->_audioSource->clip;
        return clip ? clip->name : "";
    }
};

TEST_F(SoundEffectTest, AnEffectTakesTheFirstChannelThatIsFree) {
    sounds->PlaySound(sounds->_GetPenta);  // 1.2 s
    sounds->PlaySound(sounds->_ButtonBase01);
    EXPECT_EQ(ClipOn(0), "GetPenta");
    EXPECT_EQ(ClipOn(1), "ButtonBase01");

    Engine::RunSeconds(0.5f);  // the click has ended, the penta sound has not
    // At 0.5 s the penta sound has 0.7 s left, so channel 0 is passed over and channel 1 is
    // reused.
    sounds->PlaySound(sounds->_Merge);
    EXPECT_EQ(ClipOn(0), "GetPenta");
    EXPECT_EQ(ClipOn(1), "Merge");
    EXPECT_TRUE(sounds->_soundEffect[0]->isPlaying());
}

TEST_F(SoundEffectTest, WithEveryChannelBusyAFurtherEffectIsDroppedAndInterruptsNone) {
    // Repeating one clip takes a new channel each time rather than restarting the first.
    for (size_t i = 0; i < sounds->_soundEffect.size(); ++i) sounds->PlaySound(sounds->_GameWin);
    heard.clear();

    sounds->PlaySound(sounds->_MakeDeck);
    EXPECT_TRUE(heard.empty());
    for (size_t i = 0; i < sounds->_soundEffect.size(); ++i) {
        EXPECT_EQ(ClipOn(i), "GameWin") << "channel " << i;
        EXPECT_TRUE(sounds->_soundEffect[i]->isPlaying()) << "channel " << i;
    }
}

// A late battle's volleys fill every channel; the lane warning must still be heard, and takes over a
// shot's channel, while every other effect is dropped as before.
TEST_F(SoundEffectTest, TheLaneWarningIsHeardOverAFullBankOfVolleys) {
    // Even channels get the archer's shot and odd ones the fire hit, so channel 0 holds a volley
    // sound that the warning may replace.
    for (size_t i = 0; i < sounds->_soundEffect.size(); ++i)
        sounds->PlaySound(i % 2 == 0 ? sounds->_ArcherAttack : sounds->_skill_Wizard_FireHit);
    heard.clear();
    sounds->PlaySound(sounds->_Merge);
    EXPECT_TRUE(heard.empty()) << "an ordinary effect is dropped";
    sounds->PlaySound(sounds->_LaneWarning);
    EXPECT_EQ(heard, (std::vector<std::string>{"LaneWarning"}));
    EXPECT_EQ(ClipOn(0), "LaneWarning");

    // A bank full of what is not a volley keeps its sounds.
    for (size_t i = 0; i < sounds->_soundEffect.size(); ++i) sounds->_soundEffect[i]->_audioSource->Stop();
    for (size_t i = 0; i < sounds->_soundEffect.size(); ++i) sounds->PlaySound(sounds->_GameWin);
    heard.clear();
    // With no volley sound to replace, even the warning is dropped.
    sounds->PlaySound(sounds->_LaneWarning);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundEffectTest, ADelayedEffectTakesItsChannelNowAndPlaysLater) {
    sounds->PlaySound(sounds->_Merge, 0.5f);
    // Stops at 0.45 s, short of the 0.5 s delay; the next run reaches 0.55 s, just past it.
    Engine::RunSeconds(0.45f);
    EXPECT_TRUE(heard.empty());
    Engine::RunSeconds(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"Merge"});
    EXPECT_EQ(ClipOn(0), "Merge");
}

TEST_F(SoundEffectTest, MusicPlayerIsTheRunsOneAndKnowsBothTracks) {
    BGM_Sound* music = BGM_Sound::_instance;
    ASSERT_NE(music, nullptr);
    // Instance() must return the existing player, not make a second one.
    EXPECT_EQ(BGM_Sound::Instance(), music);
    ASSERT_NE(music->_bgm_GamePlay, nullptr);
    EXPECT_EQ(music->_bgm_GamePlay->name, "bgm_gameplay");
    EXPECT_EQ(music->_bgm_Lobby->name, "bgm_lobby");
    // Persistent objects survive a scene change, so both carry over from title to lobby to battle.
    EXPECT_TRUE(music->gameObject->persistent());
    EXPECT_TRUE(sounds->gameObject->persistent());
}

}  // namespace
}  // namespace qm
