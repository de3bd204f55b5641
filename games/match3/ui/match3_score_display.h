#pragma once
// The heads-up display's score: it jumps to the score or counts up to it evenly over half a second (a lower score
// shows at once, never counted down), telling the prize meter each number it shows, and pulses as a score arrives.

#include "games/common/hud/flyout_score_display.h"
#include "games/match3/world/score_flyout.h"

namespace tivra {
class Animator;
class SceneObject;
struct AnimatorController;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

// Scores that fly to the display land on `flyoutTarget`, and it pulses ("Score"); `hudScore` is the model's latest.
class ScoreDisplay : public Tivra3PrimeCommon::FlyoutScoreDisplay, public FlyoutScoreDisplay {
public:
    void UpdateScore() override;
    void UpdateScoreOverTime() override { Tivra3PrimeCommon::FlyoutScoreDisplay::UpdateScoreOverTime(); }
    tivra::SceneObject* FlyoutTarget() const override { return flyoutTarget.TryGet(); }
    tivra::Animator* FlyoutScoreAnimator() const override { return flyoutScoreAnimator.TryGet(); }
    void CountUpScore(int score);
    // A score arrived: the display pulses.
    void Pulse();
    static std::shared_ptr<const tivra::AnimatorController> BuildAnimation();
};

}  // namespace Tivra3PrimeMatch3
