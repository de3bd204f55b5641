/*
 * Simulates bursts of glowing sparks and draws each burst as one mesh, with the effects taken from
 * a pool. SpawnAt gives an effect its place, life scale and sound manager; the effect's
 * SpawnStart, Tick and DespawnStart events then drive Burst, Step and the clearing, and each of
 * these calls Rebuild to turn the list of sparks into triangles. The count kept from the last step
 * tells Step when sparks have died.
 */
#include "games/fieldgoal/world/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::UnseededRandom;
using tivra::Vec3;

namespace {

// A direction at most `spread` degrees from `axis`, evenly over that cap of the sphere, from two of the engine's
// unseeded draws (always two, so the draws after them do not depend on the sums here): sparks never touch a game's
// seeded streams.
Vec3 DirectionWithin(Vec3 axis, float spread) {
    const float len = glm::length(axis);
    // An axis too short to normalize is replaced by straight up.
    const Vec3 a = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
    const float minDot = std::cos(std::clamp(spread, 0.0f, 180.0f) * tivra::kDegToRad);
    // Equal steps of height along the axis cover equal areas of a sphere, so an even draw of z
    // gives an even cap. A spread of 90 takes z from 1 to 0, and a spread of 0 leaves the axis
    // itself.
    const float z = 1 - UnseededRandom::Value() * (1 - minDot);
    const float phi = UnseededRandom::Range(0.0f, 2 * tivra::kPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    // Two directions square to the axis and to each other.
    const Vec3 helper = std::fabs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // The helper changes for an axis near the vertical, because crossing parallel vectors gives
    // zero, which cannot be normalized.
    const Vec3 u = glm::normalize(glm::cross(helper, a));
    const Vec3 v = glm::cross(a, u);
    return a * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
}

}  // namespace

void AppendSpark(tivra::Mesh& mesh, Vec3 at, float half, Color color) {
    static const Vec3 kTips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const uint32_t kFaces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                          {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    // Indices count on from the corners already in the mesh: a second spark starts at 6, and its
    // first triangle is 6, 8, 10.
    const uint32_t base = uint32_t(mesh.positions.size());
    for (const Vec3& tip : kTips) {
        mesh.positions.push_back(at + tip * half);
        mesh.normals.push_back(tip);
        mesh.colors.push_back(color);
    }
    for (const auto& f : kFaces) {
        mesh.AddTriangle(base + f[0], base + f[1], base + f[2]);
    }
}

tivra::MeshRenderer* GlowRenderer(tivra::SceneObject& object, bool additive) {
    tivra::MeshRenderer* r = object.GetComponent<tivra::MeshRenderer>();
    // The additive choice counts when the renderer is made here; an object that already has one
    // keeps its material. Each new renderer gets a mesh of its own, which Rebuild can clear
    // freely.
    if (!r) {
        r = object.AddComponent<tivra::MeshRenderer>();
        auto material = tivra::LitMaterial::Make(Color::White(), 1);
        material->unlit = true;
        material->mode = additive ? tivra::SurfaceMode::Additive : tivra::SurfaceMode::Transparent;
        material->doubleSided = true;
        r->material = material;
        r->castShadows = false;
        r->mesh = std::make_shared<tivra::Mesh>();
    }
    return r;
}

void ParticleEffect::OnCreate() {
    PoolObject::OnCreate();
    SpawnStart.Add(this, [this] {
        // Pooled effects are used again, so the time of the last run has to be cleared.
        timeAccum = 0;
        Burst();
        PlayThrottled(PrimaryStartSound);
    });
    DespawnStart.Add(this, [this] {
        sparks.clear();
        primaryParticleCountLast = 0;
        // With no sparks left this empties the mesh and turns the renderer off, so a parked effect
        // draws nothing.
        Rebuild();
    });
    Tick.Add(this, [this](float dt) { Step(dt); });
}

void ParticleEffect::Burst() {
    sparks.clear();
    const std::vector<Color>& palette = style.palette;
    for (int i = 0; i < style.count; ++i) {
        Spark s;
        s.position = Vec3(0);
        s.velocity = DirectionWithin(style.direction, style.spread) *
                     UnseededRandom::Range(style.speed.x, std::max(style.speed.x, style.speed.y));
        s.age = 0;
        // The floor of 0.05 s holds even for a lifetimeCoef of 0 and keeps Rebuild from dividing
        // an age by zero.
        s.life = std::max(0.05f, UnseededRandom::Range(style.lifetime.x, std::max(style.lifetime.x, style.lifetime.y)) *
                                     lifetimeCoef);
        s.color = palette.empty() ? Color::White() : palette[size_t(UnseededRandom::Range(0, int(palette.size())))];
        sparks.push_back(s);
    }
    primaryParticleCountLast = int(sparks.size());
    Rebuild();
}

void ParticleEffect::Step(float dt) {
    timeAccum += dt;
    // Held at 0 so that a long frame stops a spark and does not turn it back: a drag of 3 over 0.5
    // s would give -0.5.
    const float keep = std::max(0.0f, 1 - style.drag * dt);
    for (Spark& s : sparks) {
        s.age += dt;
        s.velocity = s.velocity * keep + style.gravity * dt;
        s.position += s.velocity * dt;
    }
    std::erase_if(sparks, [](const Spark& s) { return s.age >= s.life; });
    if (!PrimaryEndSound.empty()) {
        // Compared before the count is renewed below. Sparks that die in the same step share one
        // sound.
        if (int(sparks.size()) < primaryParticleCountLast) {
            PlayThrottled(PrimaryEndSound);
        }
    }
    primaryParticleCountLast = int(sparks.size());
    Rebuild();
    // A Lifespan of 0 or less sets no time limit here. The life cycle test keeps a despawn that
    // has begun from being asked for again.
    if (Lifespan > 0 && timeAccum > Lifespan && lifeCycle == TivProto::LifeCycle::active) {
        PoolDespawnStart();
    }
}

void ParticleEffect::PlayThrottled(const std::string& key) {
    if (FireworksMgr* f = sounds.TryGet()) {
        f->PlayFireworksSound(key);
    }
}

// Every spark a small double pyramid, shrinking and fading as it ages, in one mesh rebuilt each frame.
void ParticleEffect::Rebuild() {
    tivra::MeshRenderer* r = renderer.TryGet();
    if (!r) {
        r = GlowRenderer(Owner(), style.additive);
        renderer = tivra::Ref(r);
    }
    tivra::Mesh& mesh = *r->mesh;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    for (const Spark& s : sparks) {
        const float t = std::clamp(s.age / s.life, 0.0f, 1.0f);
        // With an endSize of 0, a spark at half its life has half its size and three quarters of
        // its alpha.
        const float half = 0.5f * style.size * (1 + (style.endSize - 1) * t);
        AppendSpark(mesh, s.position, half, s.color.WithAlpha(s.color.a * (1 - t * t)));
    }
    mesh.Changed();
    r->SetEnabled(!sparks.empty());
}

TivProto::PrefabPtr MakeParticleEffect(const std::string& name, const SparkStyle& style, float lifespan,
                                       const std::string& startSound, const std::string& endSound) {
    // Captured by value, because the prefab builds its objects after this call's arguments may be
    // gone.
    return TivProto::MakePrefab(name, [name, style, lifespan, startSound, endSound](tivra::SceneObject* parent) {
        tivra::SceneObject* o = parent->CreateChild(name);
        auto* e = o->AddComponent<ParticleEffect>();
        e->style = style;
        e->Lifespan = lifespan;
        e->PrimaryStartSound = startSound;
        e->PrimaryEndSound = endSound;
        return o;
    });
}

// Returns null without a world, a pool or a prefab. The effect belongs to the pool and goes back
// to it on despawning, so the pointer is for use right away and not for keeping.
ParticleEffect* VFXManager::SpawnAt(const TivProto::PrefabPtr& prefab, Vec3 position, float lifetimeCoef) {
    FGWorld* w = world.TryGet();
    TivProto::PoolsManager* pools = w ? w->poolsManager.TryGet() : nullptr;
    if (!pools || !prefab) {
        return nullptr;
    }
    // Under the pool's own object, at the world's origin: an effect still out when the scene goes leaves with its
    // pool.
    tivra::Ref<FireworksMgr> throttle = fireworks;
    TivProto::PoolRef<ParticleEffect> spawned =
        pools->Spawn<ParticleEffect>(prefab, [position, lifetimeCoef, throttle](ParticleEffect* e) {
            e->Owner().SetPosition(position);
            // Set in the callback given to Spawn, since Burst reads the life scale and the start
            // sound needs the manager as soon as SpawnStart fires.
            e->lifetimeCoef = lifetimeCoef;
            e->sounds = throttle;
        });
    return spawned.poolObject();
}

}  // namespace Tivra3PrimeFieldGoalKicker
