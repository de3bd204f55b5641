#include "games/blocks/view/payout_display.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/blocks/view/sounds.h"

namespace Tivra3PrimeTilepath {

namespace {

constexpr const char* kPayoutUp = "pn_payout_up";
constexpr const char* kPayoutDown = "pn_payout_down";
constexpr const char* kPayoutMax = "pn_payout_max";

}  // namespace

void PayoutDisplay::Initialize(const Tivra3PrimeAPI::TournamentInfo& info) {
    tournamentInfo = info;
    Owner().SetActive(true);
    for (auto& object : objectsToDisable) {
        if (tivra::SceneObject* o = object.TryGet()) {
            o->SetActive(false);
        }
    }
    if (tivra::SceneObject* partner = partnerObject.TryGet()) {
        partner->SetActive(true);
    }
    SetFill(0);
    bool max = false;
    currentAmount = targetAmount = tournamentInfo.payoutTable.GetCurrentPrizeAmount(0, max);
    ShowAmount(currentAmount);
    payoutIndex = int(Payouts().size());
}

void PayoutDisplay::Clear() {
    Owner().SetActive(false);
    if (tivra::SceneObject* partner = partnerObject.TryGet()) {
        partner->SetActive(false);
    }
}

float PayoutDisplay::Fill() const {
    const tivra::Image* image = fillMeterImage.TryGet();
    return image ? image->fillAmount : 0;
}

void PayoutDisplay::SetFill(float fill) {
    if (tivra::Image* image = fillMeterImage.TryGet()) {
        image->fillAmount = fill;
    }
}

void PayoutDisplay::ShowAmount(float amount) {
    if (tivra::Label* label = PayoutAmountTxt.TryGet()) {
        label->SetText(tivra::Format("${0:N2}", amount));
    }
}

int PayoutDisplay::getPayoutIndex(int score) const {
    for (size_t i = 0; i < Payouts().size(); ++i) {
        if (score >= Payouts()[i].score) {
            return int(i);
        }
    }
    return int(Payouts().size());
}

void PayoutDisplay::OnScoreDisplayChangedAnimated(int score) {
    tivra::Log::Info(tivra::Format("OnScoreDisplayChanged: {0}", score));
    score = std::max(0, score);
    const float fillTarget = std::clamp(tournamentInfo.payoutTable.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
    const int newIndex = getPayoutIndex(score);
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    animMeter.Stop();
    if (newIndex < payoutIndex) {
        animMeter = Start(PointsGained(fillTarget, payoutIndex - newIndex));
    } else if (newIndex > payoutIndex) {
        animMeter = Start(PointsLost(fillTarget, newIndex - payoutIndex));
    } else if (fillTarget > Fill()) {
        animMeter = Start(PointsGained(fillTarget, 0));
    } else if (fillTarget < Fill()) {
        animMeter = Start(PointsLost(fillTarget, 0));
    }
}

void PayoutDisplay::OnScoreDisplayChangedImmediate(int score) {
    tivra::Log::Info(tivra::Format("OnScoreDisplayChanged: {0}", score));
    bool max = false;
    UpdatePrizeAmount(tournamentInfo.payoutTable.GetCurrentPrizeAmount(score, max), max);
    animMeter.Stop();
    SetFill(std::clamp(tournamentInfo.payoutTable.CalculateProgressToNextPayout(score), 0.0f, 1.0f));
}

void PayoutDisplay::UpdateScoreDisplayDelayed(int score, float delay) {
    delayed.Stop();
    delayed = Start(Delayed(score, delay));
}

tivra::Routine PayoutDisplay::Delayed(int score, float delay) {
    co_await tivra::WaitSeconds(delay);
    OnScoreDisplayChangedAnimated(score);
}

void PayoutDisplay::UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached) {
    if (targetAmount == prizeAmount) {
        return;
    }
    if (tivra::Animator* animator = anim.TryGet()) {
        if (maxPrizeReached) {
            animator->SetTrigger("Max");
            PlayEffect(kPayoutMax);
        } else if (prizeAmount > targetAmount) {
            animator->SetTrigger("BumpUp");
            PlayEffect(kPayoutUp);
        } else {
            animator->SetTrigger("BumpDown");
            PlayEffect(kPayoutDown);
        }
    }
    lastAmount = currentAmount;
    targetAmount = prizeAmount;
    scoreCountAnim.Stop();
    scoreCountAnim = Start(CountAmount());
}

tivra::Routine PayoutDisplay::CountAmount() {
    float t = tivra::Time::DeltaTime();
    while (t < 1) {
        currentAmount = lastAmount * (1 - t) + targetAmount * t;
        ShowAmount(currentAmount);
        co_await tivra::NextFrame();
        t += tivra::Time::DeltaTime();
    }
    currentAmount = targetAmount;
    ShowAmount(currentAmount);
}

tivra::Routine PayoutDisplay::PointsGained(float fillTarget, int steps) {
    float t = Fill();
    const float speed = 1 + 0.25f * float(steps);
    for (int step = 0; step < steps; ++step) {
        for (;;) {
            co_await tivra::NextFrame();
            t += tivra::Time::DeltaTime() * speed;
            if (t >= 1) {
                break;
            }
            SetFill(t);
        }
        payoutIndex = std::max(0, payoutIndex - 1);
        if (payoutIndex < int(Payouts().size())) {
            UpdatePrizeAmount(Payouts()[size_t(payoutIndex)].prize_amount, payoutIndex == 0);
        }
        t = 0;
    }
    if (payoutIndex == 0) {
        SetFill(1);
        co_return;
    }
    while (t < fillTarget) {
        SetFill(t);
        co_await tivra::NextFrame();
        t += tivra::Time::DeltaTime() * speed;
    }
    SetFill(fillTarget);
}

void PayoutDisplay::StepDownOnePlace() {
    const int count = int(Payouts().size());
    payoutIndex = std::min(payoutIndex + 1, count);
    UpdatePrizeAmount(payoutIndex < count ? Payouts()[size_t(payoutIndex)].prize_amount : 0.0f, false);
}

tivra::Routine PayoutDisplay::PointsLost(float fillTarget, int steps) {
    float t = Fill();
    const float speed = 1 + 0.25f * float(steps);
    // A full bar means the place is held: the first place is given up at once.
    if (t == 1 && steps > 0) {
        --steps;
        StepDownOnePlace();
    }
    for (int step = 0; step < steps; ++step) {
        for (;;) {
            co_await tivra::NextFrame();
            t -= tivra::Time::DeltaTime() * speed;
            if (t <= 0) {
                break;
            }
            SetFill(t);
        }
        StepDownOnePlace();
        t = 1;
    }
    while (t > fillTarget) {
        SetFill(t);
        co_await tivra::NextFrame();
        t -= tivra::Time::DeltaTime() * speed;
    }
    SetFill(fillTarget);
}

}  // namespace Tivra3PrimeTilepath
