/*
 * Plays one battle to its end in the process-wide engine and sums it up as JSON. The engine is
 * reset and seeded and the scene for the mode is loaded; then the policy and the engine take
 * turns, frame by frame, until a result code appears or the time cap passes. A recorder listens to
 * the battle log meanwhile and keeps the tallies that the summary is built from. The battle lives
 * in global state, so a process can run only one at a time.
 */
#include "sim/BattleRun.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/BattleMeter.h"
#include "battle/DeckManager.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "progression/UIGameResult.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "shell/UIManager.h"
#include "sim/Policy.h"
#include "sim/TraceRecorder.h"

namespace qm::sim {

namespace {

// Zero means the battle is still undecided. A missing UI or result window also reads as zero, so
// the loop in Run then goes on until the time cap.
int ResultCode() {
    UIManager* ui = UIManager::_incetance;
    if (ui == nullptr || ui->_uiGameResult == nullptr) return 0;
    return ui->_uiGameResult->m_iResultCode;
}

// `elements` must point at four levels or more, since entries 0 to 3 are read without a check.
nlohmann::ordered_json SideSummary(const TraceRecorder::SideTally& tally, int goldLevel,
                                   const int* elements) {
    return {
        {"summons", tally.summons}, {"merges", tally.merges},
        {"gold_level", goldLevel},  {"element_levels", {elements[0], elements[1], elements[2], elements[3]}},
        {"kills", tally.kills},     {"gold_earned", tally.goldEarned}};
}

// The battle screen's own figures (its damage meter and luck line), as the player saw them.
void AddMeter(nlohmann::ordered_json& side, const BattleStats& stats, int s) {
    const BattleStats::Side& tally = stats.side(s);
    side["damage"] = tally.damage;
    side["damage_by_element"] = tally.byElement;
    nlohmann::ordered_json top = nlohmann::ordered_json::array();
    for (const BattleStats::Unit& unit : stats.TopUnits(s, BattleMeter::kUnitsShown))
        top.push_back({{"deck", unit.deck}, {"damage", unit.damage}, {"kills", unit.kills}});
    side["top_units"] = std::move(top);
    side["criticals"] = tally.criticals;
    side["normal_hits"] = tally.normalHits;
    // Rounded to three decimals: 12.34567 becomes 12346 and then 12.346.
    side["expected_criticals"] = static_cast<double>(std::lround(tally.expectedCriticals * 1000.0)) / 1000.0;
    side["summons_by_kind"] = tally.summonsByKind;
}

}  // namespace

BattleRun::Outcome BattleRun::Run(const SimOptions& options, uint64_t seed, bool keepTrace) {
    // A null pointer does not convert implicitly to bool, so this call picks the stream overload
    // and not this one again.
    if (!keepTrace) return Run(options, seed, nullptr);
    std::ostringstream trace;
    Outcome outcome = Run(options, seed, &trace);
    outcome.trace = std::move(trace).str();
    return outcome;
}

BattleRun::Outcome BattleRun::Run(const SimOptions& options, uint64_t seed, std::ostream* trace) {
    auto wallStart = std::chrono::steady_clock::now();
    Engine::Reset();
    GameManager::m_bGamePlay = false;  // a battle cut off by the time cap never cleared it
    // Seeded before the scenes are registered and built, so that random draws made while building
    // follow the seed too.
    Random::InitState(seed);
    Application::presentationShown = options.shown;  // as a rule nobody watches a simulated battle
    RegisterGameScenes();
    BuildGameWideObjects();

    const bool duel = options.mode == "pvp";
    SceneManager::LoadSceneImmediate(duel ? "Game_Pvp" : "Game_Team");
    // Made after the scene has loaded, so that the trace counts frames and time from the start of
    // play.
    TraceRecorder recorder(trace, Time::frameCount, Time::timeAsDouble);
    // The run's number is its distance from the first seed: with a first seed of 7, seed 9 is run
    // 2.
    if (options.runs > 1) recorder.NameRun(static_cast<int>(seed - options.seed), seed);
    BattleLog::listener = &recorder;
    std::unique_ptr<Policy> policy = Policy::Make(options.policy);

    const double startTime = Time::timeAsDouble;
    const int startFrame = Time::frameCount;
    while (ResultCode() == 0 && Time::timeAsDouble - startTime < options.maxSeconds) {
        if (policy) policy->Act();
        Engine::Step();
    }
    // The recorder is a local, so the global pointer to it must be cleared before this function
    // returns.
    BattleLog::listener = nullptr;

    GameManager* game = GameManager::_incetance;
    EnemyManager* enemies = EnemyManager::_incetance;
    double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double battleSeconds = Time::timeAsDouble - startTime;

    Outcome outcome;
    auto& s = outcome.summary;
    s["mode"] = duel ? "pvp" : "team";
    s["seed"] = seed;
    s["policy"] = options.policy;
    // Stays 0 when the time cap ended the battle.
    s["result"] = ResultCode();
    s["stage"] = game != nullptr ? game->StageCount : 0;
    s["boss_count"] = enemies != nullptr ? enemies->bossMakeCount_PVP_ME : 0;
    // Rounded to whole microseconds, which drops the floating-point noise of the time subtraction.
    s["battle_seconds"] = static_cast<double>(static_cast<long long>(battleSeconds * 1e6 + 0.5)) / 1e6;
    s["frames"] = Time::frameCount - startFrame;
    s["wall_seconds"] = wallSeconds;
    s["player"] = SideSummary(recorder.side(0), DeckManager::m_iGetGoldLevel, DeckManager::m_iElementalLevel);
    s["ai"] =
        SideSummary(recorder.side(1), AIDeckManager::AI_iGetGoldLevel, AIDeckManager::AI_iElementalLevel);
    if (const BattleMeter* meter = BattleMeter::_incetance) {
        const BattleStats& stats = meter->stats();
        AddMeter(s["player"], stats, 0);
        AddMeter(s["ai"], stats, 1);
        if (stats.ending().ended) {
            const BattleStats::Ending& end = stats.ending();
            s["ended_by"] = {{"lane", end.lane == 0 ? "ME" : "AI"},
                             {"enemy", end.enemy},
                             {"slot", end.slot},
                             {"stage", end.stage}};
        }
    }
    // Comes last because the summary above reads the managers, the meter and the static levels of
    // the finished battle.
    Engine::Reset();
    return outcome;
}

}  // namespace qm::sim
