#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include <nlohmann/json.hpp>

#include "battle/BattleLog.h"

namespace qm::sim {

// Listens to a battle: tallies each side's play and, when given a stream, writes every event to it
// as one JSON line with its frame and battle time, as it happens (a long battle's trace is never
// held whole).
class TraceRecorder : public BattleLog {
public:
    struct SideTally {
        int summons = 0;
        int merges = 0;
        int kills = 0;
        long long goldEarned = 0;
    };

    TraceRecorder(std::ostream* trace, int startFrame, double startTime);

    // In a trace of several runs, every event names its run and seed.
    void NameRun(int run, uint64_t seed) { runFields_ = {{"run", run}, {"seed", seed}}; }
    const SideTally& side(int s) const { return sides_[s == 0 ? 0 : 1]; }  ///< 0 the player, 1 the computer

    void OnSpawn(const Spawn& e) override;
    void OnSummon(const Summon& e) override;
    void OnMerge(const Merge& e) override;
    void OnUpgrade(const Upgrade& e) override;
    void OnHit(const Hit& e) override;
    void OnStatus(const Status& e) override;
    void OnKill(const Kill& e) override;
    void OnLeak(const Leak& e) override;
    void OnStage(const Stage& e) override;
    void OnResult(const Result& e) override;

private:
    SideTally* Tally(int side);
    void Write(const char* ev, nlohmann::ordered_json fields);

    std::ostream* trace_;
    bool keepTrace_;
    int startFrame_;
    double startTime_;
    nlohmann::ordered_json runFields_ = nlohmann::ordered_json::object();
    std::array<SideTally, 2> sides_{};
};

}  // namespace qm::sim
