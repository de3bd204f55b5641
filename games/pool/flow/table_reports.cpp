// What the table reports, passed on to the rules, the groups and the screens: the balls starting and stopping,
// contacts, cushions, pockets, each pocketed ball's way down to the tray, a ball off the table, the cue ball's return.

#include "games/pool/flow/pool_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/pool/physics/quadratic_curve.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

// --- the table's reports

void PoolWorld::BallsStartedMoving() {
    if (mode) {
        mode->BallsStartedMoving();
    }
    tableSO.BallsStartedMovingEvent.Raise();
}

void PoolWorld::BallsStoppedMoving() {
    if (mode) {
        mode->BallsStoppedMoving();
    }
    View().BallsOnTableChanged();
    View().BallsStopped();
    tableSO.BallsStoppedMovingEvent.Raise();
    if (cueBallWaitingReturn) {
        cueBallWaitingReturn = false;
        if (BallMovementSystem* t = table.TryGet()) {
            t->ReturnCueBall();
        }
    }
}

void PoolWorld::BallCollision(BallInfo& a, BallInfo& b, float /*impulse*/) {
    // Each ball reports the contact; the rules take both, and the sound plays once.
    if (mode && !breakRunning) {
        mode->BallsCollision(a.id, b.id);
    }
    View().FirstContact();
    tableSO.BallCollisionEvent.Raise(a, b);
}

void PoolWorld::BallRailCollision(BallInfo& ball, float impulse) {
    if (mode && !breakRunning) {
        mode->BallRailCollision(ball.id);
    }
    View().FirstContact();
    tableSO.BallRailCollisionEvent.Raise(ball, impulse);
}

void PoolWorld::BallPocketRailCollision(BallInfo& ball) {
    if (mode && !breakRunning) {
        mode->BallPocketRailCollision(ball.id);
    }
    View().FirstContact();
    tableSO.BallPocketRailCollisionEvent.Raise(ball);
    View().Sound("jaw", 0.5f);
}

void PoolWorld::BallInPocket(BallInfo& ball, int pocket) {
    const bool legal = !ball.isCueBall && mode && mode->WasBallCorrectlySunk(ball.id);
    // The break's drops light no pocket.
    if (mode && !mode->GameEnded() && !mode->IsBreakTurn()) {
        BallPocketedLight(ball.id, pocket, legal);
    }
    View().FirstContact();
    tableSO.BallInPocketEvent.Raise(ball, pocket);
    if (mode && !mode->GameEnded()) {
        mode->BallInPocket(ball.id, pocket);
    }
    pocketPaths[ball.id] = Start(PocketPath(tivra::Ref(&ball), pocket));
    tableSO.BallDriverEvent.Raise(ball, pocket);
    View().BallsOnTableChanged();
}

tivra::Routine PoolWorld::PocketPath(tivra::Ref<BallInfo> ref, int pocket) {
    BallInfo* ball = ref.TryGet();
    if (!ball) {
        co_return;
    }
    const bool cue = ball->isCueBall;
    if (cue) {
        cueBallInPocketPath = true;
    }
    // Into the pocket's middle, then down out of sight; a piece of no length is skipped.
    const Vec3 start = ball->Owner().Position();
    const Vec3 centre = TableInfo::PocketCentre(pocket) + Vec3(0, TableInfo::kBallRadius, 0);
    const Vec3 points[] = {start, centre, centre - Vec3(0, 0.09f, 0)};
    for (int piece = 0; piece < 2; ++piece) {
        const Vec3 a = points[piece], b = points[piece + 1];
        const float length = glm::length(b - a);
        if (length < 1e-5f) {
            continue;
        }
        const float speed = 0.6f;
        float travelled = 0;
        while (travelled < length) {
            co_await tivra::NextFrame();
            ball = ref.TryGet();
            if (!ball) {
                co_return;
            }
            travelled = std::min(length, travelled + speed * tivra::Time::DeltaTime() * float(clock.TimeScale()));
            ball->Owner().SetPosition(a + (b - a) * (travelled / length));
        }
    }
    ball = ref.TryGet();
    if (!ball) {
        co_return;
    }
    if (!cue) {
        co_await RollDownTray(ref);
        co_return;
    }
    cueBallInPocketPath = false;
    ball->Owner().SetActive(false);
    BallMovementSystem* t = table.TryGet();
    if (!t || GameEnded() || breakRunning) {
        co_return;
    }
    if (!t->BallsInMove()) {
        t->ReturnCueBall();
    } else {
        cueBallWaitingReturn = true;
    }
}

std::vector<Vec3> PoolWorld::TrayPoints() {
    // The return tray runs along the foot rail's outside, falling gently from its head at the right to its end at
    // the left.
    const float z = TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth + 0.05f;
    return {{TableInfo::kHalfWidth, 0.035f, z}, {0, 0.027f, z}, {-TableInfo::kHalfWidth, 0.02f, z}};
}

tivra::Routine PoolWorld::RollDownTray(tivra::Ref<BallInfo> ref) {
    BallInfo* ball = ref.TryGet();
    if (!ball) {
        co_return;
    }
    // Each ball stops behind those already down, two and a half radii for each of them short of the end.
    const float offset = float(trayCount) * ball->Radius() * 2.5f;
    ++trayCount;
    const std::vector<Vec3> tray = TrayPoints();
    Vec3 previous = ball->Owner().Position();
    previous.x = tray.front().x;
    previous.z = tray.front().z;
    ball->Owner().SetPosition(previous);
    const BallPath path = MakeBallPath(previous, tray);
    const Vec3 end = QuadraticCurve::CalculateValue(path.points, 1);
    // At one chord length a second, on the engine's time: the tray rolls on while the game is paused. A ball
    // never goes past 99% of the way.
    float elapsed = 0;
    for (;;) {
        co_await tivra::NextFrame();
        ball = ref.TryGet();
        if (!ball) {
            co_return;
        }
        const float dt = tivra::Time::DeltaTime();
        if (dt <= 1e-6f) {
            continue;
        }
        elapsed += dt;
        const float t = path.Length() > 0 ? elapsed / path.Length() : 1;
        Vec3 at = QuadraticCurve::CalculateValue(path.points, std::clamp(t, 0.0f, 1.0f) * 0.99f);
        const bool placed = glm::length(at - end) < offset;
        if (placed) {
            at = previous;
        }
        // It rolls as it goes.
        const Vec3 step = at - previous;
        const Vec3 axis = glm::cross(Vec3(0, 1, 0), step);
        if (glm::length(axis) > 1e-7f) {
            ball->Owner().SetRotation(
                tivra::AngleAxisRadians(glm::length(step) / ball->Radius(), glm::normalize(axis)) *
                ball->Owner().Rotation());
        }
        ball->Owner().SetPosition(at);
        previous = at;
        if (t >= 1 || placed) {
            break;
        }
    }
    ballsInPipe.push_back(ball->id);
    tableSO.BallsInPipeEvent.Raise(ballsInPipe);
}

void PoolWorld::BallOutOfTable(BallInfo& ball) {
    tableSO.BallOutOfTableEvent.Raise(ball);
    if (mode && !breakRunning) {
        mode->OnBallOutOfTable(ball.id);
    }
}

void PoolWorld::CueBallReturnedToTable(BallInfo& ball) {
    tableSO.ReturnCueBallToTableEvent.Raise(ball);
    View().BallsOnTableChanged();
    if (mode) {
        mode->CueBallReturnedToTable();
    }
    (void)ball;
}

void PoolWorld::FinishEarly() {
    if (mode) {
        mode->FinishGame();
    }
}

}  // namespace Tivra3PrimePool
