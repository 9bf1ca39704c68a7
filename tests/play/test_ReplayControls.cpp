/*
 * Checks the replay's on-screen controls at two levels. The first two tests call ReplayControls
 * directly: taps and key presses change its rate and caption, and a true return means the replay
 * should close. The fixture runs the same controls inside a GameWindow, where queued SDL key
 * events reach them through ReplayWindow::OnEvent and the window asks for their rate. Comparing
 * the session traces of such runs shows that the rate changes how many turns a battle takes to
 * show, not what happens in it.
 */
#include "play/ReplayControls.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "play/GameWindow.h"
#include "play/ReplayWindow.h"
#include "session/BattleReplay.h"
#include "session/GameSession.h"

namespace qm::play {
namespace {

// A co-operative battle nobody defends: no inputs, so it runs until an enemy gets through.
session::BattleReplay Undefended(const std::string& language, int frames) {
    session::BattleReplay r;
    r.scene = "Game_Team";
    r.language = language;
    r.randomState = 18'000'000'000'000'000'000ULL;
    r.randomIncrement = 109;  // odd, as the generator's stream must be
    r.frames = frames;
    return r;
}

// The trace stream is held by pointer and may be null; one that is given must outlive the session.
session::GameSession::Options Scripted(std::ostream* trace) {
    session::GameSession::Options options;
    options.scriptedServices = true;
    options.trace = trace;
    return options;
}

// A missing object or point is recorded as a failure and yields (0, 0), so the caller goes on with
// a harmless value instead of dereferencing null.
Vector2 PointOf(const char* name) {
    const GameObject* object = GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    const std::optional<Vector2> at = object != nullptr ? Input::ScreenPointOf(object) : std::nullopt;
    EXPECT_TRUE(at.has_value()) << name;
    return at.value_or(Vector2{0.0f, 0.0f});
}

TEST(ReplayControlsTest, TheBattlesButtonsHoldAndSpeedTheViewAndTheResultsConfirmClosesIt) {
    const session::BattleReplay replay = Undefended("English", 45 * 600);
    session::GameSession session(Scripted(nullptr));
    session.StartReplay(replay);
    ReplayControls controls;
    controls.Show();
    // As in a played battle, the buttons answer once it has begun at GO (the opening's cover is gone).
    while (GameObject::Find("Panel_TouchBlock") != nullptr && session.Step()) {
    }
    const GameObject* line = GameObject::Find("lbl_ReplayControls");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(controls.caption(), "Replay x1\nEscape closes it");

    EXPECT_FALSE(controls.Tap(PointOf("btn_Pause")));
    EXPECT_EQ(controls.rate(), 0);
    EXPECT_EQ(controls.caption(), "Replay held (Space)\nEscape closes it");
    EXPECT_FALSE(controls.Tap(PointOf("btn_Pause")));
    EXPECT_EQ(controls.rate(), 1);
    // The button cycles 1, 2, 3 and back to 1. The fourth tap leaves the rate at 2, so the stray
    // tap below would be noticed if it reset the rate to 1.
    const int speeds[] = {2, 3, 1, 2};
    for (int speed : speeds) {
        EXPECT_FALSE(controls.Tap(PointOf("btn_Speed")));
        EXPECT_EQ(controls.rate(), speed);
        EXPECT_EQ(controls.caption(), "Replay x" + std::to_string(speed) + "\nEscape closes it");
    }
    // A tap anywhere else of the battle does nothing in a replay.
    EXPECT_FALSE(controls.Tap(Vector2{360.0f, 640.0f}));
    EXPECT_EQ(controls.rate(), 2);

    // The loop also ends when the session can no longer step, hence the assertion before the
    // button is tapped.
    while (GameObject::Find("GotoLobby") == nullptr && session.Step()) {
    }
    ASSERT_NE(GameObject::Find("GotoLobby"), nullptr) << "the undefended battle ended";
    EXPECT_TRUE(controls.Tap(PointOf("GotoLobby")));
}

TEST(ReplayControlsTest, TheLineIsInTheGamesLanguage) {
    const session::BattleReplay replay = Undefended("Korean", 10);
    session::GameSession session(Scripted(nullptr));
    session.StartReplay(replay);
    ReplayControls controls;
    controls.Show();
    EXPECT_EQ(controls.caption(), "리플레이 x1\nEsc 키로 닫기");
    controls.Press("space");
    EXPECT_EQ(controls.caption(), "리플레이 멈춤 (스페이스)\nEsc 키로 닫기");
    EXPECT_TRUE(controls.Press("escape"));
}

// The replay window under SDL's offscreen driver, its keys pressed as a viewer presses them.
class ReplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keep("SDL_VIDEODRIVER", "offscreen");
        Keep("SDL_AUDIODRIVER", "dummy");
    }
    // A variable that was unset before is removed again, since an empty value is not the same as
    // none.
    void TearDown() override {
        for (const auto& [name, value] : kept_) {
            if (value.has_value())
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    struct Run {
        std::string trace;
        int turns = 0;
        // Stays -1 unless the second Space was sent, so 0 can only mean that no frame ran during
        // the hold.
        int frameAfterHold = -1;
    };
    // Plays the replay to its end a frame a turn, the keys pressed before its first turn; with
    // holdTurns, Space is pressed again after that many turns.
    static Run Play(const session::BattleReplay& replay, const std::vector<SDL_Keycode>& keys,
                    int holdTurns = 0) {
        // The window comes before any PushKey, as SDL's event queue has to be running to take the
        // keys.
        GameWindow window("replay test", 405, 720);
        EXPECT_EQ(window.error(), "");
        std::ostringstream trace;
        session::GameSession session(Scripted(&trace));
        session.StartReplay(replay);
        ReplayControls controls;
        controls.Show();
        for (SDL_Keycode key : keys) PushKey(key);
        Run run;
        // The frame counter is static, so progress is measured from its value here.
        const int startFrame = Time::frameCount;
        window.Run(
            session, [&](const SDL_Event& event) { return ReplayWindow::OnEvent(window, controls, event); },
            [&] {
                // Tested before the increment, so with holdTurns 30 this fires once, on the 31st
                // call.
                if (holdTurns > 0 && run.turns == holdTurns) {
                    run.frameAfterHold = Time::frameCount - startFrame;
                    PushKey(SDLK_SPACE);
                }
                ++run.turns;
                // The cap ends a run whose replay stays held and would otherwise never finish.
                return !session.finished() && run.turns < 100000;
            },
            GameWindow::Pace::EveryTurn, [&] { return controls.rate(); });
        run.trace = trace.str();
        return run;
    }

private:
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void Keep(const char* name, const char* value) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        const char* old = std::getenv(name);
        kept_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value, 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(ReplayWindowTest, SAndSpaceChangeHowFastItIsShownButNotTheBattle) {
    constexpr int kFrames = 240;
    const session::BattleReplay replay = Undefended("English", kFrames);
    const Run normal = Play(replay, {});
    const Run twice = Play(replay, {SDLK_s});
    const Run thrice = Play(replay, {SDLK_s, SDLK_s});
    const Run held = Play(replay, {SDLK_SPACE}, 30);
    // Rules out the comparisons below passing on empty traces.
    EXPECT_NE(normal.trace, "");
    EXPECT_EQ(twice.trace, normal.trace);
    EXPECT_EQ(thrice.trace, normal.trace);
    EXPECT_EQ(held.trace, normal.trace);
    // If the normal run takes 240 turns, double speed should take about 120 and triple about 80;
    // the margin of 2 covers rounding and the first and last turns.
    EXPECT_NEAR(twice.turns, normal.turns / 2, 2);
    EXPECT_NEAR(thrice.turns, normal.turns / 3, 2);
    // Held, no frame of the battle runs; Space again plays it on.
    EXPECT_EQ(held.frameAfterHold, 0);
    EXPECT_NEAR(held.turns, normal.turns + 30, 2);
}

}  // namespace
}  // namespace qm::play
