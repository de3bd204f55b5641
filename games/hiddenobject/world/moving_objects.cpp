/*
 * Fills the level with fish and swims them back and forth. The handler rolls once for each grid
 * cell, and for a success builds a scene object with a picture and a MovingObject component, sets
 * the component's fields and only then initializes it. Each frame it passes the time on to the
 * fish, and each fish tests for itself whether the camera sees it. The fish hang under the level
 * view's parent; the handler keeps refs to them and checks each before use.
 */
#include "games/hiddenobject/world/moving_objects.h"

#include <cmath>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

namespace {
constexpr float kSwayDegrees = 5;   // a swimming fish's sway either way
constexpr float kSwayPerSpeed = 9;  // radians of sway a world unit swum
constexpr float kBob = 0.002f;      // how far a rippling fish rises and sinks a frame
}  // namespace

// Reads isTinyFish, the two speed modifiers and the renderer, so those must be set first. The
// kind's modifier scales the given speed: 0.4 with a modifier of 1.5 swims at 0.6 units a second.
void MovingObject::Initialize(float speed, bool spawnFlipped) {
    moveSpeed = moveSpeedModifier * speed;
    moveDirection = {1, 0, 0};
    tivra::SpriteRenderer* r = ObjectRenderer();
    if (!isTinyFish && r && r->sprite) {
        // Its ripple runs with its own speed, given with its rect to the swimmers' one material.
        const tivra::Vec2 lo = r->sprite->Uv({0, 0}), hi = r->sprite->Uv({1, 1});
        r->vertexParams = {lo.x, lo.y, hi.x, hi.y};
        r->vertexUv1 = {waveSpeedModifier * moveSpeed, 0};
        r->material = SwimmersMaterial();
    }
    if (spawnFlipped) {
        Flip();
    }
}

tivra::SpriteRenderer* MovingObject::ObjectRenderer() const {
    return objectRenderer.TryGet();
}

// Direction and mirroring change together, so the picture keeps facing the way it swims.
void MovingObject::Flip() {
    moveDirection = -moveDirection;
    if (tivra::SpriteRenderer* r = ObjectRenderer()) {
        r->flipX = !r->flipX;
    }
}

bool MovingObject::Visible() const {
    const HiddenWorld* w = world.TryGet();
    return w && w->IsVisibleOnScreen({Owner().LocalPosition(), size, w->level.tilt});
}

void MovingObject::Move(float delta) {
    const bool visible = Visible();
    if (!visible) {
        // A fish that was already out of view last frame stays put, and so does one spawned off
        // screen, since movedLastFrame starts false.
        if (!movedLastFrame) {
            return;
        }
        Flip();  // it turns back at the edge of the view
    }
    tivra::SceneObject& o = Owner();
    const glm::vec3 p = o.LocalPosition();
    const float bob = isTinyFish ? 0 : std::sin(sway + p.z) * kBob;
    o.SetLocalPosition(p + moveDirection * moveSpeed * delta + glm::vec3(0, bob, 0));
    // This stores visibility, not whether it moved: the turning frame still takes a step back but
    // stores false, so if that step leaves the fish out of view it waits instead of flipping
    // again.
    movedLastFrame = visible;
    // Its body sways as it swims, the faster the quicker it goes.
    if (!isTinyFish) {
        // At speed 0.5 the phase grows by 4.5 radians a second, a full sway in about 1.4 seconds.
        sway += delta * kSwayPerSpeed * moveSpeed;
        const HiddenWorld* w = world.TryGet();
        o.SetLocalRotation(Tilt(w ? w->level.tilt : 0) * tivra::AngleAxis(kSwayDegrees * std::sin(sway), {0, 0, 1}));
    }
}

void MovingObjectsHandler::InitializeSystem() {
    LevelView* view = world.levelView.TryGet();
    tivra::SceneObject* parent = view ? view->Parent() : nullptr;
    if (!parent) {
        return;
    }
    // A fresh stream of its own each time: the fish are seeded but never touch the other draws.
    Tivra3PrimeAPI::Tivra3PrimeRandom random(world.seedHolder.GetSeed());
    const PrefabsConfig& c = *world.content;
    const int g = world.level.gridSize;
    const double density = double(world.config->MovingObjectDensity);
    using TivProto::ProtoUtility;
    for (int x = 0; x < g; ++x) {
        for (int z = 0; z < g; ++z) {
            // A cell that fails its roll skips the draws below, so another density also changes
            // what the later cells get from the same seed.
            if (!ProtoUtility::RandomRoll(random, density)) {
                continue;
            }
            const MovingObjectInfo info = ProtoUtility::RandomWeightedSelect(
                random, c.movingObjects, [](const MovingObjectInfo& m) { return m.SpawnWeight; });
            const float height = ProtoUtility::RandomFloat(random, spawnHeight.Min, spawnHeight.Max);
            const float speed = ProtoUtility::RandomFloat(random, moveSpeed.Min, moveSpeed.Max);
            const float scale = ProtoUtility::RandomFloat(random, size.Min, size.Max);
            const bool flipped = ProtoUtility::RandomRoll(random, 0.5f);
            // A kind without a picture leaves its cell empty, but only after its draws are made,
            // so the cells after it get the same fish either way.
            if (info.Sprite.empty()) {
                continue;
            }
            tivra::SceneObject* root = parent->CreateChild(info.Name);
            root->SetLocalPosition({float(x), height, float(z)});
            root->SetLocalRotation(Tilt(world.level.tilt));
            auto* fish = root->AddComponent<MovingObject>();
            fish->world = tivra::Ref(&world);
            fish->size = info.worldSize * scale;
            fish->objectRenderer = tivra::Ref(StandingPicture(root, info.Sprite, fish->size));
            fish->objectRenderer->color = tivra::Color(1, 1, 1, 0.85f);
            fish->objectRenderer->sortingOrder = 10;
            fish->isTinyFish = info.isTinyFish;
            fish->moveSpeedModifier = info.moveSpeedModifier;
            fish->waveSpeedModifier = info.waveSpeedModifier;
            // Cell (2, 1) starts at 17 radians, cell (2, 2) at 20.
            fish->sway = float(x * 7 + z * 3);  // each from its own point of its sway
            fish->Initialize(speed, flipped);
            movingObjects.push_back(tivra::Ref(fish));
        }
    }
}

void MovingObjectsHandler::DeinitializeSystem() {
    // A ref whose fish is already gone gives null and is skipped.
    for (auto it = movingObjects.rbegin(); it != movingObjects.rend(); ++it) {
        if (MovingObject* fish = it->TryGet()) {
            tivra::Destroy(&fish->Owner());
        }
    }
    movingObjects.clear();
}

void MovingObjectsHandler::Update(double delta) {
    for (const tivra::Ref<MovingObject>& ref : movingObjects) {
        if (MovingObject* fish = ref.TryGet()) {
            fish->Move(float(delta));
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
