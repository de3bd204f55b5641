#pragma once
// Two tools for tuning the table, placed in the scene switched off; neither touches a rule. Bullet time slows the
// whole engine from a shot until a moment after its last contact (or a few seconds, or until the balls stop), so
// the contacts can be watched. The collision marker shows, one step ahead, where the moving cue ball will meet
// another ball: red at the meeting point, green where it will be when it meets nothing.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimePool {

class PoolWorld;

class BulletTimeDebug : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    float slomoDurationAfterTrigger = 1.5f;
    float slomoDurationAfterShot = 5;
    float timeScaleModifier = 0.1f;

    bool SlowMotion() const { return timeSinceShot >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Shot();
    void Trigger();
    void EndSlowMotion();
    float timeSinceShot = -1, timeSinceTrigger = -1;
};

class CollisionDebug : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    // The marker drawn at the predicted point, a sphere the cue ball's size.
    tivra::Ref<tivra::SceneObject> marker;

    tivra::Vec3 debugPos{0};
    tivra::Color debugColor{0, 1, 0, 1};

protected:
    void OnFixedUpdate() override;
    void OnDisable() override;
};

}  // namespace Tivra3PrimePool
