/*
 * Reads `timeLeft` each frame and turns it into the label's text, colour, sounds and messages. A
 * plain clock goes through RefreshSimple; after UseWarnings the warning list drives
 * RefreshWarnings instead. Both start a pulse by setting `beat` to 1, which OnUpdate runs down
 * while it scales the label. Messages share one line, which OnUpdate hides when its time is up.
 */
#include "games/common/hud/game_timer_display.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeCommon {

namespace {

// Whole seconds left, rounded up; a time too long for an int shows as the longest one.
int WholeSeconds(float seconds) {
    // 0.2 seconds still shows as 1, so zero appears only when the time is really out; a NaN fails
    // the comparison and gives 0.
    return seconds > 0 ? tivra::SaturatingToInt(std::ceil(double(seconds))) : 0;
}

const tivra::Color kYellow = tivra::Color::Hex(0xffd34d);
const tivra::Color kRed = tivra::Color::Hex(0xff6b7d);
const tivra::Color kOrange = tivra::Color::Hex(0xffa04d);

// A plain clock's colour and beat by the step its game set.
tivra::Color StepColour(int step) {
    return step >= 3 ? kRed : step == 2 ? kOrange : step == 1 ? kYellow : tivra::Color::White();
}
float StepBeat(int step) {
    return step >= 3 ? 0.14f : step == 2 ? 0.08f : step == 1 ? 0.04f : 0.0f;
}

}  // namespace

std::string GameTimerDisplay::Text(float seconds) {
    return Text(WholeSeconds(seconds));
}

// 125 gives "2:05"; negative times show as "0:00".
std::string GameTimerDisplay::Text(int wholeSeconds) {
    const int whole = std::max(0, wholeSeconds);
    const int s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string GameTimerDisplay::WarningText(int seconds, bool minutes) {
    if (seconds < 60 || !minutes) {
        return std::to_string(seconds) + " Seconds Left!";
    }
    if (seconds == 60) {
        return "1 Minute Left!";
    }
    return std::to_string(seconds / 60) + " Minutes Left!";
}

void GameTimerDisplay::UseWarnings(ClockWarnings list) {
    warnings = std::move(list);
    useWarnings = true;
    // Higher than ordinary readings, so the first one counts as a fall and is drawn.
    timeInt = 99999;
    warningNum = 0;
    pulseIndex = 0;
    beat = 0;
    frozen = false;
    ApplyLook();
}

void GameTimerDisplay::Refresh() {
    if (useWarnings) {
        RefreshWarnings();
    } else {
        RefreshSimple();
    }
}

void GameTimerDisplay::RefreshSimple() {
    if (!timeLeft || !label) {
        return;
    }
    const float left = timeLeft();
    label->SetText(Text(left));
    const int whole = WholeSeconds(left);
    // A negative step leaves the colour to the clock itself, which reddens from 10 seconds down to
    // 1. SetLookStep never stores a negative, so one call to it ends that.
    if (lookStep >= 0) {
        label->color = StepColour(lookStep);
        if (lookStep > 0 && whole != lastWhole) {
            beat = 1;
        }
    } else {
        label->color = whole <= 10 && whole > 0 ? tivra::Color::Hex(0xff6b6b) : tivra::Color::White();
    }
    // `lastWhole` is negative before the first reading, so a clock that opens at exactly 30
    // doesn't sound its warning.
    if (whole != lastWhole && lastWhole >= 0 && playSound) {
        if (whole == 60) {
            if (oneMinuteSound) {
                playSound("SoundClockWarningOneMinute");
            }
            DisplayMessageLong("1 Minute Left!", 1.5f);
        } else if (whole == 30) {
            playSound("SoundClockWarning30s");
        } else if (whole == 10) {
            playSound("SoundClockWarning10s");
        } else if (whole <= 5 && whole > 0) {
            playSound("SoundClockWarning5s");
        }
    }
    lastWhole = whole;
}

// The text changes only when the seconds shown fall, so a clock never counts up again; a jump past several points
// takes them one a second after it, silently but for their sounds.
void GameTimerDisplay::RefreshWarnings() {
    if (!timeLeft || !label) {
        return;
    }
    const float left = timeLeft();
    // Written as a negation so that NaN is turned away along with negative times.
    if (!(left >= 0)) {
        return;
    }
    // 10.4 seconds shows as 10 when rounding down and as 11 otherwise.
    const double rounded = warnings.roundDown ? std::floor(double(left)) : std::ceil(double(left));
    const int whole = tivra::SaturatingToInt(rounded);
    if (whole >= timeInt) {
        return;
    }
    timeInt = whole;
    // Runs once per countdown: no accepted reading is below 0, so the check above stops later
    // frames until `timeInt` is reset.
    if (timeInt < 1) {
        label->SetText("0:00");
        if (warnings.countdownAtZero && pulseIndex == 3) {
            Countdown();
            // Has to follow Countdown, which sets 3 itself.
            pulseIndex = 4;
        }
        if (!warnings.timesUp.empty()) {
            if (showTimesUp) {
                showTimesUp(warnings.timesUp);
            } else {
                ShowMessage(warnings.timesUp, 2.5f, 1.2f, true);
            }
        }
        ApplyLook();
        return;
    }
    label->SetText(Text(timeInt));
    if (warnings.pulseEachSecond) {
        beat = 1;
    }
    const std::vector<int>& points = warnings.TimeWarnings;
    // Takes at most one point per second shown. With points 60, 30 and 10, a jump from 70 to 25
    // takes 60 at 25 and 30 at 24, both without text because the time doesn't equal the point.
    if (warningNum < points.size() && timeInt <= points[warningNum]) {
        // When the countdown isn't run every second, points at or below its start serve as the
        // count: with a start of 5, points 30 and 10 warn while 5, 4 and 3 count down. When it is,
        // the separate call below does the counting.
        if (warnings.countdownEverySecond || timeInt > warnings.CountdownStartSeconds) {
            NextWarning(timeInt == points[warningNum]);
        } else {
            Countdown();
        }
        // Moves on only after NextWarning, which uses the index for its look and sound.
        warningNum += 1;
    }
    if (warnings.countdownEverySecond && timeInt <= warnings.CountdownStartSeconds) {
        Countdown();
    }
    ApplyLook();
}

void GameTimerDisplay::NextWarning(bool showText) {
    // The first warning gives 1, still white in ApplyLook, the second 2, yellow, and the third 3,
    // red.
    if (warnings.stepEachWarning) {
        pulseIndex = int(warningNum) + 1;
    } else {
        if (int(warningNum) == warnings.StartYellowTextIndex) {
            pulseIndex = 2;
        }
        // Checked after yellow, so red wins if both indexes are the same.
        if (int(warningNum) == warnings.StartRedTextIndex) {
            pulseIndex = 3;
        }
    }
    // The sound list may be shorter than the points; warnings past its end have no sound here.
    if (warningNum < warnings.sounds.size()) {
        Play(warnings.sounds[warningNum]);
    }
    if (!warnings.pulseEachSecond) {
        beat = 1;
    }
    if (!showText) {
        return;
    }
    if (timeInt == 60 && warnings.minuteTexts && oneMinuteSound) {
        Play("SoundClockWarningOneMinute");
    }
    const std::string text = WarningText(timeInt, warnings.minuteTexts);
    if (showWarning) {
        showWarning(text, timeInt);
    } else {
        ShowMessage(text, 1.6f, 1, false);
    }
}

void GameTimerDisplay::Countdown() {
    // The sound plays only at the starting second, not with each number.
    if (timeInt == warnings.CountdownStartSeconds) {
        Play(warnings.countdownSound);
    }
    pulseIndex = 3;
    // With `pulseEachSecond` RefreshWarnings has already started the beat.
    if (!warnings.pulseEachSecond) {
        beat = 1;
    }
    if (showCountdown) {
        showCountdown(timeInt);
    } else {
        ShowMessage(std::to_string(timeInt), 0.8f, 1.5f, false);
    }
}

void GameTimerDisplay::Play(const std::string& key) {
    if (!key.empty() && playSound) {
        playSound(key.c_str());
    }
}

void GameTimerDisplay::ApplyLook() {
    if (!useWarnings || !label) {
        return;
    }
    label->color = pulseIndex >= 3 ? kRed : pulseIndex == 2 ? kYellow : tivra::Color::White();
}

void GameTimerDisplay::SetLookStep(int step) {
    lookStep = std::max(0, step);
    // OnUpdate pulses a plain clock only above step 0, so a beat cut short here would leave the
    // label enlarged without this reset.
    if (lookStep == 0) {
        beat = 0;
        if (label) {
            label->Owner().SetLocalScale(1);
        }
    }
}

// Forgets the last reading so that a higher time can be shown. `warningNum` is kept, so warnings
// already taken don't repeat.
void GameTimerDisplay::ShowAgain() {
    timeInt = 99999;
    lastWhole = -1;
}

void GameTimerDisplay::StopAnimation() {
    // A last reading first, so that a clock stopped in the frame it ran out still shows its end.
    if (!frozen) {
        Refresh();
    }
    frozen = true;
    pulseIndex = 0;
    beat = 0;
    ApplyLook();
    if (label) {
        label->Owner().SetLocalScale(1);
    }
}

void GameTimerDisplay::Pulse() {
    beat = 1;
}

void GameTimerDisplay::DisplayMessageLong(const std::string& text, float seconds) {
    ShowMessage(text, seconds, 1, false);
}

void GameTimerDisplay::ShowMessage(const std::string& text, float seconds, float size, bool negative) {
    tivra::Label* line = message.TryGet();
    if (!line) {
        return;
    }
    // The line's own size and colour are saved once, before the first change, so messages don't
    // build on each other: size 30 at 1.5 shows as 45, and the next at 1 is 30 again.
    if (!messageLookTaken) {
        messageLookTaken = true;
        messageSize = line->style.size;
        messageColour = line->color;
    }
    line->style.size = messageSize * size;
    // The colour tints the line's own gradient, if it has one.
    line->color = negative ? kRed : messageColour;
    line->SetText(text);
    line->Owner().SetActive(true);
    // A new message replaces the one showing and restarts its time.
    messageLeft = seconds;
}

void GameTimerDisplay::OnUpdate() {
    if (!frozen) {
        Refresh();
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (useWarnings && beat > 0 && label && !warnings.pulseScale.empty()) {
        // `beat` falls from 1 to 0 in 0.35 seconds. The sine is 0 at both ends and 1 halfway, so a
        // pulse of 0.08 swells the label to 1.08 and the clamp to 0 brings it back to 1.
        beat = std::max(0.0f, beat - dt / 0.35f);
        // A `pulseIndex` beyond the list uses the last entry. The list must not be empty here, as
        // size() - 1 would wrap to a huge number.
        const size_t step = std::min(size_t(std::max(0, pulseIndex)), warnings.pulseScale.size() - 1);
        label->Owner().SetLocalScale(1 + warnings.pulseScale[step] * std::sin(beat * 3.14159265f));
    } else if (!useWarnings && lookStep > 0 && beat > 0 && label) {
        beat = std::max(0.0f, beat - dt / 0.35f);
        label->Owner().SetLocalScale(1 + StepBeat(lookStep) * std::sin(beat * 3.14159265f));
    }
    if (messageLeft > 0) {
        messageLeft -= dt;
        if (messageLeft <= 0 && message) {
            message->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeCommon
