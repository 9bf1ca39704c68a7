#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattlePause.h"
#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "progression/Global.h"
#include "progression/UIGameResult.h"
#include "shell/UIManager.h"
#include "sim/Policy.h"
#include "sim/TraceRecorder.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// A pause, as Space gives it between two shown frames: from the first frame after `atSeconds` of
// battle (or after the first merge from then on) for `frames` shown frames.
struct Pause {
    double atSeconds;
    bool afterMerge;
    int frames;
};

// What the battle did, event by event, with its game time and every field but the shown frame.
struct Battle {
    std::vector<nlohmann::json> events;
    int result = 0;
};

// Paired battles: the same seed and the same touches of the greedy player, with and without
// pauses. A pause is beside the battle's rules, so it may change nothing but the frames shown.
class PauseIsAFreezeTest : public test::BattleSceneFixture {
protected:
    // One battle of the named player, with `between` called before each of its frames (it may step
    // frames of its own: the player does not act in those).
    Battle Play(const char* scene, uint64_t seed, const char* policy, double seconds, bool keepFrames,
                const std::function<void(double battleSeconds, int merges)>& between) {
        Engine::Reset();
        ClearBattleState();
        // The game-wide record keeper of a fresh record, with its free rewards' timers at 600 s, as
        // the title scene leaves it.
        PlayerPrefs::Reset();
        GameObject* global = GameObject::Create("Global");
        global->AddComponent<Global>();
        GameObject::DontDestroyOnLoad(global);
        Random::InitState(seed);
        EXPECT_NE(LoadBattle(scene), nullptr);
        std::ostringstream trace;
        sim::TraceRecorder recorder(&trace, Time::frameCount, Time::timeAsDouble);
        BattleLog::listener = &recorder;
        std::unique_ptr<sim::Policy> player = sim::Policy::Make(policy);
        const double start = Time::timeAsDouble;
        while (Result() == 0 && Time::timeAsDouble - start < seconds) {
            between(Time::timeAsDouble - start, recorder.side(0).merges);
            player->Act();
            Engine::Step();
        }
        BattleLog::listener = nullptr;
        Battle battle;
        battle.result = Result();
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (!keepFrames) event.erase("f");
            battle.events.push_back(std::move(event));
        }
        return battle;
    }

    // The greedy player's battle with these pauses, its events without their frames.
    Battle Play(const char* scene, uint64_t seed, std::vector<Pause> pauses, double seconds) {
        size_t next = 0;
        int mergesSeen = 0;
        Battle battle = Play(scene, seed, "greedy", seconds, false, [&](double at, int merges) {
            const bool merged = merges != mergesSeen;
            mergesSeen = merges;
            if (next >= pauses.size() || at < pauses[next].atSeconds || (pauses[next].afterMerge && !merged))
                return;
            BattlePause::_incetance->TogglePause();
            for (int i = 0; i < pauses[next].frames; ++i) Engine::Step();
            BattlePause::_incetance->TogglePause();
            ++next;
        });
        EXPECT_EQ(next, pauses.size()) << "every pause was taken";
        return battle;
    }

    static int Result() {
        UIManager* ui = UIManager::_incetance;
        return ui != nullptr && ui->_uiGameResult != nullptr ? ui->_uiGameResult->m_iResultCode : 0;
    }

    // The first event in which the two differ, or none.
    static std::string FirstDifference(const Battle& with, const Battle& without) {
        for (size_t i = 0; i < with.events.size() && i < without.events.size(); ++i) {
            if (with.events[i] != without.events[i])
                return "event " + std::to_string(i) + ": " + with.events[i].dump() + " instead of " +
                       without.events[i].dump();
        }
        if (with.events.size() != without.events.size())
            return std::to_string(with.events.size()) + " events instead of " +
                   std::to_string(without.events.size());
        return "";
    }
};

