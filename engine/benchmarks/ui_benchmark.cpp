// Interface costs: laying out a screen of panels, rows, pictures, labels and buttons, as a game's canvas holds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/ui.h"

namespace tivra {
namespace {

// Each panel holds a title and four rows of a label and a button, so the argument of 10 gives 40
// rows with 40 labels and 40 buttons.
void LayingOutAScreen(benchmark::State& state) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.Scenes().CreateScene("Bench");
    Ui screen = Ui::Screen(scene, "Canvas", {540, 1170});
    for (int p = 0; p < state.range(0); ++p) {
        Ui panel = screen.Panel("Panel" + std::to_string(p)).Column({.gap = 8, .padding = 12});
        panel.Title("Title");
        for (int r = 0; r < 4; ++r) {
            Ui row = panel.Child("Row").Row({.gap = 6});
            row.Text("Label", 18);
            row.PrimaryButton("OK");
        }
    }
    // The first layout of the new screen is done untimed; the loop then measures laying out again
    // a screen in which nothing has changed.
    InterfaceSystem::Layout();
    for (auto _ : state) {
        InterfaceSystem::Layout();
        benchmark::DoNotOptimize(InterfaceSystem::Elements().size());
    }
    engine.Reset();
}
BENCHMARK(LayingOutAScreen)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivra
