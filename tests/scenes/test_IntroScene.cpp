/*
 * Plays the title scene from its entry to the lobby and checks what the player sees and what
 * outlives the change. A press on the start button raises the fade, whose bar fills while the
 * lobby loads, and the scene changes only when the bar is full. The tests vary the load speed
 * through SceneManager::progressPerFrame and read the bar each frame; a probe component catches
 * its last value as the old scene is destroyed. The last test enters the title twice and counts
 * the objects that should exist once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AdsClient.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PurchaseClient.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/Sprite.h"
#include "platform/VideoNetwork.h"
#include "progression/Global.h"
#include "services/PluginMng.h"
#include "shell/BGM_Sound.h"
#include "shell/FadeManager.h"
#include "shell/Sound_EffectManager.h"
#include "support/IntroFixture.h"

namespace qm {
namespace {

// Notes the bar's fill as the old scene goes, which is the last the player sees of it.
class FillAtSceneChange : public Behaviour {
public:
    // The test sets this right after adding the component and keeps the float alive until the
    // scene has gone, because OnDestroy writes through it unchecked.
    float* seen = nullptr;
    void OnDestroy() override { *seen = gameObject->GetComponent<Sprite>()->fillAmount(); }
};

class IntroSceneTest : public test::IntroFixture {
protected:
    void TearDown() override {
        // The load speed and the sound hook are static and would carry over into the next test.
        // The hook goes before the base class tears down, as it may hold a reference to a vector
        // local to the finished test.
        SceneManager::progressPerFrame = kNormalLoadSpeed;
        AudioSource::onPlay = nullptr;
        IntroFixture::TearDown();
    }

    // The title with its start button shown.
    IntroManager* EnterUntilStartable() {
        IntroManager* intro = Enter();
        RunUntil(2.0f);
        EXPECT_TRUE(intro->g_GameStartButton->activeSelf());
        return intro;
    }

    template <class T>
    static size_t Count() {
        return Engine::FindObjectsOfType<T>(true).size();
    }

    static constexpr float kNormalLoadSpeed = 0.1f;
};

TEST_F(IntroSceneTest, PressingStartTwiceLoadsTheLobbyOnce) {
    int lobbyBuilds = 0;
    SceneManager::Register("Lobby", [&lobbyBuilds] { ++lobbyBuilds; });
    IntroManager* intro = EnterUntilStartable();
    std::vector<std::string> heard;
    AudioSource::onPlay = [&heard](const AudioSource& s) { heard.push_back(s.clip->name); };

    GameObject* start = intro->g_GameStartButton;
    // Two presses land before the engine steps, and a third comes a frame later. The third click's
    // return value is left open, since only the counts at the end matter: one lobby built and one
    // button sound.
    EXPECT_TRUE(Input::ClickObject(start));
    EXPECT_TRUE(Input::ClickObject(start));
    Engine::Step();
    Input::ClickObject(start);
    RunUntil(6.0f);

    EXPECT_EQ(lobbyBuilds, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ButtonBase01"), 1);
}

TEST_F(IntroSceneTest, AFastLoadStaysBehindTheFadeUntilTheBarIsFull) {
    // The whole load completes in a single frame, so the length of the fade has to come from the
    // fade itself and not from loading.
    SceneManager::progressPerFrame = 1.0f;
    IntroManager* intro = EnterUntilStartable();
    auto* fade = Engine::FindObjectOfType<FadeManager>();
    ASSERT_NE(fade, nullptr);
    Time::timeScale = 3.0f;  // a battle's speed-up does not carry into the fade
    ASSERT_TRUE(Input::ClickObject(intro->g_GameStartButton));
    Engine::Step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(fade->g_Fade->activeSelf());

    float fillAtChange = -1.0f;
    fade->sprite_loading->gameObject->AddComponent<FillAtSceneChange>()->seen = &fillAtChange;
    const float pressedAt = Time::time;
    std::vector<float> fills;
    // The ten seconds keep a load that never finishes from hanging the test; the check of the
    // scene's name then fails.
    while (SceneManager::ActiveSceneName() == "Intro" && Time::time < pressedAt + 10.0f) {
        // The fill is read before each step, so the last entry is from the frame before the scene
        // changed. It must still be below 1, while the probe sees exactly 1 during the change
        // itself.
        fills.push_back(fade->sprite_loading->fillAmount());
        Engine::Step();
    }
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    EXPECT_GE(Time::time - pressedAt, FadeManager::kFadeSeconds);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fillAtChange, 1.0f);
    EXPECT_LT(fills.back(), 1.0f);  // it ran to full over frames, not in one jump
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
}

TEST_F(IntroSceneTest, ANormalLoadFollowsTheProgressBeforeRunningToFull) {
    IntroManager* intro = EnterUntilStartable();
    auto* fade = Engine::FindObjectOfType<FadeManager>();
    float fillAtChange = -1.0f;
    fade->sprite_loading->gameObject->AddComponent<FillAtSceneChange>()->seen = &fillAtChange;
    ASSERT_TRUE(Input::ClickObject(intro->g_GameStartButton));
    Engine::Step();

    bool sawPartial = false;
    while (SceneManager::ActiveSceneName() == "Intro" && Time::time < 20.0f) {
        const float fill = fade->sprite_loading->fillAmount();
        // At 0.1 a frame the load takes several frames, so the bar must be seen part full at least
        // once. A bar that waited at zero and then jumped to full would never set the flag.
        if (fill > 0.0f && fill < 0.9f) sawPartial = true;
        Engine::Step();
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(fillAtChange, 1.0f);
}

TEST_F(IntroSceneTest, ASecondVisitKeepsOneOfEachGameWideObjectAndLeavesTheServicesAlone) {
    Enter();
    RunUntil(2.0f);
    Sound_EffectManager* effects = Sound_EffectManager::Incetance;
    BGM_Sound* music = BGM_Sound::_instance;
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(music, nullptr);
    SceneManager::LoadSceneImmediate("Lobby");
    Engine::Step();
    // The flags are cleared and the clients replaced between the visits, so that any activation or
    // initialization on the second visit would leave a trace. authenticateCalls is not reset, so
    // it must still stand at 1 from the first visit.
    services->activated = false;
    services->debugLog = false;
    ScriptedAdsClient& ads = AdsClient::Reset();
    ScriptedVideoNetwork& videos = VideoNetwork::Reset();
    ScriptedPurchaseClient& purchases = PurchaseClient::Reset();

    IntroManager* again = Enter();
    RunUntil(14.0f);

    EXPECT_EQ(Count<Global>(), 1u);
    EXPECT_EQ(Count<BGM_Sound>(), 1u);
    EXPECT_EQ(Count<Sound_EffectManager>(), 1u);
    EXPECT_EQ(Count<PluginMng>(), 1u);
    // Counting one object is not enough, since a new one could have replaced the old; the pointers
    // show that the first visit's objects are the ones kept.
    EXPECT_EQ(Sound_EffectManager::Incetance, effects);
    EXPECT_EQ(BGM_Sound::_instance, music);
    EXPECT_FALSE(services->activated);
    EXPECT_FALSE(services->debugLog);
    EXPECT_TRUE(ads.initializedAppId.empty());
    EXPECT_TRUE(videos.initializedGameId.empty());
    EXPECT_EQ(purchases.initializeCalls, 0);
    EXPECT_EQ(services->authenticateCalls, 1);
    // No second sign-in, so no start button either.
    EXPECT_FALSE(again->g_GameStartButton->activeSelf());
}

}  // namespace
}  // namespace qm
