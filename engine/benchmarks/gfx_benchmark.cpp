// Drawing costs: sprites of one atlas batched into one draw call, and laying text out.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/text_layout.h"

namespace tivra {
namespace {

// Only the drawing is timed: the scene is built and stepped one frame before the loop, so creating
// the objects and their first frame stay out of the result.
void SpritesOfOneAtlas(benchmark::State& state) {
    // The last argument, 0, keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!Display::Open({.width = 540, .height = 960})) {
        state.SkipWithError("no offscreen display");
        return;
    }
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.Scenes().CreateScene("Bench");
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // Four bytes a pixel, all 255, make an opaque white picture.
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    auto atlas =
        std::make_shared<Atlas>(Texture::FromPixels(64, 64, TextureFormat::Rgba8, pixels, "atlas"),
                                std::vector<Sprite>{{nullptr, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, 1, {}, "a"},
                                                    {nullptr, {32, 32, 32, 32}, {0.5f, 0.5f}, 100, 1, {}, "b"}});
    int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene.CreateObject("S");
        // Rows of 50, a tenth of a unit apart: sprite 0 lies at (-2.5, -4) and sprite 1999 at
        // (2.4, -0.1).
        o->SetLocalPosition({float(i % 50) * 0.1f - 2.5f, float(i / 50) * 0.1f - 4, 0});
        // Neighbours alternate between the two sprites, so the rectangles differ while the texture
        // stays the same.
        o->AddComponent<SpriteRenderer>()->sprite = atlas->Find(i % 2 ? "a" : "b");
    }
    engine.StepFrames(1);
    for (auto _ : state) {
        Graphics::DrawFrame();
    }
    // Read before the engine is reset and the display closed, while the last timed frame is still
    // the latest one drawn.
    state.counters["draw_calls"] = Graphics::LastDrawCalls();
    engine.Reset();
    Display::Close();
}
BENCHMARK(SpritesOfOneAtlas)->Arg(2000)->Unit(benchmark::kMillisecond);

void LayingOutAParagraph(benchmark::State& state) {
    TextStyle style;
    style.size = 24;
    const char* text = "The <b>quick</b> brown fox jumps over the <color=#ffcc00>lazy</color> dog, 1,240 times.";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutText(text, style, {0, 0, 300, 400}));
    }
}
BENCHMARK(LayingOutAParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivra
