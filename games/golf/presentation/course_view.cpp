#include "games/golf/presentation/course_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/physics/shot_tester.h"
#include "games/golf/presentation/flag_view.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/presentation/player_jig.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

tivra::MeshRenderer* RendererOf(const tivra::Ref<tivra::SceneObject>& object) {
    tivra::SceneObject* o = object.TryGet();
    return o ? o->GetComponent<tivra::MeshRenderer>() : nullptr;
}

tivra::MeshPtr TreesMesh(const Hole& hole, const std::vector<bool>& xrayed, bool wantXRayed) {
    std::vector<kit::Part> parts;
    auto trunk = kit::Cylinder(1, 1, 8);
    kit::Paint(*trunk, Color::Hex(0x6b4a2f));
    auto crown = kit::IcoSphere(1, 1);
    auto frond = kit::Cone(1, 1, 7);
    for (size_t i = 0; i < hole.Layout().trees.size(); ++i) {
        const TreeProp& tree = hole.Layout().trees[i];
        if ((i < xrayed.size() && xrayed[i]) != wantXRayed) {
            continue;
        }
        const float trunkRadius = tree.palm ? 0.25f : 0.35f;
        parts.push_back({trunk, kit::Place(tree.foot + Vec3(0, tree.trunkHeight * 0.5f, 0), Vec3(0),
                                           Vec3(trunkRadius, tree.trunkHeight, trunkRadius))});
        if (tree.palm) {
            auto leaves = kit::Transformed(*frond, glm::mat4(1));
            kit::Paint(*leaves, Color::Hex(0x3f9a45));
            parts.push_back({leaves, kit::Place(tree.foot + Vec3(0, tree.trunkHeight + 0.3f, 0), Vec3(180, 0, 0),
                                                Vec3(tree.canopyRadius, 1.2f, tree.canopyRadius))});
        } else {
            auto leaves = kit::Transformed(*crown, glm::mat4(1));
            kit::Paint(*leaves, Color::Hex(0x2f6e34));
            parts.push_back({leaves, kit::Place(tree.foot + Vec3(0, tree.trunkHeight + tree.canopyRadius * 0.5f, 0),
                                                Vec3(0), Vec3(tree.canopyRadius))});
        }
    }
    return parts.empty() ? kit::Sphere(0.01f, 4, 2) : kit::Merge(parts);
}

}  // namespace

tivra::MeshPtr CourseView::BoundsMesh(const Hole& hole, float width) {
    std::vector<kit::Part> parts;
    for (const GolfSpline& loop : hole.Layout().oobLoops) {
        std::vector<Vec3> path;
        for (size_t i = 0; i < loop.lut.size(); i += 3) {
            path.push_back(loop.lut[i] + Vec3(0, 0.35f, 0));
        }
        if (path.size() >= 3) {
            path.push_back(path.front());
            parts.push_back({kit::Sweep(kit::CircleOutline(width * 0.5f, 5), path), glm::mat4(1)});
        }
    }
    return parts.empty() ? kit::Sphere(0.001f, 4, 2) : kit::Merge(parts);
}

float CourseView::BoundsWidthFor(const GameTuning& tuning, float cameraHeightOverGround) {
    // In steps of a tenth of the curve's value, so that a moving camera builds the line again only now and then.
    const float multiplier = tuning.cameraHeightToOOBWidth.Evaluate(cameraHeightOverGround);
    return kBoundsLineWidth * std::max(std::round(multiplier * 10) / 10, 0.1f);
}

Color SurfaceColor(ESurfaceType surface) {
    switch (surface) {
        case ESurfaceType::Dirt:
            return Color::Hex(0x8a6a45);
        case ESurfaceType::Sand:
            return Color::Hex(0xe8d7a0);
        case ESurfaceType::Green:
            return Color::Hex(0x5fc45a);
        case ESurfaceType::Fringe:
            return Color::Hex(0x52b04e);
        case ESurfaceType::Fairway:
            return Color::Hex(0x4ea448);
        case ESurfaceType::LightRough:
            return Color::Hex(0x3f8c3d);
        case ESurfaceType::Rough:
            return Color::Hex(0x347534);
        case ESurfaceType::OutOfBounds:
            return Color::Hex(0x4c6b3a);
        case ESurfaceType::DeepRough:
            return Color::Hex(0x2c5f2f);
        case ESurfaceType::Path:
            return Color::Hex(0xb9b2a4);
        case ESurfaceType::Rock:
            return Color::Hex(0x8c8c86);
        default:
            return Color::Hex(0x3f8c3d);
    }
}

