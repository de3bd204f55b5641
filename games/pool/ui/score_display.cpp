#include "games/pool/ui/score_display.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/text/label.h"

namespace Tivra3PrimePool {

void UIScoreDisplay::Setup(int value) {
    value = std::max(0, value);
    targetScore = value;
    currentScore = value;
    timer = 1;
    newScore = false;
    UpdateLabel(value);
}

void UIScoreDisplay::ValueUpdated(int newValue) {
    newValue = std::max(0, newValue);
    targetScore = newValue;
    if (int64_t(newValue) - int64_t(currentScore) > 1) {
        newScore = true;
        timer = 0;
    } else {
        // A single point or a drop: no count.
        timer = 1;
        newScore = false;
        currentScore = newValue;
        UpdateLabel(newValue);
    }
}

void UIScoreDisplay::OnUpdate() {
    if (timer >= 1) {
        return;
    }
    timer += tivra::Time::DeltaTime() * labelValueChangeSpeed;
    // Each frame starts from what it reached, so the count eases out and lands on the target when the timer does.
    const double reached =
        double(currentScore) + double(int64_t(targetScore) - int64_t(currentScore)) * double(std::min(timer, 1.0f));
    currentScore = int(reached);
    UpdateLabel(currentScore);
    newScore = currentScore < targetScore;
}

void UIScoreDisplay::UpdateLabel(int value) {
    if (tivra::Label* label = numberLabel.TryGet()) {
        label->SetText(tivra::Format("{0:N0}", value));
    }
}

}  // namespace Tivra3PrimePool
