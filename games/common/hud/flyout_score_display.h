#pragma once
// A HUD score that points fly to: the place they land on and the animator that pulses as they do, and the score
// the fly-outs under way have already given, which the shown number counts up to evenly over half a second (a lower
// score shows at once, never counted down).

#include "games/common/hud/score_display.h"

namespace tivra {
class Animator;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class FlyoutScoreDisplay : public ScoreDisplay {
public:
    FlyoutScoreDisplay();
    tivra::Ref<tivra::SceneObject> flyoutTarget;
    tivra::Ref<tivra::Animator> flyoutScoreAnimator;
    int hudScore = 0;

    void UpdateScoreOverTime() { SetTarget(hudScore); }
};

}  // namespace Tivra3PrimeCommon
