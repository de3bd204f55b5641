/*
 * Moves two things towards the score's payout: the bar (`shownFill` to `targetFill`) and the
 * amount (`currentAmount` to `targetAmount`). A score change sets the goals and, with
 * `placeSteps`, may start a run; `OnUpdate` then advances both and writes the image and label.
 * During a run the prize is changed by the run itself as each place is crossed, which keeps bar,
 * place and amount in step. `Initialize` has to come first, as it supplies the table the lookups
 * read.
 */
#include "games/common/hud/prize_meter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeCommon {

void PrizeMeter::Initialize(const Tivra3PrimeAPI::PayoutTable& payouts) {
    table = payouts;
    Owner().SetActive(true);
    shownFill = targetFill = 0;
    if (auto* f = fill.TryGet()) {
        f->fillAmount = 0;
    }
    bool max = false;
    currentAmount = targetAmount = table.GetCurrentPrizeAmount(0, max);
    ShowAmount(currentAmount);
    payoutIndex = int(table.payouts.size());
    run = Run::None;
}

// Takes the first threshold met, so the table has to list the highest score first: with 3000, 2000
// and 1000, a score of 2500 gives 1 and 500 gives 3.
int PrizeMeter::GetPayoutIndex(int score) const {
    for (size_t i = 0; i < table.payouts.size(); ++i) {
        if (score >= table.payouts[i].score) {
            return int(i);
        }
    }
    return int(table.payouts.size());
}

float PrizeMeter::CalculateAnimationTime(int score, float delay) const {
    const int steps = payoutIndex - GetPayoutIndex(score);
    const float speed = float(std::abs(steps)) * 0.25f + 1;
    const float p = table.CalculateProgressToNextPayout(score);
    // With places to pass, the result works out to the time until the last one is crossed plus 1
    // second, as long as the amount's count at the default `countSeconds`. From an empty bar up 2
    // places to a progress of 0.5, `speed` is 1.5, `extra` is 1 - 0.5 / 1.5 = 0.67 and the way
    // takes 2.5 / 1.5 = 1.67: 2.33 in all, the same as 2 / 1.5 + 1.
    const float extra = steps >= 1 ? 1 - p / speed : steps < 0 ? 1 - (1 - p) / speed : 0;
    return extra + delay + std::fabs(p + float(steps) - shownFill) / speed;
}

// Having no place, index `payouts.size()`, is worth 0 instead of a read past the end.
float PrizeMeter::PrizeAt(int index) const {
    return index >= 0 && index < int(table.payouts.size()) ? table.payouts[size_t(index)].prize_amount : 0;
}

void PrizeMeter::AnimateMeterPointsGained(float fillTarget, int steps) {
    StartRun(Run::Gain, fillTarget, steps);
}

void PrizeMeter::AnimateMeterPointsLost(float fillTarget, int steps) {
    StartRun(Run::Lose, fillTarget, steps);
}

void PrizeMeter::StartRun(Run kind, float fillTarget, int steps) {
    targetFill = fillTarget;
    run = kind;
    runSteps = steps;
    runT = shownFill;
    runSpeed = 1 + 0.25f * float(steps);
    if (kind == Run::Gain) {
        animDuration = (targetFill + float(steps) - runT) / runSpeed;
    } else if (shownFill == 1) {
        // Full at place 1: the first place down is taken at once.
        runSteps -= 1;
        StepDown();
    }
}

void PrizeMeter::StepDown() {
    payoutIndex = std::min(payoutIndex + 1, int(table.payouts.size()));
    UpdatePrizeAmount(PrizeAt(payoutIndex), false);
}

void PrizeMeter::StepRun(float dt) {
    if (run == Run::Gain) {
        if (runSteps > 0) {
            runT += dt * runSpeed;
            // At most one place is crossed a frame, so a long frame can't skip a place's prize.
            if (runT >= 1) {
                payoutIndex = std::max(0, payoutIndex - 1);
                UpdatePrizeAmount(PrizeAt(payoutIndex), payoutIndex == 0);
                runT = 0;
                --runSteps;
            }
            shownFill = std::min(runT, 1.0f);
            return;
        }
        // At place 1 the bar rests full whatever `targetFill` says. The exact 1 is what `StartRun`
        // tests for on the way down.
        if (payoutIndex == 0) {
            shownFill = 1;
            run = Run::None;
            return;
        }
        runT += dt * runSpeed;
        shownFill = std::min(runT, targetFill);
        if (runT >= targetFill) {
            run = Run::None;
        }
        return;
    }
    if (runSteps > 0) {
        runT -= dt * runSpeed;
        if (runT <= 0) {
            StepDown();
            runT = 1;
            --runSteps;
        }
        shownFill = std::max(runT, 0.0f);
        return;
    }
    runT -= dt * runSpeed;
    shownFill = std::max(runT, targetFill);
    if (runT <= targetFill) {
        run = Run::None;
    }
}

