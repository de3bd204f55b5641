#pragma once
// The prize meter: a bar that fills towards the next payout and the prize held now. The amount counts to a new
// prize over one second; the bar either jumps to the new progress (the solitaire games) or steps to it.

#include <string>

#include "engine/scene/component.h"
#include "sdk/bridge/payout_table.h"

namespace tivra {
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct PrizeMeterOptions {
    bool stepFill = false;  // step the bar instead of jumping
    // Run the bar through every place passed on the way: it fills (or drains) once a place, the prize moving a
    // place at a time, faster the more places there are to pass. Takes the place of `stepFill`.
    bool placeSteps = false;
    float fillStepPerSecond = 2;  // share of the bar a second when stepping
    float countSeconds = 1;
    // The amount's bump on a change: how far it swells (a higher prize, the top prize) or shrinks (a lower one).
    float bumpUp = 0.25f, bumpMax = 0.4f, bumpDown = -0.15f;
    float bumpSeconds = 0.35f;
    // Off where the game bumps the amount itself, on the marks `playSound` is given.
    bool bumpAmount = true;
};

class PrizeMeter : public tivra::Component {
public:
    PrizeMeterOptions options;
    tivra::Ref<tivra::Image> fill;
    tivra::Ref<tivra::Label> amount;
    std::function<void(const char* key)> playSound;
    // The sounds `playSound` is given as the prize goes up a place, down a place, or reaches the top one.
    std::string amountUpAudioTrigger = "SoundPayoutUp";
    std::string amountDownAudioTrigger = "SoundPayoutDown";
    std::string amountMaxAudioTrigger = "SoundPayoutMax";

    void Initialize(const Tivra3PrimeAPI::PayoutTable& table);
    // The shown score changed.
    void OnScoreDisplayChanged(int score);
    // The shown score changed, the bar set at once to its share with no run through the places: the prize still
    // counts to the score's (with its bump and sound), and the place shown as reached stays where it was.
    void ShowImmediately(int score);
    // The immediate form, for a game whose bar follows its score at once: the prize counts to the score's (with its
    // bump and sound) and the bar stands at its share, a running run of it stopped. Notes whether the prize stayed.
    void UpdateScoreDisplay(int score);
    // Whether the last UpdateScoreDisplay left the prize as it was (read by an end sequence that waits for a bump).
    bool IsLastScoreUpdateGettingNewPrize = false;
    void UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached);
    float TargetFill() const { return targetFill; }
    float TargetAmount() const { return targetAmount; }
    // True while the amount counts towards a new prize or the stepped bar moves; a finished count is not.
    bool Animating() const {
        return countTime >= 0 || run != Run::None || (options.stepFill && shownFill != targetFill);
    }
    // The place shown as reached, as an index into the table (0 is place 1); the table's size when none.
    int PayoutIndex() const { return payoutIndex; }
    // The first index whose threshold the score reaches; the table's size when none.
    int GetPayoutIndex(int score) const;
    // Seconds the stepped bar needs from where it stands to `score`'s progress, at the speed its places passed on
    // the way give it, plus `delay`: what a game waits for the meter before it ends on its last score.
    float CalculateAnimationTime(int score, float delay) const;
    // How long the running run of the bar is expected to take, in seconds.
    float AnimDuration() const { return animDuration; }

protected:
    void OnUpdate() override;

private:
    enum class Run { None, Gain, Lose };
    void ShowAmount(float value);
    // The bar's run towards `fillTarget`, through `steps` places on the way, up or down.
    void AnimateMeterPointsGained(float fillTarget, int steps);
    void AnimateMeterPointsLost(float fillTarget, int steps);
    void StartRun(Run kind, float fillTarget, int steps);
    void StepRun(float dt);
    // One frame of the amount's count from where it stood to the new prize.
    void AnimatePrizeAmount(float dt);
    void StepDown();
    float PrizeAt(int index) const;
    Tivra3PrimeAPI::PayoutTable table;
    float currentAmount = 0;
    float targetAmount = 0;
    float countFrom = 0;
    float countTime = -1;
    float shownFill = 0;
    float targetFill = 0;
    float bumpTime = -1;
    float bump = 0;
    int payoutIndex = 0;
    Run run = Run::None;
    int runSteps = 0;
    float runSpeed = 1;
    float runT = 0;
    float animDuration = 0;
};

}  // namespace Tivra3PrimeCommon
