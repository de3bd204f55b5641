/*
 * Turns events of the ball and the shot into short particle bursts. Attach subscribes to the
 * controller; its handlers pick a kind of effect and call Trigger, which finds the kind's template
 * and hands it to an idle ParticleEffect from the pool. From there the effect runs itself:
 * OnUpdate steps it each frame until its motes are spent, and Despawn makes it free to be taken
 * again. The handlers share state: the ballMoved handler keeps the velocity that the ballBounced
 * handler judges an impact by, and takingShot clears the flag that limits splashes to one a shot.
 */
#include "games/golf/presentation/golf_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/golf_meshes.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

// Both speed limits are compared with a strict "greater than", so an impact at exactly 12 still
// counts as a small one.
constexpr float kBigImpactSpeed = 12.0f;
constexpr float kDirtImpactSpeed = 9.0f;
// A cap on the motes of one effect. The largest count in the table below is 26, so it takes hold
// only if a template asks for more than 28.
constexpr int kMostParticles = 28;

// Decorative draws only: a small generator of the effect's own, never the match's streams.
struct Scatter {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value from 0 up to but not including 1, and 24 bits is
        // what a float holds exactly.
        return float(state >> 8) / 16777216.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }
};

// Built once, at the first call, and never changed after, so a pointer to an entry stays good for
// an effect to keep. The indexes are repeated by hand in TemplateOf: moving an entry here means
// changing its case there.
const std::array<EffectTemplate, 16>& Templates() {
    static const std::array<EffectTemplate, 16> kTemplates = [] {
        std::array<EffectTemplate, 16> t;
        const Color sand = Color::Hex(0xe8d7a0), dirt = Color::Hex(0x8a6a45), grass = Color::Hex(0x4ea448),
                    leaf = Color::Hex(0x2f6e34), water = Color::Hex(0xd9f1ff), gold = Color::Hex(0xffd447);
        // The values follow the order of EffectTemplate's fields: name, palette, count, least and
        // greatest speed, upward, size, gravity, particleLife, lifespan. Only this entry sets the
        // lifespan; the rest keep the default of 5. A mote lives at most 1.2 times particleLife,
        // here 1.44 seconds against a lifespan of 3, so a burst normally ends because its motes
        // are spent.
        t[0] = {"VFX_Holed", {gold, Color::White(), Color::Hex(0xff7a59)}, 26, 2, 4.5f, 0.9f, 0.07f, 4, 1.2f, 3};
        t[1] = {"VFX_Leaves", {leaf, Color::Hex(0x3f8c3d), Color::Hex(0x6b4a2f)}, 14, 0.5f, 2, 0.2f, 0.12f, 1.5f, 1.6f};
        t[2] = {"VFX_PalmLeaves", {Color::Hex(0x3f9a45), Color::Hex(0x7cc46a)}, 12, 0.5f, 2, 0.2f, 0.16f, 1.5f, 1.6f};
        t[3] = {"VFX_InWater", {water, Color::Hex(0x9fd6f5), Color::White()}, 24, 2, 4, 0.95f, 0.09f, 9, 0.9f};
        t[4] = {"VFX_HitSand", {sand, Color::Hex(0xd6c088)}, 20, 1.5f, 3.5f, 0.8f, 0.07f, 9, 0.8f};
        t[5] = {"VFX_HitDirt", {dirt, Color::Hex(0x6b5236)}, 14, 1.2f, 3, 0.75f, 0.07f, 9, 0.7f};
        t[6] = {"VFX_HitGrass", {grass, Color::Hex(0x5fc45a), dirt}, 12, 1.2f, 2.8f, 0.75f, 0.06f, 9, 0.6f};
        t[7] = {"VFX_HitGrassSmall", {grass, Color::Hex(0x5fc45a)}, 6, 0.8f, 1.6f, 0.7f, 0.05f, 9, 0.45f};
        t[8] = {"VFX_HitPath", {Color::Hex(0xb9b2a4), Color::Hex(0x9c958a)}, 10, 1, 2.5f, 0.6f, 0.05f, 9, 0.5f};
        t[9] = {"VFX_HitPathSmall", {Color::Hex(0xb9b2a4)}, 5, 0.6f, 1.4f, 0.6f, 0.04f, 9, 0.4f};
        t[10] = {"VFX_StrikeFromTee", {Color::White(), grass}, 10, 1, 2.4f, 0.5f, 0.05f, 9, 0.5f};
        t[11] = {"VFX_StrikeFromRough", {Color::Hex(0x347534), leaf, dirt}, 16, 1.2f, 3, 0.7f, 0.07f, 9, 0.7f};
        t[12] = {"VFX_StrikeFromFair", {grass, dirt}, 12, 1, 2.6f, 0.7f, 0.06f, 9, 0.6f};
        t[13] = {"VFX_StrikeFromDirt", {dirt, Color::Hex(0x6b5236)}, 14, 1, 2.6f, 0.7f, 0.07f, 9, 0.7f};
        t[14] = {"VFX_StrikeFromSand", {sand, Color::Hex(0xd6c088)}, 24, 1.5f, 4, 0.85f, 0.08f, 9, 0.9f};
        t[15] = {"VFX_StrikePutt", {Color::Hex(0x5fc45a)}, 4, 0.3f, 0.7f, 0.5f, 0.03f, 6, 0.35f};
        return t;
    }();
    return kTemplates;
}

}  // namespace

// The table is indexed by the enum's numeric value, so the names must stay in the enum's order. A
// value outside the range gives "_NUM" and reads nothing from the table.
const char* VfxName(EVFX vfx) {
    static const char* const kNames[] = {
        "Holed",         "Leaves",          "PalmLeaves",     "InWater",        "HitSand",        "HitDirt",
        "HitGrass",      "HitGrassSmall",   "HitRough",       "HitRoughSmall",  "HitPath",        "HitPathSmall",
        "StrikeFromTee", "StrikeFromRough", "StrikeFromFair", "StrikeFromDirt", "StrikeFromSand", "StrikePutt"};
    const int i = int(vfx);
    return i >= 0 && i < int(EVFX::_NUM) ? kNames[i] : "_NUM";
}

// Sand puffs at any speed, dirt and rock only above 9, and the grass kinds and the path always,
// with the speed choosing between the small and the big kind. At a speed of 10 the fairway gives
// HitGrassSmall and dirt gives HitDirt; at 9 dirt gives nothing.
std::optional<EVFX> BounceEffect(ESurfaceType surface, float speedBefore) {
    const bool big = speedBefore > kBigImpactSpeed;
    switch (surface) {
        case ESurfaceType::Dirt:
        case ESurfaceType::Rock:
            // The value is wrapped in an optional because a bare EVFX and nullopt have no common
            // type for the conditional.
            return speedBefore > kDirtImpactSpeed ? std::optional(EVFX::HitDirt) : std::nullopt;
        case ESurfaceType::Sand:
            return EVFX::HitSand;
        case ESurfaceType::Fringe:
        case ESurfaceType::Fairway:
        case ESurfaceType::LightRough:
            return big ? EVFX::HitGrass : EVFX::HitGrassSmall;
        case ESurfaceType::Rough:
        case ESurfaceType::DeepRough:
            return big ? EVFX::HitRough : EVFX::HitRoughSmall;
        case ESurfaceType::Path:
            return big ? EVFX::HitPath : EVFX::HitPathSmall;
        // The green ends up here, so a ball landing on it raises no effect.
        default:
            return std::nullopt;
    }
}

