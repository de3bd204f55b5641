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
}

void PrizeMeter::ShowAmount(float value) {
    if (auto* a = amount.TryGet()) {
        a->SetText(tivra::Format("${0:N2}", value));
    }
}

void PrizeMeter::OnScoreDisplayChanged(int score) {
    tivra::Log::Info(tivra::Format("OnScoreDisplayChanged: {0}", score));
    targetFill = std::clamp(table.CalculateProgressToNextPayout(score), 0.0f, 1.0f);
    if (!options.stepFill) {
        shownFill = targetFill;
    }
    bool max = false;
    const float prize = table.GetCurrentPrizeAmount(score, max);
    UpdatePrizeAmount(prize, max);
}

void PrizeMeter::UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached) {
    if (prizeAmount == targetAmount) {
        return;
    }
    if (playSound) {
        playSound(maxPrizeReached ? "SoundPayoutMax"
                                  : (prizeAmount > targetAmount ? "SoundPayoutUp" : "SoundPayoutDown"));
    }
    bump = maxPrizeReached ? options.bumpMax : (prizeAmount > targetAmount ? options.bumpUp : options.bumpDown);
    bumpTime = 0;
    countFrom = currentAmount;
    targetAmount = prizeAmount;
    countTime = 0;
}

void PrizeMeter::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (options.stepFill && shownFill != targetFill) {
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
            a->Owner().SetLocalScale(1 + bump * std::sin(t * 3.14159265f));
        }
        if (t >= 1) {
            bumpTime = -1;
        }
    }
    if (countTime >= 0) {
        countTime += dt;
        const float t = std::min(1.0f, countTime / std::max(0.01f, options.countSeconds));
        currentAmount = countFrom + (targetAmount - countFrom) * t;
        ShowAmount(currentAmount);
        if (t >= 1) {
            countTime = -1;
        }
    }
}

}  // namespace Tivra3PrimeCommon
