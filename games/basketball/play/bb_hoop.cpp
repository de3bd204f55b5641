/*
 * Builds the colliders and trigger zones of the hoop and the set of balls that fly at it, as child
 * objects of the given parent. BuildHoopPhysics hands each collider to the BBBasket component,
 * through which other code tells the surfaces and zones apart. BuildBalls makes the manager first,
 * since each ball is parked from its position and linked back to it. Lengths are in metres with y
 * up, the floor's top at zero and the rim's centre above the origin.
 */
#include "games/basketball/play/bb_hoop.h"

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/physics/physics_world.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {

using tivra::Vec3;
using G = BBHoopGeometry;

namespace {

// `size` is the full extent and `centre` its middle: the floor, 0.2 high and centred at -0.1, has
// its top at exactly 0.
tivra::Ref<tivra::Collider> Box(tivra::SceneObject& parent, const char* name, Vec3 centre, Vec3 size, bool trigger,
                                const tivra::PhysicsMaterial& material = {}) {
    tivra::SceneObject* o = parent.CreateChild(name);
    o->SetPosition(centre);
    auto* box = o->AddComponent<tivra::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    box->SetMaterial(material);
    return tivra::Ref<tivra::Collider>(box);
}

}  // namespace

// `radius` runs to the centre of the tube, not to its inside edge. Both vectors are appended to
// while the indices count from 0, so they must arrive empty.
void RimRing(float radius, float tube, int segments, int sides, std::vector<Vec3>& vertices,
             std::vector<uint32_t>& indices) {
    const double twoPi = 6.283185307179586;
    for (int i = 0; i < segments; ++i) {
        const double a = twoPi * double(i) / double(segments);
        const Vec3 out(float(tivra::exact::Cos(a)), 0, float(tivra::exact::Sin(a)));
        for (int j = 0; j < sides; ++j) {
            const double b = twoPi * double(j) / double(sides);
            // The direction from the tube's centre to its surface: straight out from the hoop at b
            // = 0, straight up a quarter turn later, back towards the hoop's axis at half a turn.
            const Vec3 n = out * float(tivra::exact::Cos(b)) + Vec3(0, float(tivra::exact::Sin(b)), 0);
            vertices.push_back(out * radius + n * tube);
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const uint32_t a = uint32_t(i * sides + j);
            // The remainder joins the last segment to the first, and the last side to the first,
            // so the ring closes without doubled vertices. Vertex (i, j) sits at i * sides + j,
            // which relies on the order of the loops above.
            const uint32_t b = uint32_t(((i + 1) % segments) * sides + j);
            const uint32_t c = uint32_t(((i + 1) % segments) * sides + (j + 1) % sides);
            const uint32_t d = uint32_t(i * sides + (j + 1) % sides);
            // Two triangles for each patch, both wound so that their right-hand normal points out
            // of the tube. With 32 segments and 8 sides this makes 512 triangles over 256
            // vertices.
            indices.insert(indices.end(), {a, d, c, a, c, b});
        }
    }
}

void ConfigureCourtPhysics() {
    tivra::PhysicsWorld& w = tivra::PhysicsWorld::Get();
    // A 24 cm ball moves at most 8 mm an inner step: the rim's tube is met, and a shot costs some forty inner
    // steps a fixed step rather than a hundred.
    w.SetMaxInnerMove(0.008f);
    w.SetGravity(Vec3(0, -9.81f, 0));
}

BBHoopBuild BuildHoopPhysics(tivra::SceneObject& parent) {
    tivra::SceneObject* root = parent.CreateChild("Hoop");
    auto* basket = root->AddComponent<BBBasket>();
    const tivra::PhysicsMaterial floor{
        0.72f, 0.6f, 0.002f, 0, tivra::MaterialCombine::Average, tivra::MaterialCombine::Average};
    const tivra::PhysicsMaterial board{0.55f, 0.35f};
    const tivra::PhysicsMaterial rim{0.45f, 0.4f};
    basket->floorTrigger = Box(*root, "Floor", {0, -0.1f, 0}, {40, 0.2f, 40}, false, floor);
    // 2.9 + 0.525 = 3.425, which puts the board's top edge at 3.95.
    const float boardCentreY = G::kBoardBottom + G::kBoardHeight * 0.5f;
    // Set back by half its 0.05 thickness so that the front face lies exactly at kBoardFaceZ.
    basket->backboardTrigger = Box(*root, "Backboard", {0, boardCentreY, G::kBoardFaceZ + 0.025f},
                                   {G::kBoardWidth, G::kBoardHeight, 0.05f}, false, board);
    // The ring: its tube's centre one tube out from the inside edge.
    tivra::SceneObject* ring = root->CreateChild("Rim");
    ring->SetPosition(G::RimCentre());
    auto* mesh = ring->AddComponent<tivra::MeshCollider>();
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    // 0.2286 + 0.01 puts the tube's centre at 0.2386, so its inner side comes back to 0.2286, the
    // stated inside edge.
    RimRing(G::kRimRadius + G::kRimTube, G::kRimTube, 32, 8, vertices, indices);
    mesh->SetMesh(vertices, indices);
    mesh->SetMaterial(rim);
    basket->rimTrigger.push_back(tivra::Ref<tivra::Collider>(mesh));
    // The ring's outer edge, 0.2486. The neck fills the 0.1314 from there to the board's face at
    // 0.38, so a ball cannot drop through the gap.
    const float neckFrom = G::kRimRadius + 2 * G::kRimTube;
    basket->rimTrigger.push_back(Box(*root, "RimNeck", {0, G::kRimHeight, (neckFrom + G::kBoardFaceZ) * 0.5f},
                                     {0.05f, 0.02f, G::kBoardFaceZ - neckFrom}, false, rim));
    // The zones: above the ring, below it inside the net (overlapping it in height, so a drop passes both), the
    // miss zone lower down and in front, near the hoop, behind the board.
    basket->hoopTriggerAbove = Box(*root, "AboveRim", {0, G::kRimHeight + 0.16f, 0}, {0.2f, 0.32f, 0.2f}, true);
    basket->hoopTriggerBelow = Box(*root, "BelowRim", {0, G::kRimHeight - 0.23f, 0}, {0.1f, 0.46f, 0.1f}, true);
    // Spans heights 1.65 to 2.15. Its top is 0.44 under the net zone, more than a ball's width, so
    // a dropping ball leaves that zone before it meets this one.
    basket->missHoopTrigger = Box(*root, "MissZone", {0, 1.9f, -0.6f}, {3.4f, 0.5f, 3.4f}, true);
    tivra::SceneObject* near = root->CreateChild("NearHoop");
    near->SetPosition(G::RimCentre());
    auto* sphere = near->AddComponent<tivra::SphereCollider>();
    sphere->SetRadius(0.75f);
    sphere->SetTrigger(true);
    basket->nearHoopTrigger = tivra::Ref<tivra::Collider>(sphere);
    // Starts at z = 0.6, clear of the board's back at 0.43, and reaches to 2.0.
    basket->behindHoopTrigger.push_back(Box(*root, "BehindBoard", {0, 2.5f, 1.3f}, {7, 5, 1.4f}, true));
    BBHoopBuild build;
    build.basket = tivra::Ref<BBBasket>(basket);
    return build;
}

tivra::Ref<BBBallMgr> BuildBalls(tivra::SceneObject& parent, int count) {
    tivra::SceneObject* root = parent.CreateChild("Balls");
    auto* mgr = root->AddComponent<BBBallMgr>();
    for (int i = 0; i < count; ++i) {
        tivra::SceneObject* o = root->CreateChild(tivra::Format("Ball{0}", i));
        // Parked one metre apart, so balls 0.24 across do not touch.
        o->SetPosition(mgr->parkPosition + Vec3(float(i), 0, 0));
        auto* sphere = o->AddComponent<tivra::SphereCollider>();
        sphere->SetRadius(G::kBallRadius);
        sphere->SetMaterial({0.78f, 0.6f, 0.002f, 0, tivra::MaterialCombine::Average, tivra::MaterialCombine::Average});
        auto* body = o->AddComponent<tivra::Rigidbody>();
        body->SetMass(0.6f);
        body->SetDamping(0, 0.05f);
        // Kinematic bodies are not moved by gravity, so a parked ball stays where it was put.
        body->SetKinematic(true);
        auto* ball = o->AddComponent<BBBall>();
        // Matches the ball's place in mgr->Balls; keep the two in step if the order changes.
        ball->index = i;
        ball->manager = tivra::Ref<BBBallMgr>(mgr);
        ball->RigidbodyComp = tivra::Ref<tivra::Rigidbody>(body);
        mgr->Balls.push_back(tivra::Ref<BBBall>(ball));
    }
    return tivra::Ref<BBBallMgr>(mgr);
}

}  // namespace Tivra3PrimeBasketball