tivra::MeshPtr TerrainMesh(const Hole& hole) {
    const TerrainField& field = hole.Terrain();
    auto mesh = kit::HeightField(Vec2(field.Size()), field.Samples(), field.Samples(), field.Heights());
    const GolfColliderTuningLibrary tunings = MakeColliderTuningLibrary();
    mesh->colors.resize(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        // Mown stripes along the line of play on the short grass.
        const ESurfaceType surface = hole.GetSurface(Vec3(p.x, 0, p.z), true, tunings);
        Color color = SurfaceColor(surface);
        if (surface == ESurfaceType::Fairway && int(std::floor(p.z / 8)) % 2 == 0) {
            color = color * 1.08f;
            color.a = 1;
        }
        mesh->colors[i] = color;
    }
    mesh->Changed();
    return mesh;
}

void CourseView::Attach(GameController& controller) {
    controller.holeLoaded.Subscribe([self = tivra::Ref<CourseView>(this)](const Hole& hole) {
        if (CourseView* view = self.TryGet()) {
            view->Rebuild(hole);
        }
    });
}

void CourseView::Rebuild(const Hole& hole) {
    // The hole shown is the one whose ground answers for callers that name none.
    hole.Terrain().MakeActive();
    if (BallTrail* t = trail.TryGet()) {
        t->ClearTrail();
    }
    if (tivra::MeshRenderer* r = RendererOf(terrain)) {
        r->mesh = TerrainMesh(hole);
        terrain->SetPosition(Vec3(0, hole.Terrain().BaseHeight(), 0));
    }
    if (tivra::MeshRenderer* r = RendererOf(trees)) {
        xrayProps.assign(hole.Layout().trees.size(), false);
        xrayPrevColliders.clear();
        xrayCurrColliders.clear();
        r->mesh = TreesMesh(hole, xrayProps, false);
    }
    if (tivra::MeshRenderer* r = RendererOf(xrayTrees)) {
        r->mesh = kit::Sphere(0.01f, 4, 2);
    }
    xrayLastUpdatePos = Vec3(1e9f);
    leanFeet = Vec3(1e9f);
    // The water's colour, the sky and the scenery are the biome's.
    if (tivra::SceneObject* w = water.TryGet()) {
        w->SetPosition(Vec3(0, GameTuning::kWaterHeight, 0));
    }
    boundsWidth = -1;  // built for the camera's height on the next frame
}

bool CourseView::GolferShown(EState state, bool shownNow) {
    // Out of the way while the player plans and between games; at the ball from the address to the shot's end.
    if (state == EState::Interhole || state == EState::PreFini) {
        return shownNow;
    }
    return int(state) >= int(EState::ExecuteIdle) && int(state) <= int(EState::ShotOutro);
}

void CourseView::PlaceGolfer(const GameController& controller) {
    tivra::SceneObject* g = golfer.TryGet();
    const Hole* hole = controller.CurrentHole();
    if (!g || !hole) {
        return;
    }
    const EState state = controller.State();
    const ShotParams& shot = controller.CurrentShotParams();
    // The golfer goes to the ball for each new shot and stays where it struck until the next one begins.
    const bool struck = state == EState::LiveShot || state == EState::ShotOutro;
    if (!struck || !jigPlaced) {
        const Vec3 ballAt =
            controller.BallState() == EBallState::Airborne ? shot.startPosition : controller.Ball().position;
        Vec3 toAim = shot.aimPoint - ballAt;
        toAim.y = 0;
        jigBall = ballAt;
        jigDir = Length(toAim) > 1e-3f ? Normalized(toAim) : Vec3(0, 0, 1);
        const bool moved = !jigPlaced || ballAt != jigMovedTo;
        jigPlaced = true;
        if (moved) {
            jigMovedTo = ballAt;
            movedPending = true;
        }
    }
    const Vec3 dir = jigDir;
    const Vec3 side(dir.z, 0, -dir.x);
    // The golfer stands to the ball's side, facing it, the line of play on the left; for practice swings half a
    // metre further back from it, clear of the ball.
    Vec3 stand = jigBall - side * 0.75f;
    if (controller.PracticeSwingCount() != 0) {
        stand = stand - side * 0.5f;
    }
    const Vec3 feet(stand.x, hole->Terrain().WorldHeight(stand), stand.z);
    g->SetPosition(feet);
    const float heading = Degrees(std::atan2(side.x, side.z));
    const glm::quat facing = glm::quat(glm::radians(Vec3(0, heading, 0)));
    if (feet != leanFeet || heading != leanHeading) {
        // The stand leans to the slope under the feet: a tripod point out along the line of play, one behind.
        leanFeet = feet;
        leanHeading = heading;
        lean = PlayerJig::LevelStand(feet, facing, kTripodCenter, kTripodRight, hole->Terrain()).rotation;
    }
    g->SetRotation(facing * lean);
    if (movedPending) {
        // The stand went to a new ball and the golfer is seated on it.
        movedPending = false;
        if (GWorld* w = world.TryGet()) {
            w->delegates->playerCharacterMoved.Raise();
        }
    }
    g->SetActive(GolferShown(state, g->ActiveSelf()) && !hideGolfer);
    if (Golfer* character = g->GetComponent<Golfer>()) {
        character->PoseSwing(shot.shotContext.type == EShotType::Putt);
    }
}

void CourseView::OnLateUpdate() {
    GWorld* w = world.TryGet();
    if (!w || !w->controller) {
        return;
    }
    const GameController& controller = *w->controller;
    const Hole* hole = controller.CurrentHole();
    if (!hole) {
        return;
    }
    if (tivra::SceneObject* b = ball.TryGet()) {
        b->SetPosition(controller.Ball().position);
        b->SetActive(controller.BallState() != EBallState::Holed &&
                     controller.Ball().state != BallMoment::EState::OOB_Water && !hideBall);
    }
    // The boundary shows while a hole is played, from its first shot's intro to a ball's drop.
    if (tivra::SceneObject* b = bounds.TryGet()) {
        const int state = int(controller.State());
        b->SetActive(state >= int(EState::ShotIntro) && state <= int(EState::ShotDrop));
        // Thin at the ball, bolder from on high, so that it reads at every height.
        const tivra::Camera* cam = tivra::Camera::Main();
        tivra::MeshRenderer* r = RendererOf(bounds);
        if (b->ActiveSelf() && cam && r) {
            const Vec3 eye = cam->Owner().Position();
            const float over = eye.y - GolfGlobals::SampleHeight(eye, 0, &hole->Terrain(), GameTuning::kWaterHeight);
            const float width = BoundsWidthFor(controller.Tunings().game, over);
            if (width != boundsWidth) {
                boundsWidth = width;
                r->mesh = BoundsMesh(*hole, width);
            }
        }
    }
    const Vec3 flagAt = hole->CurrentFlag().position;
    if (tivra::SceneObject* f = flag.TryGet()) {
        // In a putt the flag comes out for a short one, and is lifted as a long one rolls near the cup.
        constexpr float kShortPuttDistance = 3.048f;  // ten feet
        const bool putt = controller.CurrentShotParams().shotContext.type == EShotType::Putt;
        const float startDistance = DistanceXZ(controller.CurrentShotParams().startPosition, flagAt);
        const float ballDistance = DistanceXZ(controller.Ball().position, flagAt);
        const bool removed = putt && startDistance < kShortPuttDistance && controller.State() != EState::Interhole;
        const bool raised = putt && !removed && ballDistance < kShortPuttDistance;
        f->SetActive(!removed && !hideFlag);
        f->SetPosition(flagAt + Vec3(0, raised ? 0.6f : 0.0f, 0));
        // The cloth streams with the wind.
        const Vec3 wind = controller.Wind();
        // Below 0.05 mph it hangs as it was made.
        const float heading = Length(wind) * 2.236936f > 0.05f ? Degrees(std::atan2(wind.x, wind.z)) - 90 : 0.0f;
        f->SetRotation(glm::quat(glm::radians(Vec3(0, heading, 0))));
    }
    if (tivra::SceneObject* c = cup.TryGet()) {
        c->SetPosition(flagAt);
        // Built again whenever the pin or the ground under it changes.
        if (flagAt != cupAt || &hole->Terrain() != cupGround) {
            cupAt = flagAt;
            cupGround = &hole->Terrain();
            if (tivra::MeshRenderer* r = RendererOf(cup)) {
                r->mesh = FlagView::GenerateMesh(hole->Terrain(), flagAt, FlagView::kCupSquare, FlagView::kCupLift);
            }
        }
    }
    PlaceGolfer(controller);
    // The swing's clip runs whether or not the golfer is drawn: its impact launches the ball.
    if (tivra::SceneObject* g = golfer.TryGet()) {
        if (Golfer* character = g->GetComponent<Golfer>()) {
            character->StepSwing(tivra::Time::DeltaTime());
        }
    }
    UpdateXRayVision(controller);
}

void CourseView::PropsOwning(const Hole& hole, std::span<const int> colliders, std::vector<bool>& props) {
    const std::vector<TreeProp>& trees = hole.Layout().trees;
    props.assign(trees.size(), false);
    for (const int collider : colliders) {
        for (size_t i = 0; i < trees.size(); ++i) {
            if (collider >= 0 && (trees[i].trunkCollider == collider || trees[i].canopyCollider == collider)) {
                props[i] = true;
            }
        }
    }
}

int CourseView::CollidersBetween(const Hole& hole, Vec3 from, Vec3 to, float radius,
                                 std::span<GolfGlobals::SphereHit> hits, std::vector<int>& colliders) {
    const int count = GolfGlobals::SphereCastAll({&hole, {}}, from, to, radius, GolfGlobals::kLayerProps, hits);
    colliders.clear();
    for (int i = 0; i < count; ++i) {
        colliders.push_back(hits[size_t(i)].collider);
    }
    std::sort(colliders.begin(), colliders.end());
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return count;
}

std::vector<bool> CourseView::PropsBetween(const Hole& hole, Vec3 from, Vec3 to, float radius) {
    std::array<GolfGlobals::SphereHit, kXRayHits> hits;
    std::vector<int> colliders;
    CollidersBetween(hole, from, to, radius, hits, colliders);
    std::vector<bool> props;
    PropsOwning(hole, colliders, props);
    return props;
}

void CourseView::UpdateXRayVision(const GameController& controller) {
    const Hole* hole = controller.CurrentHole();
    const EXRayVisionState xray = controller.XRayVisionState();
    const bool anyShown = std::find(xrayProps.begin(), xrayProps.end(), true) != xrayProps.end();
    std::vector<bool> wanted = xrayProps;
    if (xray == EXRayVisionState::Off) {
        // Leaving the swing returns every prop to its look.
        if (!anyShown) {
            return;
        }
        std::fill(wanted.begin(), wanted.end(), false);
        xrayLastUpdatePos = Vec3(1e9f);
        xrayPrevColliders.clear();
        xrayCurrColliders.clear();
    } else if (xray == EXRayVisionState::Sustain) {
        return;
    } else {
        const tivra::Camera* cam = tivra::Camera::Main();
        if (!cam || !hole) {
            return;
        }
        const Vec3 eye = cam->Owner().Position();
        const Vec3 ballAt = controller.Ball().position;
        const Vec3 sum = eye + ballAt;
        if (SqrLength(sum - xrayLastUpdatePos) < 0.1f) {
            return;
        }
        xrayLastUpdatePos = sum;
        // A sphere of a metre swept from the camera to the ball through the props' solids; the pass stops as soon
        // as what it found is what it found last time.
        const int count = CollidersBetween(*hole, eye, ballAt, 1.0f, xrayHits, xrayCurrColliders);
        if (count == 0 && xrayPrevColliders.empty()) {
            return;
        }
        if (xrayCurrColliders == xrayPrevColliders) {
            return;
        }
        std::swap(xrayPrevColliders, xrayCurrColliders);
        PropsOwning(*hole, xrayPrevColliders, wanted);
    }
    if (wanted == xrayProps || !hole) {
        return;
    }
    xrayProps = wanted;
    if (tivra::MeshRenderer* r = RendererOf(trees)) {
        r->mesh = TreesMesh(*hole, xrayProps, false);
    }
    if (tivra::MeshRenderer* r = RendererOf(xrayTrees)) {
        r->mesh = TreesMesh(*hole, xrayProps, true);
    }
}

}  // namespace Tivra3PrimeGolf
