/*
 * Steps the engine frame by frame and checks when coroutines started on a behaviour begin, resume
 * and end. The routines of Recorder append text to its log, mostly with Time::frameCount in it,
 * and a test starts them, advances the engine and compares the log with the frames it expects.
 * Game time moves 1/45 s per frame at normal scale, so a wait of s seconds ends on the first frame
 * at or after 45 * s frames from its start. Routines started before the first step begin on frame
 * 0.
 */
#include <ostream>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

// Records when each step of its routines ran, by frame.
class Recorder : public Behaviour {
public:
    std::vector<std::string> log;

    // The mark is taken by value because the coroutine keeps its parameters in its own frame
    // across the wait; a reference to a caller's temporary would dangle by the time the second
    // entry is built.
    Routine WaitThenMark(float seconds, std::string mark) {
        log.push_back(mark + ":begin@" + std::to_string(Time::frameCount));
        co_await WaitForSeconds{seconds};
        log.push_back(mark + ":end@" + std::to_string(Time::frameCount));
    }

    // Logs before it waits, so Frames(2) started on frame 0 logs on frames 0 and 1 and ends when
    // it is resumed on frame 2.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("frame@" + std::to_string(Time::frameCount));
            co_await NextFrame{};
        }
    }

    Routine Outer() {
        log.push_back("outer:before");
        // The inner routine runs to its own first wait inside this call, so its begin entry is
        // logged before Outer suspends.
        co_await StartCoroutine(WaitThenMark(0.5f, "inner"));
        log.push_back("outer:after@" + std::to_string(Time::frameCount));
    }

    Routine HideSelfThenContinue() {
        // The routine ends at its next co_await after this call, not in the middle of the step, so
        // the entry below is still logged.
        gameObject->SetActive(false);
        log.push_back("after-hide");
        co_await NextFrame{};
        log.push_back("never");
    }
};

class RoutineTest : public EngineFixture {
protected:
    Recorder* MakeRecorder() { return GameObject::Create("recorder")->AddComponent<Recorder>(); }
};

struct WaitCase {
    const char* name;
    float seconds;
    int expectedFrame;  // started on frame 1
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.seconds << " s";
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    Recorder* r = MakeRecorder();
    Engine::Step();  // frame 1
    r->StartCoroutine(r->WaitThenMark(GetParam().seconds, "w"));
    Engine::Steps(100);
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "w:end@" + std::to_string(GetParam().expectedFrame));
}

// 1.5 s is 67.5 frames after frame 1; 1 s is exactly 45 frames after it; 0.6f lies a hair above
// 27 frames and still counts as 27.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"OneAndAHalfSeconds", 1.5f, 69},
                                           WaitCase{"OneSecond", 1.0f, 46}, WaitCase{"None", 0.0f, 2},
                                           WaitCase{"OneFrame", 1.0f / 45.0f, 2},
                                           WaitCase{"PointSix", 0.6f, 28}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RoutineTest, StartedRoutineRunsAtOnceUpToItsFirstWait) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Outer());
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[0], "outer:before");
    EXPECT_EQ(r->log[1], "inner:begin@0");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineGoesOnWhenItEnds) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Outer());
    Engine::RunSeconds(1.0f);
    ASSERT_EQ(r->log.size(), 4u);
    // 0.5 s is 22.5 frames from frame 0, so the wait ends on frame 23, and Outer goes on in that
    // same frame.
    EXPECT_EQ(r->log[2], "inner:end@23");
    EXPECT_EQ(r->log[3], "outer:after@23");
}

// A paused frame is not a frame of the paused world: neither a wait of seconds nor of one frame
// ends in it, nor does a behaviour made just before it start or update, so each goes on in the
// first frame that moves, as it would have without the pause. What runs while paused goes on.
TEST_F(RoutineTest, TimeScaleZeroPausesWaitsFramesStartsAndUpdates) {
    struct Counter : Behaviour {
        int starts = 0, updates = 0;
        void Start() override { ++starts; }
        void Update() override { ++updates; }
    };
    Recorder* r = MakeRecorder();
    Recorder* clock = MakeRecorder();
    clock->runsWhilePaused = true;
    r->StartCoroutine(r->WaitThenMark(0.0f, "w"));
    r->StartCoroutine(r->Frames(2));
    clock->StartCoroutine(clock->Frames(4));
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    Time::timeScale = 0.0f;
    Engine::Steps(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"w:begin@0", "frame@0"}));
    // One entry at the start on frame 0 and one in each of the three paused steps.
    EXPECT_EQ(clock->log.size(), 4u);
    EXPECT_EQ(counter->starts, 0);
    EXPECT_EQ(counter->updates, 0);
    Time::timeScale = 1.0f;
    Engine::Step();
    // frameCount keeps counting through the pause: three paused steps and one moving step make
    // frame 4.
    EXPECT_EQ(r->log, (std::vector<std::string>{"w:begin@0", "frame@0", "w:end@4", "frame@4"}));
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 1);
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
    Recorder* r = MakeRecorder();
    Time::timeScale = 0.5f;
    r->StartCoroutine(r->WaitThenMark(1.0f, "w"));
    // At half speed 1 s of game time takes 90 frames; 89 of them are worth 44.5 frames at full
    // speed, just short of 45.
    Engine::Steps(89);
    EXPECT_EQ(r->log.size(), 1u);
    Engine::Step();
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutinesAndTheChildrens) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* onParent = parent->AddComponent<Recorder>();
    auto* onChild = child->AddComponent<Recorder>();
    Coroutine a = onParent->StartCoroutine(onParent->Frames(100));
    Coroutine b = onChild->StartCoroutine(onChild->Frames(100));
    Engine::Steps(3);
    parent->SetActive(false);
    EXPECT_FALSE(a.running());
    EXPECT_FALSE(b.running());
    // Reactivating the parent must not revive its ended routine, so the log is measured here and
    // must keep this length.
    size_t parentSteps = onParent->log.size();
    parent->SetActive(true);
    Engine::Steps(3);
    EXPECT_EQ(onParent->log.size(), parentSteps);
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectFinishesItsStepThenEnds) {
    Recorder* r = MakeRecorder();
    Coroutine c = r->StartCoroutine(r->HideSelfThenContinue());
    Engine::Steps(3);
    EXPECT_FALSE(c.running());
    EXPECT_EQ(r->log, (std::vector<std::string>{"after-hide"}));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    Recorder* r = MakeRecorder();
    Coroutine a = r->StartCoroutine(r->Frames(50));
    Coroutine b = r->StartCoroutine(r->WaitThenMark(0.2f, "w"));
    r->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    Engine::Steps(20);
    EXPECT_FALSE(b.running());
    // 0.2 s is 9 frames from frame 0; the stopped routine adds nothing after it, although 20
    // frames have passed.
    EXPECT_EQ(r->log.back(), "w:end@9");
}

TEST_F(RoutineTest, InvokeCallsAfterTheDelay) {
    Recorder* r = MakeRecorder();
    int calls = 0;
    r->Invoke([&calls] { ++calls; }, 0.66f);
    // 0.66 s is 29.7 frames, so the call is due on step 30 and not yet on step 29.
    Engine::Steps(29);
    EXPECT_EQ(calls, 0);
    Engine::Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    Recorder* r = MakeRecorder();
    r->gameObject->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Frames(3)).valid());
}

}  // namespace
}  // namespace qm