TEST_F(PauseIsAFreezeTest, PausesOfAnyLengthAtAnyMomentChangeNoEventOrItsTime) {
    struct Case {
        const char* scene;
        uint64_t seed;
        double seconds;
        std::vector<Pause> pauses;
        const char* why;
    };
    // Pauses every few seconds, at moments that fall at every point of the units' attack rhythm.
    auto every = [](double from, double step, int count, bool afterMerge, int frames) {
        std::vector<Pause> pauses;
        for (int i = 0; i < count; ++i) pauses.push_back({from + step * i, afterMerge, frames});
        return pauses;
    };
    const std::vector<Case> cases = {
        {"Game_Team", 1, 240.0, every(10.0, 2.3, 80, false, 1), "one frame, again and again"},
        {"Game_Team", 2, 240.0, every(10.0, 20.0, 6, true, 1), "one frame after each of several merges"},
        {"Game_Team", 3, 240.0, every(4.0, 5.3, 40, false, 9), "0.2 s, again and again"},
        {"Game_Pvp", 2, 120.0, every(6.0, 3.7, 25, false, 1), "a duel's one-frame pauses"},
        {"Game_Team", 1, 240.0, {{20.0, false, 1}}, "one frame mid-wave"},
        {"Game_Team", 1, 240.0, {{12.0, true, 1}, {30.0, true, 9}}, "right after a merge lands"},
        {"Game_Team", 2, 240.0, {{5.0, false, 9}, {25.0, true, 135}}, "0.2 s, then 3 s after a merge"},
        {"Game_Team", 3, 240.0, {{3.0, false, 135}, {8.0, false, 1}, {8.5, false, 1}}, "close together"},
        {"Game_Pvp",
         1,
         90.0,
         {{10.0, false, 1}, {20.0, false, 1}, {30.0, true, 1}},
         "a duel's one-frame pauses"},
        {"Game_Pvp", 4, 90.0, {{15.0, true, 9}, {40.0, false, 135}}, "a duel, 0.2 s and 3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " seed " + std::to_string(c.seed) + ": " + c.why);
        const Battle without = Play(c.scene, c.seed, {}, c.seconds);
        const Battle with = Play(c.scene, c.seed, c.pauses, c.seconds);
        ASSERT_GT(without.events.size(), 100u);
        EXPECT_EQ(with.result, without.result);
        EXPECT_EQ(FirstDifference(with, without), "");
    }
}

// The quit question is no pause: with it open for 30 s the battle runs as it does without it, frame
// for frame (nobody touches the board behind it), and the free rewards' timers count on.
TEST_F(PauseIsAFreezeTest, TheQuitQuestionLeavesTheBattleRunning) {
    constexpr double kOpenAt = 8.0;
    constexpr int kOpenFrames = 30 * 45;
    for (const char* scene : {"Game_Team", "Game_Pvp"}) {
        SCOPED_TRACE(scene);
        Battle battles[2];
        float timerLeft[2] = {0.0f, 0.0f};
        std::string stage[2];
        for (int asked : {0, 1}) {
            bool opened = false;
            battles[asked] = Play(scene, 5, "idle", 60.0, true, [&](double at, int) {
                if (opened || at < kOpenAt) return;
                opened = true;
                if (asked) Input::BackKey();
                Engine::Step();
                EXPECT_EQ(UIManager::_incetance->g_GameExitPopup->activeSelf(), asked == 1);
                EXPECT_FALSE(BattlePause::_incetance->paused());
                for (int i = 0; i < kOpenFrames; ++i) Engine::Step();
                if (asked) Input::BackKey();
                timerLeft[asked] = Global::m_fFreeKeyReaminTime;
                stage[asked] = GameManager::_incetance->lbl_StageText->text;
            });
            EXPECT_FALSE(UIManager::_incetance->g_GameExitPopup->activeSelf());
        }
        ASSERT_GT(battles[0].events.size(), 40u);
        EXPECT_EQ(FirstDifference(battles[1], battles[0]), "");
        EXPECT_EQ(battles[1].result, battles[0].result);
        EXPECT_EQ(stage[1], stage[0]);
        EXPECT_EQ(timerLeft[1], timerLeft[0]);
        EXPECT_LT(timerLeft[1], 600.0f - 30.0f);
    }
}

}  // namespace
}  // namespace qm
