/*
 * Moves the shown number to the target in one of two ways, picked by `countSpeed`: zero closes the
 * gap by steps counted in frames, a positive value runs a timer from 0 to 1. Each change of the
 * shown number stores it first, then writes the label, then raises the event.
 */
#include "games/common/hud/score_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeCommon {

void ScoreDisplay::SetTarget(int score) {
    target = score;
    if (targetChanged) {
        targetChanged(score);
    }
    if (countSpeed > 0) {
        if (shown >= score) {
            Land();
        } else {
            // Each higher score restarts the full count from the number now on screen, even in the
            // middle of a count.
            countTimer = 0;
            countFrom = shown;
        }
    }
}

void ScoreDisplay::UpdateScoreNow(int score) {
    target = score;
    if (targetChanged) {
        targetChanged(score);
    }
    Land();
}

void ScoreDisplay::Land() {
    const int score = target;
    // A timer of 1 marks the count as finished, so `OnUpdate` leaves the number alone.
    countTimer = 1;
    if (shown != score) {
        shown = score;
        Show();
        ScoreDisplayChanged.Raise(shown);
    }
}

void ScoreDisplay::Show() {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(format ? format(shown) : tivra::Format("{0:N0}", shown));
    }
}

void ScoreDisplay::OnUpdate() {
    if (countSpeed > 0) {
        if (countTimer >= 1) {
            return;
        }
        countTimer += float(tivra::Time::DeltaTime()) * countSpeed;
        const double t = std::clamp(double(countTimer), 0.0, 1.0);
        // From 0 to 100, at t = 0.25 and then 0.5, the even count shows 25 and 50; the eased one
        // shows 25, then 75 * 0.5 + 25 = 62.5, raised to 63.
        const int next = countEvenly
                             ? tivra::SaturatingToInt(std::trunc(double(countFrom) + double(target - countFrom) * t))
                             : tivra::SaturatingToInt(std::ceil(double(target - shown) * t + double(shown)));
        if (next != shown) {
            shown = next;
            Show();
            ScoreDisplayChanged.Raise(shown);
        }
        return;
    }
    if (shown == target) {
        return;
    }
    const int gap = target - shown;
    int step = std::max(minStep, int(std::ceil(std::abs(gap) * share)));
    // Keeps the minimum step from overshooting: a gap of 110 moves 20, a gap of 10 moves 3, a gap
    // of 2 moves just 2.
    step = std::min(step, std::abs(gap));
    shown += gap > 0 ? step : -step;
    Show();
    ScoreDisplayChanged.Raise(shown);
}

}  // namespace Tivra3PrimeCommon