// The type of shot is looked at first; the surface matters only for a Strike. A tee shot or a putt
// gives the same effect from any lie.
std::optional<EVFX> StrikeEffect(const ShotContext& context) {
    switch (context.type) {
        case EShotType::Tee:
            return EVFX::StrikeFromTee;
        case EShotType::Putt:
            return EVFX::StrikePutt;
        case EShotType::Strike:
            switch (context.surfaceType) {
                case ESurfaceType::OutOfBounds:
                    return std::nullopt;
                case ESurfaceType::LightRough:
                case ESurfaceType::Rough:
                case ESurfaceType::DeepRough:
                    return EVFX::StrikeFromRough;
                case ESurfaceType::Fringe:
                case ESurfaceType::Fairway:
                    return EVFX::StrikeFromFair;
                case ESurfaceType::Dirt:
                case ESurfaceType::Path:
                case ESurfaceType::Rock:
                    return EVFX::StrikeFromDirt;
                case ESurfaceType::Sand:
                    return EVFX::StrikeFromSand;
                default:
                    // Surfaces not named above, the green among them, get the putt's small puff.
                    return EVFX::StrikePutt;
            }
        default:
            return std::nullopt;
    }
}

// Returns a pointer into the static table, which ParticleEffect keeps while it runs. The caller
// must check for null, the answer for a kind without a template.
const EffectTemplate* TemplateOf(EVFX vfx) {
    const auto& t = Templates();
    switch (vfx) {
        case EVFX::Holed:
            return &t[0];
        case EVFX::Leaves:
            return &t[1];
        case EVFX::PalmLeaves:
            return &t[2];
        case EVFX::InWater:
            return &t[3];
        case EVFX::HitSand:
            return &t[4];
        case EVFX::HitDirt:
            return &t[5];
        case EVFX::HitGrass:
        case EVFX::HitRough:
            return &t[6];
        case EVFX::HitGrassSmall:
        case EVFX::HitRoughSmall:
            return &t[7];
        case EVFX::HitPath:
            return &t[8];
        case EVFX::HitPathSmall:
            return &t[9];
        case EVFX::StrikeFromTee:
            return &t[10];
        case EVFX::StrikeFromRough:
            return &t[11];
        case EVFX::StrikeFromFair:
            return &t[12];
        case EVFX::StrikeFromDirt:
            return &t[13];
        case EVFX::StrikeFromSand:
            return &t[14];
        case EVFX::StrikePutt:
            return &t[15];
        default:
            return nullptr;
    }
}

// Restarts this effect, whether new or used before. It keeps a pointer to the template, not a
// copy, so the template must outlive the burst. The same template, point and seed give the same
// throw, because each draw below comes from the seed in a fixed order.
void ParticleEffect::Spawn(const EffectTemplate& effect, Vec3 at, const tivra::Quat* rotation, uint32_t seed) {
    shape = &effect;
    lifespan = effect.lifespan;
    timeAccum = 0;
    live = true;
    Owner().SetActive(true);
    Owner().SetPosition(at);
    if (rotation) {
        Owner().SetRotation(*rotation);
    }
    // One sphere mesh is shared by the motes of all effects; size and colour are set on each mote.
    static const tivra::MeshPtr kMote = kit::IcoSphere(1, 1);
    // Trigger passes a running count as the seed, so neighbouring bursts differ by one. The
    // multiplication spreads such close seeds across the 32 bits.
    Scatter scatter{seed * 2654435761u + 1u};
    const int count = std::min(effect.count, kMostParticles);
    // Only the missing motes are made, and none is removed. An effect that once threw 24 and now
    // needs 6 keeps all 24 and hides 18 of them in the loop below.
    while (int(particles.size()) < count) {
        // Each mote has a material of its own, since its colour and alpha change apart from the
        // others'. The transparent mode is what lets the alpha fade it.
        auto material = tivra::LitMaterial::Make(Color::White(), 0.8f);
        material->mode = tivra::SurfaceMode::Transparent;
        tivra::SceneObject* object = MeshChild(Owner(), "Particle", kMote, std::move(material), false);
        particles.push_back({tivra::Ref(object)});
    }
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        tivra::SceneObject* object = p.object.TryGet();
        if (!object) {
            continue;
        }
        const bool used = int(i) < count;
        object->SetActive(used);
        if (!used) {
            // With a life of 0 a spare mote counts as spent, so LiveParticles and Step pass it
            // over.
            p.life = 0;
            continue;
        }
        const float angle = scatter.Between(0, 6.2831853f);
        const float speed = scatter.Between(effect.speedMin, effect.speedMax);
        const float up = effect.upward * scatter.Between(0.6f, 1.0f);
        // Chosen so that up and out make a direction of length 1 and the drawn speed is the true
        // speed of the throw: an up of 0.5 gives an out of about 0.87. The max keeps the root off
        // a negative number should upward exceed 1.
        const float out = std::sqrt(std::max(1 - up * up, 0.0f));
        p.position = at;
        p.velocity = speed * Vec3(out * std::sin(angle), up, out * std::cos(angle));
        p.age = 0;
        p.life = effect.particleLife * scatter.Between(0.7f, 1.2f);
        if (auto* renderer = object->GetComponent<tivra::MeshRenderer>()) {
            // The palette is dealt out in turn by index, so with three colours motes 0, 3, 6 and
            // so on share the first. An empty palette gives white and avoids a remainder by zero.
            renderer->material->baseColor =
                effect.palette.empty() ? Color::White() : effect.palette[i % effect.palette.size()];
        }
        object->SetPosition(at);
        object->SetLocalScale(effect.size);
    }
}

