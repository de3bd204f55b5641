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
#include "games/golf/presentation/terrain_tiles.h"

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

tivra::MeshPtr CourseView::BoundsMesh(const Hole& hole, float width, float lift) {
    std::vector<kit::Part> parts;
    for (const GolfSpline& loop : hole.Layout().oobLoops) {
        const std::vector<Vec3> path = BoundsLine(loop, lift);
        if (path.size() >= 3) {
            parts.push_back({kit::Sweep(kit::CircleOutline(width * 0.5f, 5), path), glm::mat4(1)});
        }
    }
    return parts.empty() ? kit::Sphere(0.001f, 4, 2) : kit::Merge(parts);
}

std::vector<Vec3> CourseView::BoundsLine(const GolfSpline& loop, float lift) {
    std::vector<Vec3> path;
    // Points over the water are not drawn; a loop's line closes on its first point, an open one's does not.
    for (size_t i = 0; i < loop.lut.size(); i += 3) {
        if (loop.lut[i].y > GameTuning::kWaterHeight) {
            path.push_back(loop.lut[i] + Vec3(0, lift, 0));
        }
    }
    if (path.size() < 3) {
        return {};
    }
    if (loop.isLoop) {
        path.push_back(path.front());
    }
    if (loop.reverseLineRendererWinding) {
        std::reverse(path.begin(), path.end());
    }
    return path;
}

tivra::MeshPtr CourseView::RibbonMesh(const GolfSpline& spline, const TerrainField& terrain) {
    const std::vector<Vec3>& lut = spline.lut;
    if (lut.size() < 2) {
        return nullptr;
    }
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "ribbon";
    const Vec3 up(0, 1, 0);
    auto onGround = [&](Vec3 p) {
        p.y = std::max(terrain.WorldHeight(p) + spline.height, GameTuning::kWaterHeight);
        return p;
    };
    auto flat = [](Vec3 v) {
        v.y = 0;
        const float length = Length(v);
        return length > 1e-5f ? v / length : Vec3(0);
    };
    float along = 0;
    for (size_t i = 0; i < lut.size(); ++i) {
        Vec3 side(0);
        float halfWidth = spline.halfWidth;
        if (i == 0) {
            side = glm::cross(flat(lut[1] - lut[0]), up);
        } else if (i + 1 == lut.size()) {
            side = glm::cross(flat(lut[i] - lut[i - 1]), up);
        } else {
            side = glm::cross(flat(lut[i] - lut[i - 1]), up) + glm::cross(flat(lut[i + 1] - lut[i]), up);
            halfWidth *= 0.5f;
        }
        if (i > 0) {
            along += Length(lut[i] - lut[i - 1]);
        }
        const float v = along * spline.uvScale;
        mesh->AddVertex(onGround(lut[i] - side * halfWidth), up, Vec2(0, v));
        mesh->AddVertex(onGround(lut[i] + side * halfWidth), up, Vec2(1, v));
        if (i > 0) {
            const uint32_t a = uint32_t(i * 2);
            mesh->AddQuad(a - 2, a - 1, a + 1, a);  // facing up
        }
    }
    // A half disc round an end: two fans of six from the section's middle, from one side round to the other.
    auto cap = [&](Vec3 centre, Vec3 outward, float v) {
        const Vec3 side = glm::cross(outward, up);
        const uint32_t middle = mesh->AddVertex(onGround(centre), up, Vec2(0.5f, v));
        uint32_t last = 0;
        float rim = 0;
        for (int k = 0; k <= 12; ++k) {
            const float angle = glm::radians(-90.0f + 15.0f * float(k));
            const Vec3 at = centre + (outward * std::cos(angle) + side * std::sin(angle)) * spline.halfWidth;
            if (k > 0) {
                rim += spline.halfWidth * glm::radians(15.0f);
            }
            const uint32_t index =
                mesh->AddVertex(onGround(at), up, Vec2(1, v + rim * spline.uvScale * spline.uvScaleEndCap));
            if (k > 0) {
                mesh->AddTriangle(middle, index, last);
            }
            last = index;
        }
    };
    if (spline.startEndCap == GolfSpline::ECapType::SemiCircle) {
        cap(lut.front(), flat(lut.front() - lut[1]), 0);
    }
    if (spline.finalEndCap == GolfSpline::ECapType::SemiCircle) {
        cap(lut.back(), flat(lut.back() - lut[lut.size() - 2]), along * spline.uvScale);
    }
    mesh->Changed();
    return mesh;
}

tivra::MeshPtr CourseView::CartPathsMesh(const Hole& hole) {
    std::vector<kit::Part> parts;
    for (const GolfSpline& path : hole.Layout().cartPaths) {
        if (path.viewPattern == GolfSpline::EViewPattern::TerrainFollowingMesh) {
            if (tivra::MeshPtr ribbon = RibbonMesh(path, hole.Terrain())) {
                parts.push_back({ribbon, glm::mat4(1)});
            }
        }
    }
    return parts.empty() ? kit::Sphere(0.001f, 4, 2) : kit::Merge(parts);
}

