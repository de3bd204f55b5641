// 3D drawing costs: a scene of a few hundred kit meshes under a shadowing key light, a frame at a time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/picking.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

// A grid of `count` meshes of four kinds on a floor, seen from above at an angle.
void BuildGrid(Scene& scene, int count, bool instancing = false) {
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetLocalPosition({0, 14, -18});
    // The direction is the camera's position negated, so the camera looks straight at the origin,
    // the middle of the floor.
    cam->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -14, 18)), Vec3(0, 1, 0)));
    auto* camera = cam->AddComponent<Camera>();
    camera->projection = Camera::Projection::Perspective;
    camera->fieldOfView = 55;
    camera->nearPlane = 0.1f;
    camera->farPlane = 100;
    SceneObject* sun = scene.CreateObject("Sun");
    sun->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.5f, -1, 0.4f)), Vec3(0, 1, 0)));
    sun->AddComponent<Light>();
    scene.CreateObject("Environment")->AddComponent<Environment>();
    auto floor = scene.CreateObject("Floor")->AddComponent<MeshRenderer>();
    floor->mesh = meshkit::Plane({40, 40});
    floor->material = LitMaterial::Make(Color::Hex(0xd8d0c0), 0.8f);
    // Each mesh and each material is made once and shared by the objects below, which is what
    // gives instancing equal meshes to put together.
    const MeshPtr kinds[4] = {meshkit::RoundedBox({0.8f, 0.8f, 0.8f}, 0.12f, 3), meshkit::Sphere(0.45f, 24, 12),
                              meshkit::Cylinder(0.35f, 0.9f, 24, 0.05f), meshkit::Torus(0.35f, 0.1f, 32, 12)};
    const LitMaterialPtr paints[4] = {LitMaterial::Make(Color::Hex(0xd9483b)), LitMaterial::Make(Color::Hex(0x4bb3a7)),
                                      LitMaterial::Make(Color::Hex(0xe8b34a), 0.3f, 0.9f),
                                      LitMaterial::Make(Color::Hex(0x8e6cd8))};
    // Applies to the four shared paints only; the floor has a material of its own and is left out.
    for (const auto& paint : paints)
        paint->instancing = instancing;
    // The smallest square that holds them all: 300 meshes give a side of 18, with 324 places. A
    // count of zero gives a side of zero, but then the loop that divides by it does not run.
    int side = int(std::ceil(std::sqrt(float(count))));
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene.CreateObject("M");
        // Half a side is taken off to centre the grid. With a side of 18, mesh 0 lies at (-9.9,
        // 0.5, -9.9) and mesh 299, in column 11 of row 16, at (2.2, 0.5, 7.7).
        o->SetLocalPosition(
            {(float(i % side) - float(side) * 0.5f) * 1.1f, 0.5f, (float(i / side) - float(side) * 0.5f) * 1.1f});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = kinds[i % 4];
        // The mesh changes with every object and the paint with every fourth, so 16 objects in a
        // row show all 16 pairs. Object 5 is a sphere in the second paint.
        r->material = paints[(i / 4) % 4];
    }
}

// Times DrawFrame alone on a still scene: the engine is not stepped inside the loop, so no update
// costs are mixed in.
void FrameOfMeshes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!Display::Open({.width = 540, .height = 960})) {
        state.SkipWithError("no offscreen display");
        return;
    }
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    RenderQuality q;
    // One argument switches shadows and multisampling together, so the difference between two runs
    // is the cost of both.
    q.shadows = state.range(1) ? RenderQuality::Shadows::Soft : RenderQuality::Shadows::Off;
    q.antiAliasing = state.range(1) ? 4 : 0;
    RenderQuality::Set(q);
    BuildGrid(engine.Scenes().CreateScene("Bench"), int(state.range(0)), state.range(2) != 0);
    engine.StepFrames(1);
    Graphics::DrawFrame();  // uploads the meshes and compiles the shaders
    for (auto _ : state) {
        Graphics::DrawFrame();
    }
    // Both counters describe the last frame drawn, so they are read before the scene is taken
    // down.
    state.counters["draw_calls"] = Graphics::LastDrawCalls();
    state.counters["meshes"] = World3D::LastMeshesDrawn();
    engine.Reset();
    // The quality set above is shared by the whole process; without this it would carry over into
    // benchmarks that run later.
    RenderQuality::Reset();
    Display::Close();
}
// Arguments: meshes, whether shadows and 4x multisampling are on, and whether equal meshes are instanced.
BENCHMARK(FrameOfMeshes)
    ->Args({300, 1, 0})
    ->Args({300, 0, 0})
    ->Args({300, 1, 1})
    ->Args({300, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Casts the same ray on every pass, through the point (270, 480), which is the middle of a 540 by
// 960 screen. It opens no display and draws nothing.
void PickingAmongMeshes(benchmark::State& state) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.Scenes().CreateScene("Bench");
    BuildGrid(scene, int(state.range(0)));
    engine.StepFrames(1);
    Camera* camera = Camera::Main();
    int hits = 0;
    for (auto _ : state) {
        MeshHit hit;
        hits += RaycastMeshes(ScreenPointToRay(*camera, {270, 480}), hit);
    }
    // The sum depends on every cast, and handing it over here keeps the compiler from dropping the
    // casts as unused.
    benchmark::DoNotOptimize(hits);
    engine.Reset();
}
BENCHMARK(PickingAmongMeshes)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivra
