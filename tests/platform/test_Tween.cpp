/*
 * Steps the engine frame by frame and checks where tweens of position, scale and alpha stand after
 * an exact number of frames. A frame is 1/45 s of game time, so the fixture's one-second tween
 * finishes on its 45th frame. The fixture builds one object with a TweenPosition and counts its
 * finishes, and the tests then step, hide, restart, reverse or destroy it. Many checks come in
 * pairs, one frame before an event and on it, so a tween that gains or loses a single frame fails.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AppearAnimation.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// The ends differ in y and z, so a tween that moves one axis only cannot pass. Midway y is 3.
const Vector3 kA{0.0f, 1.0f, 0.0f};
const Vector3 kB{0.0f, 5.0f, 9.0f};

class TweenTest : public test::EngineFixture {
protected:
    GameObject* object = nullptr;
    TweenPosition* tween = nullptr;
    int finished = 0;

    // The base SetUp runs first because the object is created in the engine it prepares. The ends
    // are set before ResetToBeginning, which puts the object at from at once, without waiting for
    // a frame.
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("text");
        tween = object->AddComponent<TweenPosition>();
        tween->from = kA;
        tween->to = kB;
        tween->duration = 1.0f;
        tween->onFinished.push_back([this] { ++finished; });
        tween->ResetToBeginning();
    }

    // Expected place at a factor from 0 to 1: at 22/45, y is 1 * 23/45 + 5 * 22/45, about 2.956.
    Vector3 At(float factor) const { return kA * (1.0f - factor) + kB * factor; }
    Vector3 Position() const { return object->transform.localPosition; }
};

TEST_F(TweenTest, RunsLinearlyAndDisablesItselfAtTheEnd) {
    EXPECT_EQ(Position(), kA);
    Engine::Steps(22);
    EXPECT_NEAR(Position().y, At(22.0f / 45.0f).y, 1e-5f);
    EXPECT_LT(Position().y, 3.0f);
    Engine::Step();
    EXPECT_GT(Position().y, 3.0f);  // halfway falls between frames 22 and 23
    Engine::Steps(21);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(finished, 0);
    Engine::Step();  // frame 45: one second
    EXPECT_EQ(Position(), kB);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
    // Frames after the end must neither move the object nor call onFinished a second time.
    Engine::Steps(10);
    EXPECT_EQ(Position(), kB);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesIt) {
    Engine::Steps(9);
    Vector3 before = Position();
    Time::timeScale = 0.0f;
    // These 200 frames add no game time, so the 9 before them and the 36 after make up the 45 the
    // tween needs.
    Engine::Steps(200);
    EXPECT_EQ(Position(), before);
    Time::timeScale = 1.0f;
    Engine::Steps(36);
    EXPECT_EQ(Position(), kB);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DelayIsWaitedBeforeItMoves) {
    tween->delay = 0.5f;
    Engine::Steps(22);
    EXPECT_EQ(Position(), kA);
    Engine::Step();  // 23 frames is a hair past the delay
    EXPECT_GT(Position().y, kA.y);
    Engine::Steps(44);  // 1.5 s fall between frames 67 and 68
    EXPECT_EQ(finished, 0);
    Engine::Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Position(), kB);
}

TEST_F(TweenTest, HidingPausesAndShowingGoesOnFromThere) {
    Engine::Steps(10);
    object->SetActive(false);
    Engine::Steps(30);
    // The 30 hidden frames do not count: the factor stays at 10/45, and 35 more shown frames are
    // needed to finish.
    EXPECT_NEAR(tween->tweenFactor(), 10.0f / 45.0f, 1e-6f);
    object->SetActive(true);
    Engine::Steps(34);
    EXPECT_EQ(finished, 0);
    Engine::Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, AFinishedTweenStaysPutWhenItsObjectIsShownAgain) {
    Engine::Steps(45);
    object->SetActive(false);
    object->SetActive(true);
    Engine::Steps(5);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(Position(), kB);
    EXPECT_EQ(finished, 1);
}

// With an appear animation the same hide-and-show plays the tween again, whether it had finished
// or was midway.
TEST_F(TweenTest, AnAppearAnimationStartsItsTweensOverOnEachShowing) {
    object->AddComponent<AppearAnimation>()->tweens.push_back(tween);
    for (int shownFor : {45, 10}) {
        SCOPED_TRACE(shownFor);
        Engine::Steps(shownFor);
        // Cleared before the showing, since a run that ended in the frames above has already been
        // counted.
        finished = 0;
        object->ShowAgain();
        // Checked before any step: the showing itself must put the object back at from, or it
        // would appear for a moment where it last stood.
        EXPECT_EQ(Position(), kA);
        Engine::Steps(22);
        EXPECT_NEAR(Position().y, At(22.0f / 45.0f).y, 1e-5f) << "in game time from the showing";
        Engine::Steps(23);
        EXPECT_EQ(Position(), kB);
        EXPECT_EQ(finished, 1);
    }
}

// A floating text: it hides itself at the end of its tween, and the pool hands it out again with
// fresh ends in one of several orders of hiding, showing and restarting.
TEST_F(TweenTest, ReplayFromTheStartInEveryHandOutOrder) {
    // A start unlike kA, so a replay that kept the old from would be noticed.
    const Vector3 kC{3.0f, 0.0f, 0.0f};
    auto hide = [this] { object->SetActive(false); };
    auto show = [this] { object->SetActive(true); };
    auto restart = [this] {
        tween->ResetToBeginning();
        tween->PlayForward();
    };
    struct Case {
        std::string name;
        std::vector<std::function<void()>> steps;
    };
    const std::vector<Case> cases = {
        {"restart, hide, show", {restart, hide, show}},
        {"hide, show, restart", {hide, show, restart}},
        {"hide, restart, show", {hide, restart, show}},
    };
    // Joins the counter from SetUp, so each finish is both counted and hides the object. It is
    // added here alone because other tests need the object to stay shown after the end.
    tween->onFinished.push_back(hide);
    Engine::Steps(45);
    ASSERT_FALSE(object->activeSelf());
    int expectedFinishes = 1;
    for (const Case& c : cases) {
        // Each order is tried on a hidden object whose tween has ended and, when cut short, also
        // on a shown one 20 frames into its run.
        for (bool cutShort : {false, true}) {
            tween->from = kC;
            for (const auto& step : c.steps) step();
            if (cutShort) {  // handed out again while still floating
                Engine::Steps(20);
                for (const auto& step : c.steps) step();
            }
            EXPECT_EQ(Position(), kC) << c.name;
            EXPECT_TRUE(object->activeSelf()) << c.name;
            // The full 45 frames are due again even after the 20 of a cut-short run. A restart
            // that kept the old progress would finish, and hide the object, too early.
            Engine::Steps(44);
            EXPECT_TRUE(object->activeSelf()) << c.name;
            Engine::Step();
            EXPECT_EQ(Position(), kB) << c.name;
            EXPECT_FALSE(object->activeSelf()) << c.name;
            // A cut-short run must not count as a finish, so each pass adds exactly one: six
            // passes take the count from 1 to 7.
            EXPECT_EQ(finished, ++expectedFinishes) << c.name;
        }
    }
}

// Restarts the tween during the frame's updates, as a hit's floating number does.
class RestartOnFrame : public Behaviour {
public:
    Tween* tween = nullptr;
    int frame = 0;
    void Update() override {
        // Acts in one frame only. Restarting in every frame from then on would hold the tween at
        // its start for good.
        if (Time::frameCount != frame) return;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
};

TEST_F(TweenTest, RestartedDuringAFrameShowsItsStartForThatFrame) {
    auto* restarter = GameObject::Create("hit")->AddComponent<RestartOnFrame>();
    restarter->tween = tween;
    restarter->frame = 10;
    Engine::Steps(10);
    // Without the restart y would be 1 + 4 * 10/45, about 1.89. The frame of the restart adds no
    // progress either, so the finish comes 45 frames later, not 44.
    EXPECT_EQ(Position(), kA);
    Engine::Steps(44);
    EXPECT_EQ(finished, 0);
    Engine::Step();
    EXPECT_EQ(Position(), kB);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReverseRunsBackToTheStart) {
    Engine::Steps(45);
    // The tween disabled itself at frame 45, so PlayReverse has to set it running again. The way
    // back takes as long and calls onFinished once more.
    tween->PlayReverse();
    Engine::Steps(44);
    EXPECT_EQ(finished, 1);
    Engine::Step();
    EXPECT_EQ(Position(), kA);
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    tween->duration = 0.0f;
    Engine::Step();
    EXPECT_EQ(Position(), kB);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DestroyedTweenIsLeftOutOfLaterFrames) {
    GameObject::Destroy(object);
    // From here object and tween point to something destroyed, so the test reads only the counter
    // and the new object.
    Engine::Steps(3);
    auto* other = GameObject::Create("other")->AddComponent<TweenScale>();
    other->to = {2.0f, 2.0f, 2.0f};
    other->ResetToBeginning();
    Engine::Steps(45);
    EXPECT_EQ(other->gameObject->transform.localScale, (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(finished, 0);
}

// A scene change destroys tweens midway and the next scene starts its own in the same frame: the
// list of running tweens must not keep a gap that the new ones are sorted against.
TEST_F(TweenTest, ASceneLoadedWhileTheOldScenesTweensRunStartsItsOwn) {
    auto grow = [](const char* name) {
        auto* scale = GameObject::Create(name)->AddComponent<TweenScale>();
        scale->to = {2.0f, 2.0f, 2.0f};
        scale->ResetToBeginning();
        return scale;
    };
    SceneManager::Register("Result", [&grow] {
        grow("result-title");
        grow("result-reward");
    });
    SceneManager::Register("Lobby", [&grow] {
        grow("lobby-title");
        grow("lobby-tab");
    });
    SceneManager::LoadSceneImmediate("Result");
    Engine::Step();
    // The first scene's tweens are one frame into their run here, so they are still running when
    // the change comes.
    SceneManager::LoadScene("Lobby");
    Engine::Step();
    // Both names are checked because a fault in the list of running tweens could hold up one
    // newcomer and spare the other.
    Engine::Steps(45);
    for (const char* name : {"lobby-title", "lobby-tab"}) {
        GameObject* shown = GameObject::Find(name);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->transform.localScale, (Vector3{2.0f, 2.0f, 2.0f})) << name;
    }
}

TEST_F(TweenTest, WorldSpaceMovesTheObjectInTheWorld) {
    GameObject* parent = GameObject::Create("pool");
    parent->transform.localPosition = {10.0f, 0.0f, 0.0f};
    object->SetParent(parent, false);
    tween->worldSpace = true;
    Engine::Steps(45);
    EXPECT_EQ(object->transform.position(), kB);
    // The parent is only shifted, not turned or scaled, so the local place is the world one less
    // the shift: (-10, 5, 9).
    EXPECT_EQ(Position(), (kB - Vector3{10.0f, 0.0f, 0.0f}));
}

class TweenAlphaTest : public test::EngineFixture {};

TEST_F(TweenAlphaTest, FadesTheLabelAndSpriteOnItsObject) {
    GameObject* toast = GameObject::Create("toast");
    auto* label = toast->AddComponent<Label>();
    auto* sprite = toast->AddComponent<Sprite>();
    auto* fade = toast->AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.5f;
    // Half a second is 22.5 frames, so 30 are enough to reach the end.
    Engine::Steps(30);
    EXPECT_EQ(label->alpha(), 0.0f);
    EXPECT_EQ(sprite->alpha(), 0.0f);
    // The toast restarts its fade: opaque again at once.
    fade->ResetToBeginning();
    fade->PlayForward();
    EXPECT_EQ(label->alpha(), 1.0f);
    Engine::Steps(9);
    // Nine of 22.5 frames is a factor of 0.4, which leaves an alpha of 0.6.
    EXPECT_NEAR(label->alpha(), 1.0f - 9.0f / 22.5f, 1e-5f);
    EXPECT_EQ(sprite->alpha(), label->alpha());
}

TEST_F(TweenAlphaTest, AnObjectWithoutLabelOrSpriteIsLeftAlone) {
    auto* fade = GameObject::Create("empty")->AddComponent<TweenAlpha>();
    fade->to = 0.0f;
    Engine::Steps(50);
    // With nothing to fade the tween must still run out and disable itself.
    EXPECT_FALSE(fade->enabled());
}

}  // namespace
}  // namespace qm
