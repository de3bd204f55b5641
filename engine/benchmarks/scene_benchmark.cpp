// Frame costs of the scene layer: components that update, components that only sit there, and tweens.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

// Does a single addition for each update, so the timing is mostly that of the engine reaching and
// calling its components.
struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override { angle += Time::DeltaTime(); }
};

// Overrides nothing, and so shows what a component costs by merely being there.
struct Idle : Component {};

// Fills a scene with one component of type T on each object and times single frames of it.
template <typename T>
void Frames(benchmark::State& state) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.Scenes().CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        scene.CreateObject("O")->AddComponent<T>();
    }
    engine.StepFrames(2);  // starts, and drops hooks that are not overridden
    for (auto _ : state) {
        engine.StepFrames(1);
    }
    engine.Reset();
}

void UpdatingComponents(benchmark::State& state) {
    Frames<Spinner>(state);
}
void IdleComponents(benchmark::State& state) {
    Frames<Idle>(state);
}

void RunningTweens(benchmark::State& state) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.Scenes().CreateScene("Bench");
    auto* owner = scene.CreateObject("Owner");
    // Sized once, before the tweens take references to it, and never resized after. The reset at
    // the end comes before this vector is destroyed, so the callbacks do not outlive what they
    // write to.
    std::vector<float> values(size_t(state.range(0)));
    for (size_t i = 0; i < values.size(); ++i) {
        // The length of a million seconds keeps the tweens running throughout the loop instead of
        // finishing partway.
        TweenFromTo<float>(owner, 0, 1, 1e6f, [&values, i](float v) { values[i] = v; });
    }
    for (auto _ : state) {
        engine.StepFrames(1);
    }
    engine.Reset();
}

BENCHMARK(UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivra
