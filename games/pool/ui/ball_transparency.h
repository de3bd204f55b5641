#pragma once
// Keeps the aim readable in the view behind the cue: the cue ball fades when the aim's contact lies very close to
// it, and the aimed-at ball fades when its path runs away from the camera, so that the line past it shows. It
// works only while the player aims in that view and its camera moves; everything is back to solid after a shot,
// in the top view and when the game ends. It only presents: no ball, score or rule changes.

#include <map>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimePool {

class CameraController;
class PoolWorld;

class BallTransparency : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    tivra::Ref<CameraController> cameras;
    float distanceToTransparentBall = 0.2f;
    float maxAngleToChangeTransparency = 60;
    float fadeSeconds = 0.1f;
    // From a level (0 see-through, 1 solid) to the ball's alpha.
    tivra::AnimationCurve levelToAlpha = tivra::AnimationCurve::Linear(0, 0.75f, 1, 1);

    // The level asked of a ball now; 1 when none was.
    float Level(int ball) const;
    float Alpha(int ball) const;

protected:
    void OnUpdate() override;

private:
    void SetLevel(int ball, float level);
    void AllSolid();
    void Fade(float dt);

    std::map<int, float> levels, alphas;
    int lastTargetBall = -1;
};

}  // namespace Tivra3PrimePool
