/*
 * Turns the time left into a label, a ring, sounds and messages. UpdateTime does its work when the
 * whole second changes and sets timerPulseIndex and pulse for calm, warning, countdown or time
 * over. OnUpdate reads those two each frame and turns them into the label's colour and size.
 * StopAnimation shuts UpdateTime off, while OnUpdate goes on, so a running pulse still fades.
 */
#include "games/lettercubes/ui/timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeLexitileCubes {

std::string Timer::Text(int seconds) {
    const int minutes = seconds / 60;
    return tivra::Format("{0}:{1}", minutes, tivra::FormatNumber(seconds - 60 * minutes, "00"));
}

void Timer::SetFill(float share) {
    // The share is kept as given; only the ring's copy is held to 0..1.
    fill = share;
    if (tivra::Image* ring = img_Fill.TryGet()) {
        ring->fillAmount = std::clamp(share, 0.0f, 1.0f);
    }
}

void Timer::UpdateTime(float timeLeft) {
    // timeInt starts at 99999, so the first call gets through and draws.
    if (!active || int(timeLeft) == timeInt) {
        return;
    }
    timeInt = int(std::floor(timeLeft));
    tivra::Label* label = txt_TimeLeft.TryGet();
    if (timeInt < 1) {
        // PlayCountDown sets the index back to 3, so 4 must be written after it; this shows the
        // closing "0" once.
        if (timerPulseIndex == 3) {
            PlayCountDown();
            timerPulseIndex = 4;
        }
        if (label) {
            label->SetText("0:00");
        }
        SetFill(0);
        return;
    }
    if (label) {
        label->SetText(Text(timeInt));
    }
    // Without a fullTime callback the length is 0 and the ring is empty, which also avoids a
    // division by zero. With 30 of 120 seconds left the share is 0.25.
    const double full = fullTime ? fullTime() : 0;
    SetFill(full > 0 ? float(double(timeLeft) / full) : 0);
    // The reset stands before the warnings below, so a warning's colour holds until the next whole
    // second.
    if (timeInt > CountdownStartSeconds) {
        timerPulseIndex = 0;
    } else {
        PlayCountDown();
    }
    if (warningNum < int(TimeWarnings.size())) {
        const int w = TimeWarnings[size_t(warningNum)];
        // Thresholds are taken in list order, at most one per redraw, so they must run downwards.
        // If the clock jumps from 31 to 28 past a threshold of 30, the warning still plays, but
        // without its text.
        if (w >= timeInt) {
            PlayNextWarning(timeInt == w);
            ++warningNum;
        }
    }
}

void Timer::PlayCountDown() {
    if (timeInt == CountdownStartSeconds && playSound) {
        playSound("SoundClockWarning3");
    }
    timerPulseIndex = 3;
    pulse = 1;
    if (displayMessageQuick) {
        displayMessageQuick(std::to_string(std::max(timeInt, 0)));
    }
}

void Timer::PlayNextWarning(bool showText) {
    if (warningNum == StartYellowTextIndex) {
        timerPulseIndex = 2;
    } else if (warningNum == StartRedTextIndex) {
        timerPulseIndex = 3;
    }
    pulse = 1;
    if (playSound) {
        if (warningNum == 0) {
            playSound("SoundClockWarning1");
        } else if (warningNum == 1) {
            playSound("SoundClockWarning2");
        }
    }
    if (showText && displayMessageLong) {
        std::string text;
        if (timeInt < 60) {
            text = std::to_string(timeInt) + " Seconds Left!";
        } else {
            text = std::to_string(timeInt / 60) + (timeInt == 60 ? " Minute Left!" : " Minutes Left!");
        }
        displayMessageLong(text, 1);
    }
}

void Timer::StopAnimation() {
    timerPulseIndex = 0;
    active = false;
}

void Timer::OnUpdate() {
    tivra::Label* label = txt_TimeLeft.TryGet();
    if (!label) {
        return;
    }
    // The pulse of a warning lasts its second: a swell and the warning's colour.
    pulse = std::max(0.0f, pulse - tivra::Time::DeltaTime() * 1.6f);
    tivra::Color colour = tivra::Color::White();
    if (timerPulseIndex == 2) {
        colour = tivra::Color::Hex(0xffd54a);
    } else if (timerPulseIndex >= 3) {
        colour = tivra::Color::Hex(0xff5a5f);
    }
    label->color = colour;
    // The square makes the swell fall off quickly: scale 1.18 at pulse 1, 1.045 at pulse 0.5.
    label->Owner().SetLocalScale(1 + 0.18f * pulse * pulse);
}

}  // namespace Tivra3PrimeLexitileCubes
