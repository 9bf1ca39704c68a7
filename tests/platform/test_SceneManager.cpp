/*
 * Tests how scenes replace each other and how a Singleton lives through the change. A scene is a
 * name registered with a builder function, which makes the scene's objects each time it is loaded.
 * LoadScene and LoadSceneAsync swap scenes only when the engine steps, while LoadSceneImmediate is
 * done when it returns and so serves to set the stage. The results are read by object name through
 * GameObject::Find and through the static pointers of SceneBoss and MusicPlayer.
 */
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

// A scene manager that stores itself when its scene is made.
class SceneBoss : public Behaviour {
public:
    static inline SceneBoss* _incetance = nullptr;
    void Awake() override { _incetance = this; }
    void OnDestroy() override {
        // The pointer may already name the new scene's object when the old one is destroyed;
        // clearing it without this comparison would lose the new one.
        if (_incetance == this) _incetance = nullptr;
    }
};

class MusicPlayer : public Singleton<MusicPlayer> {
public:
    static constexpr const char* kClassName = "MusicPlayer";
};

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register("First", [] {
            GameObject::Create("first-root")->AddComponent<SceneBoss>();
            GameObject::Create("music")->AddComponent<MusicPlayer>();
        });
        SceneManager::Register("Second",
                               [] { GameObject::Create("second-root")->AddComponent<SceneBoss>(); });
    }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadSceneImmediate("First");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    ASSERT_NE(SceneBoss::_incetance, nullptr);
    EXPECT_EQ(SceneBoss::_incetance->gameObject->name, "first-root");

    SceneManager::LoadScene("Second");
    EXPECT_NE(GameObject::Find("first-root"), nullptr) << "the old scene stays until the frame ends";
    Engine::Step();
    EXPECT_EQ(GameObject::Find("first-root"), nullptr);
    ASSERT_NE(SceneBoss::_incetance, nullptr);
    EXPECT_EQ(SceneBoss::_incetance->gameObject->name, "second-root");
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::LoadSceneImmediate("First");
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load cannot complete: progress still stands at 0.9 after
    // 60 steps, and a single step after permission is given finishes it.
    op->allowSceneActivation = false;
    Engine::Steps(60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("first-root"), nullptr);

    op->allowSceneActivation = true;
    Engine::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("second-root"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Nowhere");
    Engine::Step();
    EXPECT_EQ(log.Count("Nowhere"), 2);
}

TEST_F(SceneManagerTest, SingleInstanceSurvivesSceneChangesAndLaterCopiesGo) {
    LogCapture log;
    SceneManager::LoadSceneImmediate("First");
    MusicPlayer* first = MusicPlayer::_instance;
    ASSERT_NE(first, nullptr);

    SceneManager::LoadScene("Second");
    Engine::Step();
    EXPECT_EQ(MusicPlayer::_instance, first) << "kept across the change";
    EXPECT_EQ(Engine::FindObjectsOfType<MusicPlayer>().size(), 1u);

    SceneManager::LoadScene("First");  // its own copy arrives and must leave again
    Engine::Step();
    Engine::Step();
    EXPECT_EQ(MusicPlayer::_instance, first);
    EXPECT_EQ(Engine::FindObjectsOfType<MusicPlayer>().size(), 1u);
    // Only the copy made by the second load of First is refused. The first load found no instance
    // and Second makes no MusicPlayer, hence exactly one message.
    EXPECT_EQ(log.Count("A singleton already exists! Destroying new one."), 1);
}

TEST_F(SceneManagerTest, AskingForAMissingInstanceMakesOneNamedAfterTheClass) {
    LogCapture log;
    MusicPlayer* made = MusicPlayer::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "MusicPlayer");
    EXPECT_TRUE(log.Contains("MusicPlayer Instance Create"));
    EXPECT_EQ(MusicPlayer::Instance(), made);
    // Still 1 after the second call to Instance(), which therefore returned the existing object
    // without making another.
    EXPECT_EQ(log.Count("Instance Create"), 1);
}

TEST_F(SceneManagerTest, AskingAdoptsAnExistingInstanceWithoutMakingOne) {
    LogCapture log;
    SceneManager::LoadSceneImmediate("First");
    MusicPlayer* existing = MusicPlayer::_instance;
    // Forgets the pointer while the object stays alive, so Instance() has to find the object
    // again; had it made a new one, the log would say so.
    MusicPlayer::_instance = nullptr;
    EXPECT_EQ(MusicPlayer::Instance(), existing);
    EXPECT_FALSE(log.Contains("Instance Create"));
}

}  // namespace
}  // namespace qm
