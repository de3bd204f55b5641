/*
 * Shows the aim while the player plans or makes a shot: a ring at the aim point and tubes along
 * the predicted path. Each late update sets the visibility and places the ring, then compares a
 * text key of the shot with the last one. Only a changed key runs the prediction, whose point
 * lists are then turned into new meshes, so the prediction must come before the tubes are built.
 */
#include "games/golf/presentation/aim_indicator.h"

#include "engine/core/format.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;

bool ShowsAim(EState state) {
    return state == EState::PlanningIdle || state == EState::PlanningCameraDrag ||
           state == EState::PlanningAimPointDrag || state == EState::ExecuteIdle || state == EState::ExecuteEngaged ||
           state == EState::PuttingIdle || state == EState::PuttingEngaged;
}

// A tube along the points, thinned to every other point past the first dozen; a speck when there are too few.
tivra::MeshPtr Tube(const std::vector<Vec3>& points, float radius) {
    std::vector<Vec3> path;
    for (size_t i = 0; i < points.size(); ++i) {
        // Of 20 points this keeps 0 to 11, then 12, 14, 16, 18 and the last, 19, so the tube still
        // reaches the end of the path.
        if (i < 12 || i % 2 == 0 || i + 1 == points.size()) {
            path.push_back(points[i]);
        }
    }
    if (path.size() < 2) {
        return kit::Sphere(0.001f, 4, 2);
    }
    return kit::Sweep(kit::CircleOutline(radius, 6), path);
}

}  // namespace

void AimIndicator::Predict(const GameController& controller) {
    const Hole* hole = controller.CurrentHole();
    if (!hole) {
        return;
    }
    // Works on a copy, so moving the start to the ball leaves the controller's shot alone.
    ShotParams shot = controller.CurrentShotParams();
    shot.startPosition = controller.Ball().position;
    const PhysicsWorld physics = controller.World();
    AdvanceBallOptions options = GolfPhysics::LiveShotOptions(shot.aimPoint.y, hole->CurrentFlag().position);
    if (shot.shotContext.type != EShotType::Putt) {
        GolfPhysics::CalculateAdditionalLoft(physics, shot);
    }
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(physics, controller.Generation(), shot, options);
    // The launch is worked out with the live shot's options, but the drawn path is flown with
    // these, without wind.
    AdvanceBallOptions display;
    display.disableWind = true;
    GolfPhysics::CalculateTrajectoryFromMoment(physics, controller.Generation(), launch, display, predicted,
                                               shot.shotContext.type == EShotType::Putt ? -1.0f : 40.0f);
    ++predictions;
}

void AimIndicator::OnLateUpdate() {
    GWorld* w = world.TryGet();
    GameController* c = w ? w->controller.get() : nullptr;
    const bool shown = c && c->CurrentHole() && ShowsAim(c->State());
    for (const auto& part : {ring, flight, roll}) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetActive(shown);
        }
    }
    if (!shown) {
        return;
    }
    const ShotParams& shot = c->CurrentShotParams();
    const Vec3 ball = c->Ball().position;
    if (tivra::SceneObject* r = ring.TryGet()) {
        r->SetPosition(shot.aimPoint + Vec3(0, 0.08f, 0));
        // The ring grows with distance to stay visible: 2 at 100 away, and 0.4 for anything nearer
        // than 20.
        const float size = std::max(LengthXZ(shot.aimPoint - ball) * 0.02f, 0.4f);
        r->SetLocalScale(Vec3(size));
    }
    // Anything else that should reshape the drawn path has to join this key, or the old meshes
    // stay. The key outlives hiding, so showing the same shot again reuses them.
    const std::string key = tivra::Format("{0},{1},{2},{3},{4},{5},{6}", shot.aimPoint.x, shot.aimPoint.z, ball.x,
                                          ball.z, shot.clubIndex, shot.spin.y, int(shot.shotContext.type));
    if (key == lastKey) {
        return;
    }
    lastKey = key;
    Predict(*c);
    const bool putt = shot.shotContext.type == EShotType::Putt;
    if (tivra::SceneObject* f = flight.TryGet()) {
        f->GetComponent<tivra::MeshRenderer>()->mesh =
            Tube(putt ? predicted.rollPositions : predicted.carryPositions, putt ? 0.02f : 0.12f);
    }
    if (tivra::SceneObject* r = roll.TryGet()) {
        // Bounces and roll share one tube. A putt's roll is already drawn by the flight part, so
        // this one gets an empty list and shrinks to the speck.
        std::vector<Vec3> after = predicted.bouncePositions;
        after.insert(after.end(), predicted.rollPositions.begin(), predicted.rollPositions.end());
        r->GetComponent<tivra::MeshRenderer>()->mesh = Tube(putt ? std::vector<Vec3>{} : after, 0.07f);
    }
}

}  // namespace Tivra3PrimeGolf
