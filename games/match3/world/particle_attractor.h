#pragma once
// A sprite that, after a while of its own (from `minTimer` to `maxTimer` seconds, drawn from the decorations'
// random), warps into the centre of its picture: a warp effect flashes where it stands, it slides to the centre and
// shrinks away, and as it vanishes it bursts, then it and its burst are gone.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/pools/prefab.h"

namespace Tivra3PrimeMatch3 {

class ParticleAttractor : public tivra::Component {
public:
    float warpSpeed = 5;   // share of the way to the centre a second
    float scaleSpeed = 2;  // share of the way to nothing a second
    float minTimer = 1, maxTimer = 3;
    float warpDelay = 0.1f;
    float explosionAfterWarpDelay = 0.2f;
    float timer = 0;
    tivra::Vec3 targetCorner{0, 0, 0};
    bool isWarping = false;
    bool finished = false;   // the warp effect has been asked for
    bool finished2 = false;  // the burst has been asked for
    // Each builds an object with a particle system; null: none.
    TivProto::PrefabPtr warpParticleSystem, ExplosionParticleSystem;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Routine Spawn(float delay, TivProto::PrefabPtr effect, bool destroySelf);
};

}  // namespace Tivra3PrimeMatch3
