// The cost of a pool break: a full rack struck at break speed, stepped 20 ms at a time as the game steps it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/physics/tests/test_table.h"

namespace tivra {
namespace {

void BreakOfAFullRack(benchmark::State& state) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    // Each frame's best time over the runs: the cost of the physics without what else the machine is doing.
    std::vector<double> best(50, 1e9);
    double total = 0;
    int frames = 0;
    int innerSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Reset();
        Scene& scene = engine.Scenes().CreateScene("Bench");
        test::TestTable table(scene);
        table.AddRack(0.5f);
        Rigidbody* cue = table.AddBall(-0.6f, 0.01f);
        for (Rigidbody* ball : table.balls) {
            ball->Sleep();  // as the game lays out a rack
        }
        test::TestTable::Strike(*cue, Vec3(1, 0, 0), test::kBreakSpeed);
        state.ResumeTiming();
        // The first second holds the fast and crowded part of the break.
        for (int frame = 0; frame < 50; ++frame) {
            auto start = std::chrono::steady_clock::now();
            PhysicsWorld::Get().Simulate(0.02f);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best[size_t(frame)] = std::min(best[size_t(frame)], seconds);
            total += seconds;
            innerSteps += PhysicsWorld::Get().LastInnerSteps();
            ++frames;
        }
    }
    engine.Reset();
    state.counters["ms_per_frame"] = total / frames * 1e3;
    state.counters["slowest_frame_ms"] = *std::max_element(best.begin(), best.end()) * 1e3;
    state.counters["inner_steps_per_frame"] = double(innerSteps) / frames;
}
BENCHMARK(BreakOfAFullRack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivra
