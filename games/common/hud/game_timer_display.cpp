#include "games/common/hud/game_timer_display.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeCommon {

namespace {

// Whole seconds left, rounded up; a time too long for an int shows as the longest one.
int WholeSeconds(float seconds) {
    return seconds > 0 ? tivra::SaturatingToInt(std::ceil(double(seconds))) : 0;
}

}  // namespace

std::string GameTimerDisplay::Text(float seconds) {
    const int whole = WholeSeconds(seconds);
    const int s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void GameTimerDisplay::Refresh() {
    if (!timeLeft || !label) {
        return;
    }
    const float left = timeLeft();
    label->SetText(Text(left));
    const int whole = WholeSeconds(left);
    label->color = whole <= 10 && whole > 0 ? tivra::Color::Hex(0xff6b6b) : tivra::Color::White();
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

void GameTimerDisplay::DisplayMessageLong(const std::string& text, float seconds) {
    if (!message) {
        return;
    }
    message->SetText(text);
    message->Owner().SetActive(true);
    messageLeft = seconds;
}

void GameTimerDisplay::OnUpdate() {
    if (!frozen) {
        Refresh();
    }
    if (messageLeft > 0) {
        messageLeft -= tivra::Time::UnscaledDeltaTime();
        if (messageLeft <= 0 && message) {
            message->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeCommon
