// Cost of one frame of the engine: components updating and routines resuming.
#include <benchmark/benchmark.h>

#include "platform/world.h"

namespace tf {
namespace {

// Update only adds the frame time to a float, so what gets measured is mostly the engine's cost of
// reaching each component.
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += world().deltaTime(); }
};

struct Pulser : Component {
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }
    Routine Beat() {
        for (;;) {
            co_await NextFrame();
            ++beats;
            // At steps of 1/60 s, 0.05 s is about three frames, so a routine spends most frames
            // waiting and few counting a beat.
            co_await WaitForSeconds(0.05f);
        }
    }
};

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    World world(1);
    GameObject& board = world.CreateObject("Board");
    for (int i = 0; i < components; ++i) world.CreateObject("Card", &board).AddComponent<Spinner>();
    for (int i = 0; i < routines; ++i) world.CreateObject("Pulse", &board).AddComponent<Pulser>();
    // One step outside the timed loop keeps first-frame work out of the result.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Each Pulser is a component too: 1000 and 100 report 1100.
    state.counters["components"] = components + routines;
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Args({1000, 100})->Args({100, 10})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