// Counts the motes whose age has not yet reached their life; Step ends the effect when the count
// is 0.
int ParticleEffect::LiveParticles() const {
    int n = 0;
    for (const Particle& p : particles) {
        n += p.age < p.life ? 1 : 0;
    }
    return n;
}

// Moves the burst on by dt seconds. It does nothing before the first Spawn or after Despawn.
void ParticleEffect::Step(float dt) {
    if (!live || !shape) {
        return;
    }
    timeAccum += dt;
    for (Particle& p : particles) {
        if (p.age >= p.life) {
            continue;
        }
        p.age += dt;
        p.velocity.y -= shape->gravity * dt;
        // Drag takes 1.5 times dt of the speed, about 2.5 percent at 60 frames a second. The cap
        // of one half, reached from a step of a third of a second, keeps a long frame from
        // stopping or reversing the mote.
        p.velocity *= 1 - std::min(1.5f * dt, 0.5f);
        p.position += p.velocity * dt;
        if (tivra::SceneObject* object = p.object.TryGet()) {
            // The share of life left, from 1 to 0, drives both the fade and the shrinking. At half
            // life the alpha is 0.5 and the size is 0.4 + 0.6 * 0.5, or 0.7 of the template's.
            const float left = std::max(1 - p.age / p.life, 0.0f);
            object->SetActive(left > 0);
            object->SetPosition(p.position);
            object->SetLocalScale(shape->size * (0.4f + 0.6f * left));
            if (auto* renderer = object->GetComponent<tivra::MeshRenderer>()) {
                renderer->material->baseColor.a = left;
            }
        }
    }
    if (LiveParticles() == 0 || (lifespan > 0 && timeAccum > lifespan)) {
        Despawn();
    }
}

// Ends the burst but keeps the motes and their objects for the next Spawn. Clearing live is what
// lets Take hand this effect out again.
void ParticleEffect::Despawn() {
    live = false;
    for (Particle& p : particles) {
        p.age = p.life;
    }
    Owner().SetActive(false);
}

void ParticleEffect::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

// Any idle effect will do for any template, as Spawn fits the motes to the one it is given. When
// all are busy the pool grows by one, and it never shrinks. The effect is still idle when
// returned, so Spawn must follow before the next Take, or the same one is handed out twice.
ParticleEffect& VFXMgr::Take(const EffectTemplate&) {
    for (const tivra::Ref<ParticleEffect>& ref : pool) {
        if (ParticleEffect* effect = ref.TryGet(); effect && !effect->Live()) {
            return *effect;
        }
    }
    auto* effect = Owner().CreateChild("ParticleEffect")->AddComponent<ParticleEffect>();
    pool.push_back(tivra::Ref(effect));
    return *effect;
}

float VFXMgr::BallHitLeavesDistToVolume(float metres) {
    // Halfway between the two limits, at 67.5 m, this gives 52.5 / 105, or half volume.
    return std::clamp((120 - metres) / 105, 0.0f, 1.0f);
}

