#pragma once
// The spinning coins that burst out of a token when the player wins a payout and fly into the payout block: each
// coin slides out on a direction of its own, hangs a moment spinning and flies in. Decorative only: its draws come
// from the engine's unseeded generator.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/pools/prefab.h"
#include "tournament/mode/small_components.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace TivProto {
class PoolsManager;
}

namespace Tivra3PrimeCommon {
class Fireworks;
}

namespace TivSuperTournament {

class SpinnyCoinBurst;

// Spawned through the world's pools, and back to them once landed.
class SpinnyCoin : public GamePoolObject {
public:
    tivra::AnimationCurve slideCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve scaleCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve xCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve yCurve = tivra::AnimationCurve({{0, 0}, {0.6f, 0.35f}, {1, 1}});
    tivra::AnimationCurve flyScaleCurve = tivra::AnimationCurve::Linear(0, 1, 1, 0.45f);
    tivra::AnimationCurve timeCurve1 = tivra::AnimationCurve::Linear(0, 2.5f, 1, 1);
    tivra::AnimationCurve timeCurve2 = tivra::AnimationCurve::Linear(0, 1, 1, 2);
    float randStart = 0, randEnd = 0, newAngle = 0, coinScale = 1;
    tivra::Vec2 origin{0};  // where the burst stood, in the slate's points
    tivra::Vec2 endPoint{0};
    std::function<tivra::Vec2()> endPointNow;  // the target's place, taken once as the fly-in starts

    void SetupCoin(float start, float end, float angle, float scale, std::function<tivra::Vec2()> target);
    bool Flying() const { return phase < 3; }
    int Phase() const { return phase; }

protected:
    void OnUpdate() override;

private:
    void BeginPhase(int next);
    int phase = 3;
    float elapsed = 0, duration = 0.5f;
    float startScale = 1, endScale = 1, spin = 0, spinSpeed = 1;
    tivra::Vec2 slideFrom{0}, slideTo{0}, flyFrom{0};
    float flyScale = 1;
};

class SpinnyCoinBurst : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> slate;  // where the coins fly, stretched over the screen
    // The burst's flash of sparks where the coins start: shown at the token's scale, its particles played anew by
    // every burst.
    tivra::Ref<tivra::SceneObject> fx_Root;
    std::vector<tivra::Ref<Tivra3PrimeCommon::Fireworks>> _particles;
    // Builds one coin under the given parent: the template of the coins' pool.
    std::function<SpinnyCoin*(tivra::SceneObject& parent)> makeCoin;
    // The world's pools the coins are spawned from; without them the burst keeps pools of its own.
    tivra::Ref<TivProto::PoolsManager> pools;
    // Drawn numbers in [min, max]: the engine's unseeded generator unless a test sets its own.
    std::function<float(float, float)> random;

    // The burst follows this object's centre while it is set.
    void SetSource(tivra::SceneObject* source);
    // `numCoins` coins of growing size from the source (or the burst's place) into the end point.
    void SpawnBurst(tivra::Vec3 tokenScale, float numCoins, tivra::SceneObject* endPoint);
    const std::vector<tivra::Ref<SpinnyCoin>>& Coins() const { return coins; }
    // The radii of a burst's slide for a token scale: start min and max, end min and max.
    static tivra::Vec4 Radii(float tokenScaleX);
    // A direction at least 15 degrees from those taken, in at most ten draws (the tenth stands).
    float DrawAngle(const std::vector<float>& taken);

private:
    float Random(float lo, float hi);
    tivra::Vec2 SlatePoint(tivra::SceneObject* object) const;
    TivProto::PoolsManager* Pools();
    tivra::Ref<tivra::SceneObject> _sourceTransform;
    TivProto::PrefabPtr prefab_Coin;
    std::vector<tivra::Ref<SpinnyCoin>> coins;
};

}  // namespace TivSuperTournament
