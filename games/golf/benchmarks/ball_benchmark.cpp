// The ball's cost on a real hole: one fixed step of a ball in flight and one rolling, and a tee shot's whole launch
// (its adjustment's predictions and the nudge's); and a hole's making from its blueprint, as its load does it.

#include <benchmark/benchmark.h>

#include "games/golf/course/course_library.h"
#include "games/golf/physics/authored_tunings.h"
#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf {
namespace {

// The hole and tunings that a ball benchmark needs, built before its timed loop. The blueprint
// lookup is dereferenced unchecked, so the name must be one the library holds. World() is
// assembled from these members, and each caller keeps its Bench in a local that outlives the
// world.
struct Bench {
    Hole hole{BuildHoleLayout(*FindHoleBlueprint("Meadowbrook"))};
    SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    ClubTuningLibrary clubs = MakeClubTuningLibrary();
    GameTuning game = MakeGameTuning();
    PhysicsWorld World() { return PhysicsWorld{hole, surfaces, colliders, clubs, game, Vec3(1, 0, 0.5f)}; }
};

// Each pass advances the moment the previous pass left, so the timing averages over the points of
// a flight rather than repeating its first step.
void FlightStep(benchmark::State& state) {
    Bench bench;
    const PhysicsWorld world = bench.World();
    const BallMoment start(BallMoment::EState::Carry, ESurfaceType::_INVALID, Vec3(0, 40, -150),
                           tivra::Quat(1, 0, 0, 0), Vec3(0, 5, 40), Vec3(300, 0, 0), Vec3(0), false, false);
    BallMoment m = start;
    for (auto _ : state) {
        // Once the ball is no longer live or leaves Carry, the flight starts over, which keeps
        // other kinds of step out of the figure.
        if (!m.IsLive() || m.state != BallMoment::EState::Carry) {
            m = start;
        }
        GolfPhysics::AdvanceBall(world, 2, m, m, {});
        benchmark::DoNotOptimize(m.position);
    }
}
BENCHMARK(FlightStep);

void RollStep(benchmark::State& state) {
    Bench bench;
    const PhysicsWorld world = bench.World();
    // The height is the terrain's at x 0, z -50 plus the ball's radius, which puts the centre one
    // radius above the ground: over terrain at 2, it is 2 plus the radius.
    const Vec3 at(0, bench.hole.Terrain().WorldHeight(Vec3(0, 0, -50)) + GolfPhysics::kBallRadiusDisplay, -50);
    const BallMoment start(BallMoment::EState::Roll, ESurfaceType::Fairway, at, tivra::Quat(1, 0, 0, 0), Vec3(0, 0, 4),
                           Vec3(0), Vec3(0), false, false);
    BallMoment m = start;
    for (auto _ : state) {
        // A roll that has ended is put back to the start, so the next step is a rolling one again.
        if (m.state != BallMoment::EState::Roll) {
            m = start;
        }
        GolfPhysics::AdvanceBall(world, 2, m, m, {});
        benchmark::DoNotOptimize(m.position);
    }
}
BENCHMARK(RollStep);

// The shot is rebuilt in every pass, so finding the aim point along the hole's path is timed
// together with the launch calculation.
void TeeShotLaunch(benchmark::State& state) {
    Bench bench;
    const PhysicsWorld world = bench.World();
    const Tee& tee = bench.hole.CurrentTee();
    for (auto _ : state) {
        ShotParams shot;
        shot.shotContext = {EShotType::Tee, ESurfaceType::Fairway};
        shot.clubIndex = kDriver;
        shot.startPosition = tee.ballPoint + Vec3(0, GolfPhysics::kBallRadiusDisplay, 0);
        shot.aimPoint = bench.hole.FindPointOnPath(shot.startPosition, 240);
        const BallMoment launch = GolfPhysics::CalculateLaunchMoment(
            world, 2, shot, GolfPhysics::LiveShotOptions(shot.aimPoint.y, bench.hole.CurrentFlag().position));
        benchmark::DoNotOptimize(launch.velocity);
    }
}
BENCHMARK(TeeShotLaunch);

// The blueprint is found once, outside the loop. Each pass then times a full build and also the
// layout's destruction, since it is local to the loop body.
void HoleLayoutMade(benchmark::State& state) {
    const HoleBlueprint& blueprint = *FindHoleBlueprint("Meadowbrook");
    for (auto _ : state) {
        const HoleLayout layout = BuildHoleLayout(blueprint);
        benchmark::DoNotOptimize(layout.terrain.SplatTexels().data());
    }
}
BENCHMARK(HoleLayoutMade)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tivra3PrimeGolf
