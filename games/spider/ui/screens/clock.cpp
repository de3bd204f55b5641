// The clock's reminders and count-down.

#include "games/spider/ui/spider_screens.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/text/label.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/hud/game_timer_display.h"
#include "games/spider/rules/game_logic.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

std::string ClockWarningText(int seconds) {
    if (seconds < 60) {
        return tivra::Format("{0} Seconds Left!", seconds);
    }
    if (seconds == 60) {
        return "1 Minute Left!";
    }
    return tivra::Format("{0} Minutes Left!", seconds / 60);
}

void SpiderScreens::ShowClockWarning(int seconds, bool negative) {
    TimerMessage(ClockWarningText(seconds), 1.5f, negative);
    if (seconds == 60) {
        PlayKey("SoundClockWarningOneMinute");
    }
}

// The clock's reminders: "2 Minutes Left!" and "1 Minute Left!", then "30 Seconds Left!" and "10 Seconds Left!"
// with their sounds, then the count-down numbers, the clock turning yellow and red; at 0 "Time's Up". Each list
// takes one of its points a shown second at most, and shows its text only on the very second of the point.
void SpiderScreens::UpdateClock() {
    GameLogic* game = GameWorld().currentGame.get();
    TivProto::ProtoTimer* clock = GameWorld().gameTimer.TryGet();
    if (!game || !clock || !clock->IsConfigured() || !timer || !timer->label) {
        return;
    }
    const float left = clock->TimeRemainingSecondsUnprotected();
    // A clock of any length from the record, however absurd, stays a whole number of seconds.
    const int timeInt = tivra::SaturatingToInt(std::ceil(double(left)));
    if (timeInt == lastClockSecond) {
        return;
    }
    lastClockSecond = timeInt;
    if (timeInt >= 1 && !game->gameEnded) {
        clockPulse = 1;
    }
    if (timeInt < 1) {
        if (!game->GameWon) {
            TimerMessage("Time's Up", 2.5f, true);
        }
        return;
    }
    if (game->gameEnded) {
        return;
    }
    if (minuteNum < minuteWarnings.size() && timeInt <= minuteWarnings[minuteNum]) {
        if (timeInt == minuteWarnings[minuteNum]) {
            ShowClockWarning(timeInt, false);
        }
        minuteNum += 1;
    }
    if (warningNum >= timeWarnings.size() || timeInt > timeWarnings[warningNum]) {
        return;
    }
    const int entry = timeWarnings[warningNum];
    tivra::Color colour = tivra::Color::White();
    if (timeInt > countdownStartSeconds) {
        if (timeInt == entry) {
            ShowClockWarning(timeInt, entry <= 10);
        }
        // The warnings' sounds go by their place in the list: the first, then the second.
        if (warningNum == 0) {
            PlayKey("SoundClockWarning30s");
        } else if (warningNum == 1) {
            PlayKey("SoundClockWarning10s");
        }
        if (int(warningNum) >= startRedTextIndex) {
            colour = tivra::Color::Hex(0xff6b7d);
            timerPulseIndex = 3;
        } else if (int(warningNum) >= startYellowTextIndex) {
            colour = tivra::Color::Hex(0xffd34d);
            timerPulseIndex = 2;
        }
    } else {
        timerPulseIndex = 3;
        TimerMessage(std::to_string(timeInt), 0.9f, true);
        if (timeInt == 5) {
            PlayKey("SoundClockWarning5s");
        }
        colour = tivra::Color::Hex(0xff6b7d);
    }
    if (colour != tivra::Color::White()) {
        timer->label->effects.gradientTop = colour;
        timer->label->effects.gradientBottom = colour;
    }
    warningNum += 1;
}

}  // namespace Tivra3PrimeSpider