float CourseView::BoundsLiftFor(const GameTuning& tuning, float cameraHeightOverGround) {
    // The line is drawn nearer the camera the higher it stands, so that the ground's folds never hide it; in tenths
    // of a metre, like the width.
    const float offset = tuning.cameraHeightToOOBZOffset.Evaluate(cameraHeightOverGround);
    return kBoundsLineLift + std::max(std::round(offset * 10) / 10, 0.0f);
}

float CourseView::BoundsWidthFor(const GameTuning& tuning, float cameraHeightOverGround) {
    // In steps of a tenth of the curve's value, so that a moving camera builds the line again only now and then.
    const float multiplier = tuning.cameraHeightToOOBWidth.Evaluate(cameraHeightOverGround);
    return kBoundsLineWidth * std::max(std::round(multiplier * 10) / 10, 0.1f);
}

const SurfaceTuningLibrary& ShownSurfaces(const GWorld* world) {
    if (world && world->controller) {
        return world->controller->Tunings().surfaces;
    }
    static const SurfaceTuningLibrary kSurfaces = MakeSurfaceTuningLibrary();
    return kSurfaces;
}

Color SurfaceColor(ESurfaceType surface, const SurfaceTuningLibrary& surfaces) {
    const size_t index = size_t(surface);
    return index < surfaces.surfaceTunings.size() ? surfaces.surfaceTunings[index].terrainLayer.tint
                                                  : Color::Hex(0x3f8c3d);
}

tivra::MeshPtr TerrainMesh(const Hole& hole, const SurfaceTuningLibrary& surfaces) {
    const TerrainField& field = hole.Terrain();
    auto mesh = kit::HeightField(Vec2(field.Size()), field.Samples(), field.Samples(), field.Heights());
    const GolfColliderTuningLibrary tunings = MakeColliderTuningLibrary();
    mesh->colors.resize(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        // Mown stripes along the line of play on the short grass.
        const ESurfaceType surface = hole.GetSurface(Vec3(p.x, 0, p.z), true, tunings);
        Color color = SurfaceColor(surface, surfaces);
        const size_t index = size_t(surface);
        const bool mown =
            index < surfaces.surfaceTunings.size() && surfaces.surfaceTunings[index].terrainLayer.mownStripes;
        if (mown && int(std::floor(p.z / 8)) % 2 == 0) {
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

void CourseView::SetCurrent(bool active) {
    if (tivra::SceneObject* h = holeRoot.TryGet()) {
        h->SetActive(active);
    }
}

void CourseView::Rebuild(const Hole& hole) {
    // The hole shown is the one whose ground answers for callers that name none.
    hole.Terrain().MakeActive();
    SetCurrent(true);
    if (tivra::SceneObject* light = editorOnlyLight.TryGet()) {
        light->SetActive(false);
    }
    if (BallTrail* t = trail.TryGet()) {
        t->ClearTrail();
    }
    if (tivra::MeshRenderer* r = RendererOf(terrain)) {
        r->mesh = TerrainMesh(hole, ShownSurfaces(world.TryGet()));
        terrain->SetPosition(Vec3(0, hole.Terrain().BaseHeight(), 0));
        if (auto* tiles = terrain->GetComponent<TerrainTiles>()) {
            tiles->Follow();
        }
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
    if (tivra::MeshRenderer* r = RendererOf(cartPaths)) {
        r->mesh = CartPathsMesh(hole);
    }
    // The record may ask for the trees to be left out and the water drawn with its simple material (opaque, no
    // shine); asked again without, the water's own comes back.
    const GWorld* round = world.TryGet();
    const DataLockerConfig* config = round ? round->config.get() : nullptr;
    const bool treesShown = !(config && config->HideTrees.Get());
    for (const tivra::Ref<tivra::SceneObject>& t : {trees, xrayTrees}) {
        if (tivra::SceneObject* o = t.TryGet()) {
            o->SetActive(treesShown);
        }
    }
    if (tivra::MeshRenderer* r = RendererOf(water)) {
        if (!waterMaterial) {
            waterMaterial = r->material;
        }
        const bool simple = config && config->SimpleWaterMat.Get();
        if (simple && !waterFallbackMaterial) {
            waterFallbackMaterial = tivra::LitMaterial::Make(waterMaterial->baseColor, 1.0f);
            waterFallbackMaterial->rim = 0;
        }
        if (simple && r->material != waterFallbackMaterial) {
            waterFallbackMaterial->baseColor = r->material->baseColor;
        }
        r->material = simple ? waterFallbackMaterial : waterMaterial;
    }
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
        character->PoseSwing(shot.shotContext.type == EShotType::Putt, tivra::Time::DeltaTime());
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
            const float lift = BoundsLiftFor(controller.Tunings().game, over);
            if (width != boundsWidth || lift != boundsLift) {
                boundsWidth = width;
                boundsLift = lift;
                r->mesh = BoundsMesh(*hole, width, lift);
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
            if (tivra::MeshRenderer* r = RendererOf(cupLiner)) {
                r->mesh =
                    FlagView::CupLinerMesh(hole->Terrain(), flagAt, FlagView::kMouthRadius, FlagView::kLinerDepth);
            }
        }
        if (HolePositionToMat* cut = c->GetComponent<HolePositionToMat>()) {
            cut->Apply();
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
