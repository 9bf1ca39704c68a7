#include <cmath>
#include <string_view>

#include <benchmark/benchmark.h>

#include "BusyBattle.h"
#include "draw/FrameBuilder.h"
#include "platform/Engine.h"

namespace qm {
namespace {

// A font whose every byte is 0.6 of its size wide: the list's own work, without a font's.
class FixedMeasure : public draw::TextMeasure {
public:
    Size Measure(std::string_view text, int pixels) override {
        return {static_cast<int>(std::lround(0.6 * pixels * static_cast<double>(text.size()))),
                pixels + pixels / 4};
    }
    int LineSkip(int pixels) override { return pixels + pixels / 4 + 2; }
};

// Building a shown frame's draw list (figures, their motion, shots, numbers, bars) for a phone's
// canvas after range(0) seconds of a greedy co-operative battle: what the page pays before painting.
void BM_BuildBattleDrawList(benchmark::State& state) {
    auto player = bench::StartBusyBattle(static_cast<int>(45 * state.range(0)));
    FixedMeasure measure;
    draw::FrameBuilder builder;
    size_t items = 0, vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player->Act();
        Engine::Step();
        state.ResumeTiming();
        const draw::DrawList& list = builder.Build(measure, 1.625f);
        items = list.items.size();
        vertices = list.vertices.size();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["vertices"] = static_cast<double>(vertices);
    Engine::Reset();
}
BENCHMARK(BM_BuildBattleDrawList)->Arg(40)->Arg(560)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
