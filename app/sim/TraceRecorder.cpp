/*
 * Feeds battle events into two separate outputs: tallies for each side, counted with or without a
 * stream, and JSON lines, written only when a stream was given. Handlers that count do so before
 * they test keepTrace_, so a run without a trace still has its totals. Handlers that write pass
 * their own fields to Write, which puts the run's fields, the frame and the time in front of them.
 * The stream is only pointed to, so it must outlive the recorder's last event.
 */
#include "sim/TraceRecorder.h"

#include "platform/Time.h"

namespace qm::sim {

namespace {
const char* SideName(int side) {
    if (side == 0) return "ME";
    return side == 1 ? "AI" : "NONE";
}
}  // namespace

TraceRecorder::TraceRecorder(std::ostream* trace, int startFrame, double startTime)
    : trace_(trace), keepTrace_(trace != nullptr), startFrame_(startFrame), startTime_(startTime) {}

TraceRecorder::SideTally* TraceRecorder::Tally(int side) {
    if (side != 0 && side != 1) return nullptr;  // a hit made by no unit pays nobody
    return &sides_[static_cast<size_t>(side)];
}

// Callers test keepTrace_ first: building the fields is the costly part.
void TraceRecorder::Write(const char* ev, nlohmann::ordered_json fields) {
    // Starts from a copy, empty unless NameRun was called. The JSON type keeps insertion order, so
    // run and seed lead the line.
    nlohmann::ordered_json line = runFields_;
    // Counted from startFrame_: with a start of 500, frame 512 is written as 12.
    line["f"] = Time::frameCount - startFrame_;
    // Rounded to the microsecond so that the text does not depend on float noise in the sum.
    line["t"] =
        static_cast<double>(static_cast<long long>((Time::timeAsDouble - startTime_) * 1e6 + 0.5)) / 1e6;
    line["ev"] = ev;
    for (auto& [key, value] : fields.items()) line[key] = value;
    *trace_ << line.dump() << '\n';
}

void TraceRecorder::OnSpawn(const Spawn& e) {
    if (!keepTrace_) return;
    Write("spawn",
          {{"id", e.enemy}, {"lane", SideName(e.lane)}, {"slot", e.slot}, {"hp", e.hp}, {"stage", e.stage}});
}

void TraceRecorder::OnSummon(const Summon& e) {
    if (SideTally* tally = Tally(e.side)) ++tally->summons;
    if (!keepTrace_) return;
    Write("summon", {{"side", SideName(e.side)}, {"deck", e.deck}, {"cell", e.cell}, {"price", e.price}});
}

void TraceRecorder::OnMerge(const Merge& e) {
    if (SideTally* tally = Tally(e.side)) ++tally->merges;
    if (!keepTrace_) return;
    Write("merge", {{"side", SideName(e.side)}, {"deck", e.deck}, {"cell", e.cell}});
}

void TraceRecorder::OnUpgrade(const Upgrade& e) {
    if (!keepTrace_) return;
    // Built in steps because "element" appears only for an element upgrade; a gold upgrade has
    // just its level and price.
    nlohmann::ordered_json fields = {{"side", SideName(e.side)}, {"what", e.element ? "element" : "gold"}};
    if (e.element) fields["element"] = e.elementIndex;
    fields["level"] = e.level;
    fields["price"] = e.price;
    Write("upgrade", std::move(fields));
}

void TraceRecorder::OnHit(const Hit& e) {
    if (!keepTrace_) return;
    Write("hit", {{"enemy", e.enemy},
                  {"side", SideName(e.side)},
                  {"deck", e.deck},
                  {"type", e.type},
                  {"damage", e.damage},
                  {"cri", e.cri},
                  {"hp", e.hp}});
}

void TraceRecorder::OnStatus(const Status& e) {
    if (keepTrace_) Write("status", {{"enemy", e.enemy}, {"what", e.what}});
}

void TraceRecorder::OnKill(const Kill& e) {
    // A kill by neither side changes no tally, yet is still traced, with side "NONE".
    if (SideTally* tally = Tally(e.side)) {
        ++tally->kills;
        tally->goldEarned += e.gold;
    }
    if (!keepTrace_) return;
    Write("kill", {{"enemy", e.enemy}, {"side", SideName(e.side)}, {"gold", e.gold}});
}

void TraceRecorder::OnLeak(const Leak& e) {
    if (!keepTrace_) return;
    Write("leak", {{"enemy", e.enemy}, {"lane", SideName(e.lane)}, {"code", e.code}});
}

void TraceRecorder::OnStage(const Stage& e) {
    if (keepTrace_) Write("stage", {{"stage", e.stage}});
}

void TraceRecorder::OnResult(const Result& e) {
    if (!keepTrace_) return;
    Write("result", {{"code", e.code}, {"stage", e.stage}, {"boss_count", e.bossCount}});
}

}  // namespace qm::sim
