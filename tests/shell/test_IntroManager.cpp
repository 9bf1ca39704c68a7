/*
 * Runs the title scene against scripted platform services and checks its timeline. Entering the
 * scene sets up the device, the language, ads, videos and purchases; the sign-in is asked for 0.8
 * s later, and the start button appears one second after a success or, failing that, after a
 * time-out. Other tests cover the quit popup, the stored sound switches and the loading dots that
 * run when a login is stored. Whatever start-up reads has to be scripted or stored before Enter.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/AdsClient.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/PurchaseClient.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedDevice.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/VideoNetwork.h"
#include "progression/UserInfo.h"
#include "shell/Sound_Effect.h"
#include "shell/Sound_EffectManager.h"
#include "support/IntroFixture.h"

namespace qm {
namespace {

using IntroTest = test::IntroFixture;

TEST_F(IntroTest, StartUpSetsTheDeviceAndTheLanguageAndBeginsTheSignIn) {
    // Set before Enter, because start-up takes the user's language from the device.
    Device::Reset().languageName = "Korean";
    LogCapture log;
    Enter();

    EXPECT_EQ(Application::targetFrameRate, 45);
    EXPECT_EQ(Application::vSyncCount, 0);
    EXPECT_TRUE(Application::screenNeverSleeps);
    EXPECT_TRUE(Application::multiTouchEnabled);
    EXPECT_EQ(UserInfo::m_szUserLanguage, "Korean");
    EXPECT_TRUE(log.Contains("Try to authentification..."));
    EXPECT_TRUE(services->debugLog);
    EXPECT_TRUE(services->activated);
    EXPECT_TRUE(IntroManager::m_bStartFlag);
    EXPECT_TRUE(IntroManager::m_bStartFlag2);
    EXPECT_FALSE(Named("g_GameStartButton")->activeSelf());
}

TEST_F(IntroTest, TheFirstVisitStartsEveryPlatformServiceForThePaidEdition) {
    // The clients are replaced before Enter, so that start-up talks to the same ones that are
    // inspected below.
    ScriptedAdsClient& ads = AdsClient::Reset();
    ScriptedVideoNetwork& videos = VideoNetwork::Reset();
    ScriptedPurchaseClient& purchases = PurchaseClient::Reset();
    Enter();

    EXPECT_EQ(ads.initializedAppId, BuildSettings::kAdsAppIdPaid);
    EXPECT_EQ(videos.initializedGameId, BuildSettings::kVideoNetworkGameIdPaid);
    EXPECT_EQ(purchases.initializeCalls, 1);
}

TEST_F(IntroTest, ADeviceTheSecondNetworkDoesNotSupportLeavesItAlone) {
    ScriptedVideoNetwork& videos = VideoNetwork::Reset();
    // An unsupported device skips only this network: its game id stays empty while the game
    // services are still activated.
    videos.supported = false;
    Enter();
    EXPECT_TRUE(videos.initializedGameId.empty());
    EXPECT_TRUE(services->activated);
}

TEST_F(IntroTest, AFailedActivationIsLoggedAndStartUpGoesOn) {
    // The activation error ends up in the log and goes no further: the sign-in, the purchases and
    // the language are still set up.
    services->activateError = "play services missing";
    ScriptedPurchaseClient& purchases = PurchaseClient::Reset();
    LogCapture log;
    IntroManager* intro = Enter();

    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(log.Contains("play services missing"));
    EXPECT_TRUE(log.Contains("Try to authentification..."));
    EXPECT_EQ(purchases.initializeCalls, 1);
    EXPECT_FALSE(UserInfo::m_szUserLanguage.empty());
}

TEST_F(IntroTest, SignInIsAskedFor0Point8SecondsAfterTheRoutineBegan) {
    Enter();
    // The two times bracket 0.8 s by 0.05 s on either side, which leaves room for the length of a
    // frame.
    RunUntil(0.75f);
    EXPECT_EQ(services->authenticateCalls, 0);
    RunUntil(0.85f);
    EXPECT_EQ(services->authenticateCalls, 1);
}

TEST_F(IntroTest, ASignInAt2SecondsShowsTheStartButtonAt3AndTheTimeOutAddsNothing) {
    // A held sign-in gives no answer until the test does, which fixes the moment of success at 2
    // s.
    test::HeldSignIn& signIn = HoldSignIn();
    IntroManager* intro = Enter();
    GameObject* start = intro->g_GameStartButton;

    RunUntil(2.0f);
    ASSERT_TRUE(signIn.held);
    signIn.Answer(true);
    // Answered at 2.0 s, the button is due at 2.0 + 1.0 = 3.0 s, bracketed by 2.9 and 3.1. The
    // success flag is already set during that wait.
    RunUntil(2.9f);
    EXPECT_TRUE(intro->bLoginSuccess);
    EXPECT_FALSE(start->activeSelf());
    RunUntil(3.1f);
    EXPECT_TRUE(start->activeSelf());

    // Hidden again by hand: the time-out at 7.5 s must not bring it back.
    start->SetActive(false);
    RunUntil(10.0f);
    EXPECT_FALSE(start->activeSelf());
}

struct UnansweredCase {
    const char* name;
    ScriptedGameServices::SignIn signIn;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const UnansweredCase& c, std::ostream* os) {
    *os << c.name;
}

// A refused sign-in and one that never answers must look the same to the player, so both run
// through one test.
class IntroTimeOutTest : public test::IntroFixture, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(IntroTimeOutTest, TheStartButtonComes8Point5SecondsAfterTheSignInBegan) {
    services->signIn = GetParam().signIn;
    IntroManager* intro = Enter();

    // 8.5 s agrees with the time-out at 7.5 s plus the same one-second wait that follows a
    // success.
    RunUntil(8.4f);
    EXPECT_FALSE(intro->g_GameStartButton->activeSelf());
    EXPECT_FALSE(intro->bLoginSuccess);
    RunUntil(8.6f);
    EXPECT_TRUE(intro->g_GameStartButton->activeSelf());
}

// The last argument makes the case's name the suffix of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, IntroTimeOutTest,
                         ::testing::Values(UnansweredCase{"Fails", ScriptedGameServices::SignIn::Fails},
                                           UnansweredCase{"NeverAnswers",
                                                          ScriptedGameServices::SignIn::NeverAnswers}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, ALateAnswerAfterTheTitleIsGoneTouchesNothing) {
    test::HeldSignIn& signIn = HoldSignIn();
    Enter();
    RunUntil(1.0f);
    // Leaves the title while the sign-in is still open; the step after it lets the old scene's
    // objects go before the answer arrives.
    SceneManager::LoadSceneImmediate("Lobby");
    Engine::Step();

    signIn.Answer(true);
    // Gives anything the late answer might have started a full 60 frames to show itself.
    Engine::Steps(60);
    EXPECT_EQ(Engine::FindObjectOfType<IntroManager>(true), nullptr);
}

TEST_F(IntroTest, TryAuthentificationSignsInAgain) {
    IntroManager* intro = Enter();
    RunUntil(1.0f);
    ASSERT_TRUE(intro->bLoginSuccess);

    // The first sign-in has succeeded by now. With the script changed to fail, the flag must be
    // down right after the retry, while the second request is only looked for by 2.0 s.
    services->signIn = ScriptedGameServices::SignIn::Fails;
    intro->TryAuthentification();
    EXPECT_FALSE(intro->bLoginSuccess);
    RunUntil(2.0f);
    EXPECT_EQ(services->authenticateCalls, 2);
}

TEST_F(IntroTest, TheBackKeyOpensAndThenClosesTheQuitPopup) {
    IntroManager* intro = Enter();
    Engine::Step();
    ASSERT_FALSE(intro->g_GameExitPopup->activeSelf());

    Input::BackKey();
    Engine::Step();
    EXPECT_TRUE(intro->g_GameExitPopup->activeSelf());
    // Three frames without a new press show that one press counts once and does not toggle the
    // popup on every frame.
    Engine::Steps(3);
    EXPECT_TRUE(intro->g_GameExitPopup->activeSelf());
    Input::BackKey();
    Engine::Step();
    EXPECT_FALSE(intro->g_GameExitPopup->activeSelf());
}

TEST_F(IntroTest, TheQuitPopupsConfirmQuits) {
    IntroManager* intro = Enter();
    Input::BackKey();
    Engine::Step();
    GameObject* quit = intro->g_GameExitPopup->FindChild("GAME_EXIT");
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(Input::ClickObject(quit));
    Engine::Step();
    EXPECT_TRUE(Application::quitRequested);
}

// The stored values run against intuition: 0 is on and 1 is off. Music that is on plays at 0.6 and
// effects at 1.0.
struct StoredSwitches {
    const char* name;
    int bgm;
    int sfx;
    float titleVolume;
    float channelVolume;
};
void PrintTo(const StoredSwitches& c, std::ostream* os) {
    *os << c.name;
}

class IntroSoundTest : public test::IntroFixture, public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(IntroSoundTest, TheTitleAppliesTheStoredSwitches) {
    PlayerPrefs::SetInt("NEW_PLAYER_01", 1);  // an old record: the first-run values stay away
    PlayerPrefs::SetInt("BGM_CHK", GetParam().bgm);
    PlayerPrefs::SetInt("SFX_CHK", GetParam().sfx);
    IntroManager* intro = Enter();
    Engine::Step();

    EXPECT_FLOAT_EQ(intro->_audioSourceBGM->volume(), GetParam().titleVolume);
    ASSERT_NE(Sound_EffectManager::Incetance, nullptr);
    for (Sound_Effect* channel : Sound_EffectManager::Incetance->_soundEffect) {
        EXPECT_FLOAT_EQ(channel->_audioSource->volume(), GetParam().channelVolume);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, IntroSoundTest,
                         ::testing::Values(StoredSwitches{"AllOn", 0, 0, 0.6f, 1.0f},
                                           StoredSwitches{"AllOff", 1, 1, 0.0f, 0.0f},
                                           StoredSwitches{"MusicOff", 1, 0, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, WithoutAStoredLoginTheTitleTweensEndStartsNothing) {
    LogCapture log;
    IntroManager* intro = Enter();
    // Well past the end of the title's tween at about 0.6 s, so the loading label has had its
    // chance to appear.
    RunUntil(9.0f);
    EXPECT_FALSE(intro->lbl_LoadData->gameObject->activeSelf());
    EXPECT_FALSE(log.Contains("'Game'"));
}

TEST_F(IntroTest, AStoredLoginCountsTheDotsAndAsksForTheMissingSceneGame) {
    // Stored before Enter, since this is what makes the end of the title's tween start the
    // loading.
    IntroManager::LOGIN_INDEX(1);
    LogCapture log;
    IntroManager* intro = Enter();
    Label* label = intro->lbl_LoadData;

    RunUntil(0.75f);  // the title's tween has ended
    EXPECT_TRUE(label->gameObject->activeSelf());
    std::vector<std::string> seen;
    // The 8 s limit ends the loop even if the scene is never asked for.
    while (Time::time < 8.0f && !log.Contains("'Game'")) {
        // A text is noted only when it changes, so the list holds the order of the texts and not
        // one entry per frame.
        if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
        Engine::Step();
    }
    // The plain text comes only once; after it the dots go from one to three and back to one. That
    // makes 1 + 3 * 3 = 10 entries.
    const std::vector<std::string> dots = {"Loading",   "Loading.",  "Loading..",  "Loading...",
                                           "Loading.",  "Loading..", "Loading...", "Loading.",
                                           "Loading..", "Loading..."};
    EXPECT_EQ(seen, dots);
    // 3.42 s of dots, a frame, 2.3 s: the unknown scene is logged and the title stays.
    EXPECT_TRUE(log.Contains("Scene 'Game' couldn't be loaded"));
    // The sum is 6.32 s, and 0.3 s is allowed for the frames in between.
    EXPECT_NEAR(Time::time, 0.6f + 3.42f + 2.3f, 0.3f);
    Engine::Steps(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Intro");
}

}  // namespace
}  // namespace qm