bool VFXMgr::Trigger(EVFX vfx, Vec3 position, const tivra::Quat* rotation) {
    // The foliage rustles, quieter the farther away it is; the water's splash is the round's own sound.
    if (vfx == EVFX::Leaves || vfx == EVFX::PalmLeaves) {
        Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
        const tivra::SceneObject* eye = camera.TryGet();
        // Without a camera there is no distance to judge by, and the rustle plays at full volume.
        const float volume = eye ? BallHitLeavesDistToVolume(Length(eye->Position() - position)) : 1.0f;
        if (p && volume > 0) {
            p->Play(vfx == EVFX::Leaves ? "ball_hit_leaves" : "ball_hit_palm_leaves", 0, volume);
        }
    }
    const EffectTemplate* effect = TemplateOf(vfx);
    if (!effect) {
        tivra::Log::Warning(tivra::Format("VFX Trigger failing - no vfx assigned: {0}", VfxName(vfx)));
        return false;
    }
    // The count goes up before it is used, so the first burst has seed 1 and each later one a new
    // seed.
    Take(*effect).Spawn(*effect, position, rotation, uint32_t(++spawned));
    lastSpawnedAt = position;
    return true;
}

int VFXMgr::ActiveEffects() const {
    int n = 0;
    for (const tivra::Ref<ParticleEffect>& ref : pool) {
        const ParticleEffect* effect = ref.TryGet();
        n += effect && effect->Live() ? 1 : 0;
    }
    return n;
}

// Each call subscribes anew, so a second call for the same controller would double the effects.
// The handlers hold a Ref rather than a bare pointer and do nothing once this component is gone.
void VFXMgr::Attach(GameController& controller) {
    const tivra::Ref<VFXMgr> self(this);
    controller.ballBounced.Subscribe([self](const BallMoment& moment) {
        VFXMgr* m = self.TryGet();
        if (!m || !moment.IsLive()) {
            return;
        }
        // The impact is judged by the velocity kept from the latest ballMoved, not by the one in
        // this moment.
        if (const auto vfx = BounceEffect(moment.bounceSurfaceType, Length(m->lastVelocity))) {
            m->Trigger(*vfx, moment.position);
        }
    });
    controller.ballMoved.Subscribe([self, &controller](const BallMoment& moment) {
        VFXMgr* m = self.TryGet();
        if (!m) {
            return;
        }
        m->lastVelocity = moment.velocity;
        // This clock advances by one physics step for each ballMoved, so the interval between
        // rustles is measured in the ball's time and not in frames. lastLeaves starts at -100,
        // which lets the very first contact through.
        m->clock += GolfPhysics::kTimeStep;
        if (moment.InSoftCollider() && m->clock - m->lastLeaves > m->ballHitLeavesInterval) {
            const Hole* hole = controller.CurrentHole();
            const int index = moment.currentSoftColliders->front().collider;
            // The collider's index comes from the moment while the list belongs to the current
            // hole, so it is checked against that list before use.
            if (hole && index >= 0 && index < int(hole->Colliders().size())) {
                const GolfCollider::EType type = hole->Colliders()[size_t(index)].type;
                m->Trigger(controller.Tunings().colliders.GetTuning(type).collisionVFX, moment.position);
                // Set even if Trigger found no template, which holds its warning to the same
                // interval.
                m->lastLeaves = m->clock;
            }
        }
        // The water state can last for many steps; the flag lets only the first of them splash
        // until the next shot is taken.
        if (moment.state == BallMoment::EState::OOB_Water && !m->splashed) {
            m->splashed = true;
            m->Trigger(EVFX::InWater, moment.position);
        }
    });
    controller.takingShot.Subscribe([self](const ShotParams&) {
        if (VFXMgr* m = self.TryGet()) {
            m->splashed = false;
        }
    });
    controller.shotHoled.Subscribe([self, &controller] {
        if (VFXMgr* m = self.TryGet()) {
            // The event carries no moment, so the place is read from the controller's ball.
            m->Trigger(EVFX::Holed, controller.Ball().position);
        }
    });
}

}  // namespace Tivra3PrimeGolf
