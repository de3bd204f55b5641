/*
 * Takes a sprite through its end from OnUpdate: the timer runs out and fixes the target, then the
 * object slides and shrinks each frame, and once it is tiny the burst is asked for. Spawn serves
 * both effects as a routine, and for the burst it also destroys the object. The flags let each
 * step begin only once.
 */
#include "games/match3/world/particle_attractor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeMatch3 {

void ParticleAttractor::OnStart() {
    timer = tivra::UnseededRandom::Range(minTimer, maxTimer);
    if (!Owner().GetComponent<tivra::SpriteRenderer>()) {
        tivra::Log::Error("ParticleAttractor: no sprite renderer on " + Owner().Name());
    }
}

void ParticleAttractor::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (!isWarping) {
        timer -= dt;
        if (timer > 0) {
            return;
        }
        isWarping = true;
        // The object's own place stands as the target when there are no sprite bounds; it then
        // shrinks where it is.
        targetCorner = Owner().Position();
        tivra::RectF bounds;
        if (auto* sprite = Owner().GetComponent<tivra::SpriteRenderer>(); sprite && sprite->LocalBounds(bounds)) {
            targetCorner = Owner().TransformPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, 0});
        }
        finished = true;
        Start(Spawn(warpDelay, warpParticleSystem, false));
    }
    const tivra::Vec3 at = Owner().Position();
    // A share of the way still left, so the slide slows as it nears. At warpSpeed 5 a frame of 0.1
    // seconds covers half of it; from 0.2 seconds on the clamp lands it on the target instead of
    // beyond.
    Owner().SetPosition(at + (targetCorner - at) * std::clamp(warpSpeed * dt, 0.0f, 1.0f));
    const tivra::Vec3 scale = Owner().LocalScale();
    Owner().SetLocalScale(scale - scale * std::clamp(scaleSpeed * dt, 0.0f, 1.0f));
    const tivra::Vec3 now = Owner().LocalScale();
    // Shrinking by shares only creeps towards nothing, hence a threshold. From a scale of (1, 1,
    // 1) at scaleSpeed 2 it takes about 1.4 seconds.
    if (!finished2 && std::sqrt(now.x * now.x + now.y * now.y + now.z * now.z) < 0.1f) {
        finished2 = true;
        Start(Spawn(explosionAfterWarpDelay, ExplosionParticleSystem, true));
    }
}

tivra::Routine ParticleAttractor::Spawn(float delay, TivProto::PrefabPtr effect, bool destroySelf) {
    co_await tivra::WaitSeconds(delay);
    float lasts = 0;
    if (effect && effect->build && Owner().Parent()) {
        // Built beside the object, under its parent, so that the object's shrinking scale does not
        // shrink the effect too.
        tivra::SceneObject* made = effect->build(Owner().Parent());
        made->SetPosition(Owner().Position());
        if (auto* system = made->GetComponent<tivra::ParticleSystem>()) {
            lasts = system->duration;
            system->Play();
        }
        tivra::Ref<tivra::SceneObject> instance(made);
        co_await tivra::WaitSeconds(lasts);
        tivra::Destroy(instance);
    }
    if (destroySelf) {
        tivra::Destroy(&Owner());
    }
}

}  // namespace Tivra3PrimeMatch3
