#pragma once
// The prize meter of the heads-up display: the prize the score holds now, counting to each new one, and a bar
// towards the next paying place that runs full once for every place passed on the way. The amount's animator
// gets "BumpUp", "BumpDown" or "Max" as the prize changes.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "sdk/bridge/tournament_info.h"

namespace tivra {
class Animator;
class Image;
class Label;
}  // namespace tivra

namespace Tivra3PrimeTilepath {

class PayoutDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> PayoutAmountTxt;
    tivra::Ref<tivra::Image> fillMeterImage;
    tivra::Ref<tivra::Animator> anim;
    // Objects the meter stands in for while it shows, and one that shows with it.
    std::vector<tivra::Ref<tivra::SceneObject>> objectsToDisable;
    tivra::Ref<tivra::SceneObject> partnerObject;

    void Initialize(const Tivra3PrimeAPI::TournamentInfo& tournamentInfo);
    void Clear();
    void OnScoreDisplayChangedAnimated(int score);
    void OnScoreDisplayChangedImmediate(int score);
    void UpdateScoreDisplayDelayed(int score, float delay);
    void UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached);
    // The first place whose threshold the score reaches; the number of payouts when none.
    int getPayoutIndex(int score) const;

    int PayoutIndex() const { return payoutIndex; }
    float CurrentAmount() const { return currentAmount; }
    float TargetAmount() const { return targetAmount; }
    float Fill() const;

private:
    const std::vector<Tivra3PrimeAPI::Payout>& Payouts() const { return tournamentInfo.payoutTable.payouts; }
    void ShowAmount(float amount);
    void SetFill(float fill);
    void StepDownOnePlace();
    tivra::Routine CountAmount();
    tivra::Routine PointsGained(float fillTarget, int steps);
    tivra::Routine PointsLost(float fillTarget, int steps);
    tivra::Routine Delayed(int score, float delay);

    Tivra3PrimeAPI::TournamentInfo tournamentInfo;
    float lastAmount = 0, currentAmount = 0, targetAmount = 0;
    int payoutIndex = 0;
    tivra::RoutineHandle scoreCountAnim, animMeter, delayed;
};

}  // namespace Tivra3PrimeTilepath
