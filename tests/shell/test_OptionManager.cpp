/*
 * Drives the lobby's option tab with simulated taps and checks the stored settings, the on and off
 * markers and the audio volumes that follow. In the stored settings 0 means on and 1 means off. A
 * hook on AudioSource::onPlay notes the clip and volume of sounds as they start, and OpenOptions()
 * empties those notes so that a test sees what its own taps caused. Tests that read volumes must
 * go through StartWithSounds() first, because the volume helpers use the sound singletons
 * directly.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/PlayerPrefs.h"
#include "platform/ScriptedDevice.h"
#include "platform/ScriptedGameServices.h"
#include "platform/Sprite.h"
#include "scenes/GameWideObjects.h"
#include "shell/BGM_Sound.h"
#include "shell/OptionManager.h"
#include "shell/Sound_Effect.h"
#include "shell/Sound_EffectManager.h"
#include "support/LobbyFixture.h"

namespace qm {
namespace {

// The lobby with the run's sound objects, as after the title; OpenOptions() shows the option tab.
class OptionTest : public test::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The hook is static and captures this fixture, so it must not outlive the test. The
        // volume is noted at the moment of playing, which lets tests tell a silent click from an
        // audible one.
        AudioSource::onPlay = [this](const AudioSource& s) {
            heard.push_back(s.clip->name);
            heardVolumes.push_back(s.volume());
        };
    }
    void TearDown() override {
        // Cleared before the world is torn down, so no sound can reach the lists of a fixture that
        // is going away.
        AudioSource::onPlay = nullptr;
        LobbyFixture::TearDown();
    }

    void StartWithSounds() {
        BuildGameWideObjects();
        StartLobby();
    }

    void OpenOptions() {
        Tap("TabButton_05");
        // Drops whatever the start-up and the tab's own tap played.
        heard.clear();
        heardVolumes.clear();
    }

    static float MusicVolume() { return BGM_Sound::_instance->_audioSource->volume(); }
    static std::vector<float> ChannelVolumes() {
        std::vector<float> volumes;
        for (Sound_Effect* channel : Sound_EffectManager::Incetance->_soundEffect) {
            volumes.push_back(channel->_audioSource->volume());
        }
        return volumes;
    }
    static void SetChannelVolumes(float volume) {
        for (Sound_Effect* channel : Sound_EffectManager::Incetance->_soundEffect) {
            channel->_audioSource->SetVolume(volume);
        }
    }
    // A missing object reads as not shown, the same as an inactive one.
    static bool Shown(const std::string& name) {
        GameObject* object = Named(name);
        return object != nullptr && object->activeSelf();
    }

    std::vector<std::string> heard;
    std::vector<float> heardVolumes;
};

// The three ints go into the player's settings before the lobby starts; the two floats are the
// volumes expected once the tab is open.
struct Stored {
    const char* name;
    int bgm;
    int sfx;
    int vibration;
    float music;
    float effects;
};
// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Stored& c, std::ostream* os) {
    *os << c.name;
}

class OptionStartTest : public OptionTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(OptionStartTest, TheWindowsFirstFrameAppliesTheRecord) {
    const Stored& stored = GetParam();
    PlayerPrefs::SetInt("BGM_CHK", stored.bgm);
    PlayerPrefs::SetInt("SFX_CHK", stored.sfx);
    PlayerPrefs::SetInt("VIBRATION_CHK", stored.vibration);
    StartWithSounds();
    // Until the window starts, the player keeps what it was set up with.
    BGM_Sound::_instance->_audioSource->SetVolume(0.3f);
    // Neither 0.3 nor 0.5 is an expected value in any record, so the volume checks below can pass
    // only if opening the tab sets the volumes.
    SetChannelVolumes(0.5f);

    OpenOptions();
    EXPECT_FLOAT_EQ(MusicVolume(), stored.music);
    for (float volume : ChannelVolumes()) EXPECT_FLOAT_EQ(volume, stored.effects);
    EXPECT_EQ(Shown("g_BGM_ON"), stored.bgm == 0);
    EXPECT_EQ(Shown("g_BGM_OFF"), stored.bgm != 0);
    EXPECT_EQ(Shown("g_SFX_ON"), stored.sfx == 0);
    EXPECT_EQ(Shown("g_SFX_OFF"), stored.sfx != 0);
    EXPECT_EQ(Shown("g_VIBRATION_ON"), stored.vibration == 0);
    EXPECT_EQ(Shown("g_VIBRATION_OFF"), stored.vibration != 0);
}

// EffectsOff proves that the settings are applied separately: music stays at 0.6 while the effect
// channels drop to 0. The lambda turns the record's name into the test's suffix, so it must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Records, OptionStartTest,
                         ::testing::Values(Stored{"AllOn", 0, 0, 0, 0.6f, 1.0f},  // a fresh record
                                           Stored{"AllOff", 1, 1, 1, 0.0f, 0.0f},
                                           Stored{"EffectsOff", 0, 1, 0, 0.6f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties a button's object name to the setting it flips and to the pair of markers that must swap.
struct Switch {
    const char* button;
    const char* key;
    const char* onMarker;
    const char* offMarker;
};
void PrintTo(const Switch& s, std::ostream* os) {
    *os << s.key;
}

class OptionSwitchTest : public OptionTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(OptionSwitchTest, PressingTwiceGoesOffAndBackOnWithTheMarkers) {
    const Switch& s = GetParam();
    StartWithSounds();
    OpenOptions();
    // The taps toggle, so the expectations hold only from the on state: 0, then 1, then 0 again.
    ASSERT_EQ(PlayerPrefs::GetInt(s.key), 0);

    Tap(s.button);
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), 1);
    EXPECT_FALSE(Shown(s.onMarker));
    EXPECT_TRUE(Shown(s.offMarker));
    Tap(s.button);
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), 0);
    EXPECT_TRUE(Shown(s.onMarker));
    EXPECT_FALSE(Shown(s.offMarker));
    // Both taps are listed even for the SFX switch, whose first click plays at volume 0: the hook
    // reports playing, not loudness.
    EXPECT_EQ(heard, (std::vector<std::string>{"ButtonBase03", "ButtonBase03"}));
}

INSTANTIATE_TEST_SUITE_P(Switches, OptionSwitchTest,
                         ::testing::Values(Switch{"BGM", "BGM_CHK", "g_BGM_ON", "g_BGM_OFF"},
                                           Switch{"SFX", "SFX_CHK", "g_SFX_ON", "g_SFX_OFF"},
                                           Switch{"VIBRATION", "VIBRATION_CHK", "g_VIBRATION_ON",
                                                  "g_VIBRATION_OFF"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(OptionTest, TheMusicSwitchSetsTheMusicVolumeAndClicksAudibly) {
    StartWithSounds();
    OpenOptions();

    Tap("BGM");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    Tap("BGM");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    // The click plays through an effect channel, so muting the music leaves it at full volume both
    // times.
    EXPECT_EQ(heardVolumes, (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(OptionTest, TheEffectsSwitchClicksSilentlyGoingOffAndAudiblyComingOn) {
    StartWithSounds();
    OpenOptions();

    Tap("SFX");
    for (float volume : ChannelVolumes()) EXPECT_FLOAT_EQ(volume, 0.0f);
    Engine::RunSeconds(1.0f);  // the first click has ended
    Tap("SFX");
    for (float volume : ChannelVolumes()) EXPECT_FLOAT_EQ(volume, 1.0f);
    // The new volume is in force before the click plays: switching off gives a click at 0,
    // switching on gives one at 1.
    EXPECT_EQ(heardVolumes, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(OptionTest, TheContactAndAchievementsButtonsLeadOutAndTheCouponDoesNothing) {
    // Fresh services are taken before the lobby starts, so the counts begin at zero and the
    // references stay valid for the whole test.
    auto& services = GameServices::Reset();
    auto& device = Device::Reset();
    StartWithSounds();
    OpenOptions();

    Tap("OPTION_ACHIEVEMENT");
    EXPECT_EQ(services.achievementsShown, 1);
    Tap("OPTION_CS");
    ASSERT_EQ(device.openedUrls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(device.openedUrls[0].rfind("mailto:", 0), 0u);
    Tap("OPTION_COUPON");
    // Both counts still stand at 1 from the two earlier taps, which shows that the coupon tap
    // reached neither service.
    EXPECT_EQ(services.achievementsShown, 1);
    EXPECT_EQ(device.openedUrls.size(), 1u);
    // It does nothing by design, and looks it: fainter than the buttons that answer.
    auto face = [](const char* name) { return Named(name)->GetComponentInChildren<Sprite>(true)->color; };
    EXPECT_LT(face("OPTION_COUPON").a, face("OPTION_CS").a);
    EXPECT_LT(face("OPTION_COUPON").r, face("OPTION_CS").r);
}

TEST_F(OptionTest, WithoutAMusicPlayerTheSwitchMakesOne) {
    StartLobby();  // no title before: no sound objects
    OpenOptions();
    // Opening the tab is enough to create the music player; no switch has been tapped yet.
    ASSERT_NE(BGM_Sound::_instance, nullptr);
    EXPECT_EQ(BGM_Sound::_instance->gameObject->name, "BGM_Sound");
    Tap("BGM");
    // The effects switch must store its setting even though no sound objects were built
    // beforehand.
    Tap("SFX");
    EXPECT_EQ(PlayerPrefs::GetInt("BGM_CHK"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SFX_CHK"), 1);
}

}  // namespace
}  // namespace qm
