/*
 * Turns pushed clock readings and scores into label text, colour, scale and warning calls.
 * OnTimeRemainingChanged compares each reading with the one before and leaves a pulse level
 * behind, and OnUpdate animates from that level and from the score's start, goal and timer. Labels
 * and callbacks may be unset, so each is tested before use. After StopAnimation, readings are
 * ignored until something sets active again.
 */
#include "games/fieldgoal/ui/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/fieldgoal/rules/kick_schedule.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;

namespace {

void SetText(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

const Color kClockColours[] = {Color::White(), Color::Hex(0xffd54f), Color::Hex(0xff7043), Color::Hex(0xff1744)};

}  // namespace

std::string FieldGoalHud::ClockText(float s) {
    if (s >= 10) {
        // Both parts are floored, so the clock never shows more than is left: 75.6 gives 1 minute
        // and 15 seconds, "1:15".
        const int minutes = int(std::floor(s / 60));
        const int seconds = int(std::floor(s - 60.0f * float(minutes)));
        return tivra::Format("{0:0}:{1:00}", minutes, seconds);
    }
    return tivra::Format("{0:0.0}", double(s));
}

void FieldGoalHud::OnTimeRemainingChanged(float s) {
    if (!active) {
        return;
    }
    SetText(txt_TimeLeft, ClockText(s));
    int level = -1;
    for (const TimeWarning& w : TimeWarnings) {
        if (s < w.TimeToWarnAt && w.TimerPulseIndex >= 0 && (level < 0 || w.TimerPulseIndex < level)) {
            level = w.TimerPulseIndex;
        }
    }
    // At most one warning a change: the last one in the list whose moment lies between the two readings.
    for (size_t k = TimeWarnings.size(); k-- > 0;) {
        const TimeWarning& w = TimeWarnings[k];
        // The previous reading starts at 0, so the first reading can't fire a warning. If time is
        // added and a mark is crossed again, its warning fires again.
        if (w.TimeToWarnAt > s && w.TimeToWarnAt < timeRemainingLast) {
            if (!w.Sound.empty() && playSound) {
                playSound(w.Sound);
            }
            if (banner) {
                banner(w.ShortMessage ? tivra::Format("{0}", int(w.TimeToDisplay))
                                      : tivra::Format("{0} Seconds Left!", int(std::floor(s))),
                       w.ShortMessage);
            }
            break;
        }
    }
    // Level 0 means no pulse, so warning index 0 becomes level 1.
    pulseLevel = std::max(0, level < 0 ? 0 : level + 1);
    if (tivra::Label* l = txt_TimeLeft.TryGet()) {
        l->style.color = l->color = kClockColours[std::clamp(pulseLevel, 0, 3)];
    }
    timeRemainingLast = s;
}

void FieldGoalHud::StopAnimation() {
    pulseLevel = 0;
    active = false;
    if (tivra::Label* l = txt_TimeLeft.TryGet()) {
        // With the level at 0 OnUpdate no longer sets the scale, so a clock stopped in mid-pulse
        // would stay enlarged without this.
        l->Owner().SetLocalScale(1);
    }
}

void FieldGoalHud::OnScoreDisplayedChanged(int score) {
    currentScore = score;
    // A rise counts on from the number now on show, even in mid-count; a drop starts at its goal
    // and so shows at once.
    prevScore = score < displayScore ? score : displayScore;
    timer = 0;
}

void FieldGoalHud::OnUpdate() {
    if (timer < 1) {
        timer += 2 * tivra::Time::DeltaTime();
        // Going from 30 to 70, a quarter of a second brings the timer to 0.5 and the label to 50.
        // The clamp keeps a long frame from overshooting.
        displayScore = prevScore + int(float(currentScore - prevScore) * std::clamp(timer, 0.0f, 1.0f));
        SetText(txt_Score, std::to_string(displayScore));
    }
    // The clock pulses faster as the warnings come closer.
    if (tivra::Label* l = txt_TimeLeft.TryGet(); l && pulseLevel > 0) {
        // Unscaled time keeps the pulse going when game time is slowed. Level 1 gives 2.5 swells a
        // second, each up to 1.08 times the size.
        pulseTime += tivra::Time::UnscaledDeltaTime() * (1.5f + float(pulseLevel));
        const float s = 1 + 0.08f * std::fabs(tivra::exact::Sin(pulseTime * 3.14159f));
        l->Owner().SetLocalScale(s);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
