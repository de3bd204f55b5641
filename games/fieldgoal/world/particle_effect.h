#pragma once
// Glowing sparks in the stadium's air: the made kick's burst, the miss's puff, the bird's feathers and every
// firework. Each effect is a pooled object that bursts when it spawns and despawns itself after its lifespan;
// `VFXManager` spawns the game's three effects at a point.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/prefab.h"

namespace tivra {
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class FireworksMgr;

// A spark drawn into a glow mesh: a small double pyramid of `half` a size each way.
void AppendSpark(tivra::Mesh& mesh, tivra::Vec3 at, float half, tivra::Color color);
// The object's unlit mesh renderer with an empty mesh of its own, glowing (added) or blended; made on first use.
tivra::MeshRenderer* GlowRenderer(tivra::SceneObject& object, bool additive = true);

// How an effect's sparks are born and move.
struct SparkStyle {
    int count = 40;
    tivra::Vec2 speed{4, 8};     // metres a second at birth, lowest and highest
    tivra::Vec2 lifetime{1, 2};  // seconds, lowest and highest
    float size = 0.25f;          // metres across at birth
    float endSize = 0.2f;        // share of the size left as a spark dies
    tivra::Vec3 direction{0, 1, 0};
    float spread = 180;  // degrees from the direction a spark may leave at
    tivra::Vec3 gravity{0, -9.81f, 0};
    float drag = 0.6f;  // share of the speed lost a second
    std::vector<tivra::Color> palette{tivra::Color::White()};
    // Glowing: added to what lies behind; otherwise blended by its alpha.
    bool additive = true;
};

class ParticleEffect : public TivProto::PoolObject {
public:
    SparkStyle style;
    // Seconds until the effect despawns itself; 0 or less: never.
    float Lifespan = 2;
    float timeAccum = 0;
    // Played as the effect spawns, and whenever fewer sparks are alive than a frame before.
    std::string PrimaryStartSound, PrimaryEndSound;
    int primaryParticleCountLast = 0;
    // Scales the sparks' lifetimes (the fireworks' manager sets it as an effect spawns).
    float lifetimeCoef = 1;
    // The throttle the effect's sounds go through; null plays none.
    tivra::Ref<FireworksMgr> sounds;

    int ParticleCount() const { return int(sparks.size()); }
    // Bursts every spark anew, as a spawn does.
    void Burst();
    // One frame of the sparks and the effect's own clock.
    void Step(float dt);

protected:
    void OnCreate() override;

private:
    struct Spark {
        tivra::Vec3 position, velocity;
        float age, life;
        tivra::Color color;
    };
    void Rebuild();
    void PlayThrottled(const std::string& key);

    std::vector<Spark> sparks;
    tivra::Ref<tivra::MeshRenderer> renderer;
};

// A template of a pooled effect with its sparks' style, its lifespan and its sounds.
TivProto::PrefabPtr MakeParticleEffect(const std::string& name, const SparkStyle& style, float lifespan,
                                       const std::string& startSound = "", const std::string& endSound = "");

// Spawns the game's effects at a point: the made kick's burst, the missed kick's puff and the bird's explosion.
class VFXManager : public tivra::Component {
public:
    tivra::Ref<FGWorld> world;
    tivra::Ref<FireworksMgr> fireworks;
    TivProto::PrefabPtr ShotMadeParticlesPrefab, ShotMissedParticlesPrefab, PigeonExplosionPrefab;

    void SpawnShotMadeParticles(tivra::Vec3 position) { SpawnAt(ShotMadeParticlesPrefab, position); }
    void SpawnShotMissedParticles(tivra::Vec3 position) { SpawnAt(ShotMissedParticlesPrefab, position); }
    void SpawnPigeonExplosion(tivra::Vec3 position) { SpawnAt(PigeonExplosionPrefab, position); }
    // Spawns a template from the pools, moved to the point; null when there are no pools.
    ParticleEffect* SpawnAt(const TivProto::PrefabPtr& prefab, tivra::Vec3 position, float lifetimeCoef = 1);
};

}  // namespace Tivra3PrimeFieldGoalKicker