void PrizeMeter::ShowAmount(float value) {
    if (auto* a = amount.TryGet()) {
        a->SetText(tivra::Format("${0:N2}", value));
    }
}

void PrizeMeter::OnScoreDisplayChanged(int score) {
    tivra::Log::Info(tivra::Format("OnScoreDisplayChanged: {0}", score));
    if (options.placeSteps) {
        score = std::max(0, score);
        targetFill = std::clamp(table.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
        const int index = GetPayoutIndex(score);
        // While hidden, only the bar's goal changes; place, prize and a run under way stay as they
        // were.
        if (!Owner().ActiveInHierarchy()) {
            return;
        }
        run = Run::None;
        // Measured from the place and fill reached so far, so a change in mid-run carries on from
        // there. With `payoutIndex` at 3, a score worth index 1 is a gain of 2 steps.
        if (index < payoutIndex) {
            AnimateMeterPointsGained(targetFill, payoutIndex - index);
        } else if (index > payoutIndex) {
            AnimateMeterPointsLost(targetFill, index - payoutIndex);
        } else if (targetFill > shownFill) {
            AnimateMeterPointsGained(targetFill, 0);
        } else if (targetFill < shownFill) {
            AnimateMeterPointsLost(targetFill, 0);
        }
        return;
    }
    targetFill = std::clamp(table.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
    if (!options.stepFill) {
        shownFill = targetFill;
    }
    bool max = false;
    const float prize = table.GetCurrentPrizeAmount(score, max);
    UpdatePrizeAmount(prize, max);
}

void PrizeMeter::ShowImmediately(int score) {
    tivra::Log::Info(tivra::Format("OnScoreDisplayChanged: {0}", score));
    bool max = false;
    UpdatePrizeAmount(table.GetCurrentPrizeAmount(score, max), max);
    run = Run::None;
    shownFill = targetFill = std::clamp(table.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
    if (auto* f = fill.TryGet()) {
        f->fillAmount = shownFill;
    }
}

void PrizeMeter::UpdateScoreDisplay(int score) {
    bool max = false;
    const float prize = table.GetCurrentPrizeAmount(score, max);
    // Compared before `UpdatePrizeAmount` stores the new prize; afterwards the two would match
    // every time.
    IsLastScoreUpdateGettingNewPrize = prize == targetAmount;
    UpdatePrizeAmount(prize, max);
    run = Run::None;
    shownFill = targetFill = std::clamp(table.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
    if (auto* f = fill.TryGet()) {
        f->fillAmount = shownFill;
    }
}

void PrizeMeter::UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached) {
    // The same goal again must not replay the sound or restart a count under way.
    if (prizeAmount == targetAmount) {
        return;
    }
    if (playSound) {
        const std::string& key = maxPrizeReached              ? amountMaxAudioTrigger
                                 : prizeAmount > targetAmount ? amountUpAudioTrigger
                                                              : amountDownAudioTrigger;
        playSound(key.c_str());
    }
    bump = maxPrizeReached ? options.bumpMax : (prizeAmount > targetAmount ? options.bumpUp : options.bumpDown);
    bumpTime = options.bumpAmount ? 0 : -1;
    // Starts from the number on show: a count from 0 to 10 caught at 5 goes from 5 to the new
    // prize, over the full `countSeconds`.
    countFrom = currentAmount;
    targetAmount = prizeAmount;
    countTime = 0;
}

void PrizeMeter::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (run != Run::None) {
        StepRun(dt);
    } else if (options.stepFill && !options.placeSteps && shownFill != targetFill) {
        // The min and max below land exactly on the goal, which the `!=` test needs to stop the
        // stepping.
        const float step = options.fillStepPerSecond * dt;
        shownFill =
            shownFill < targetFill ? std::min(targetFill, shownFill + step) : std::max(targetFill, shownFill - step);
    }
    if (auto* f = fill.TryGet()) {
        f->fillAmount = shownFill;
    }
    if (bumpTime >= 0) {
        bumpTime += dt;
        const float t = std::min(1.0f, bumpTime / std::max(0.01f, options.bumpSeconds));
        if (tivra::Label* a = amount.TryGet()) {
            // Half a sine wave: scale 1 at both ends, and 1.25 halfway with the default `bumpUp`.
            a->Owner().SetLocalScale(1 + bump * std::sin(t * 3.14159265f));
        }
        if (t >= 1) {
            bumpTime = -1;
        }
    }
    // Comes after the run, so a place crossed in this frame starts its count in the same frame.
    AnimatePrizeAmount(dt);
}

void PrizeMeter::AnimatePrizeAmount(float dt) {
    if (countTime < 0) {
        return;
    }
    countTime += dt;
    const float t = std::min(1.0f, countTime / std::max(0.01f, options.countSeconds));
    currentAmount = countFrom + (targetAmount - countFrom) * t;
    ShowAmount(currentAmount);
    if (t >= 1) {
        countTime = -1;
    }
}

}  // namespace Tivra3PrimeCommon
