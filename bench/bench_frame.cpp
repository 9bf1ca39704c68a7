/*
 * Times Engine::Step with 100, 300 or 1000 objects, each carrying a component with a frame update
 * and an endless coroutine. The engine's state is global, so it is reset before and after.
 */
#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace qm {
namespace {

// A unit-like behaviour: per-frame work plus an attack routine on a timer.
class Busy : public Behaviour {
public:
    int ticks = 0;
    void Start() override { StartCoroutine(Loop()); }
    void Update() override { ++ticks; }
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.5f};
            ++ticks;
            co_await NextFrame{};
        }
    }
};

void BM_FrameWithBehavioursAndRoutines(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = GameObject::Create("unit");
        object->AddComponent<Busy>();
    }
    // Keeps the first frame's one-time work out of the timing.
    Engine::Step();
    for (auto _ : state) Engine::Step();
    // Counts object-frames: 200 steps of 300 objects make 60000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_FrameWithBehavioursAndRoutines)->Arg(100)->Arg(300)->Arg(1000);

}  // namespace
}  // namespace qm
