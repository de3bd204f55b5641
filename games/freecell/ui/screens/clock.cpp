// The clock: its text, the reminders and the count-down.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

namespace {

// The clock as the HUD shows it: whole minutes, a colon and two digits of seconds.
std::string ClockText(int seconds) {
    // 65 gives "1:05"; a negative time reads "0:00".
    const int s = std::max(0, seconds);
    return tivra::Format("{0}:{1}", s / 60, (s % 60 < 10 ? "0" : "") + std::to_string(s % 60));
}

}  // namespace

void FreecellScreens::UpdateClock() {
    GameProtoWorld& world = GameWorld();
    TivProto::ProtoTimer* t = world.gameTimer.TryGet();
    if (!clock || !t || !t->IsConfigured() || !warnings.active) {
        return;
    }
    const float timeLeft = t->TimeRemainingSecondsUnprotected();
    // timeInt holds the second last handled, so the rest runs only when the time falls below it,
    // about once a second. Showing 61, a reading of 60.98 passes and becomes 60. Time added to the
    // timer does not raise the display.
    if (!(timeLeft < float(warnings.timeInt))) {
        return;
    }
    warnings.timeInt = int(std::floor(timeLeft));
    if (warnings.timeInt < 1) {
        // The last number is shown once, and only if the red stage was reached. PlayCountDown sets
        // the pulse back to 3, so the 4 that bars a repeat has to be written after it.
        if (warnings.pulse == 3) {
            PlayCountDown();
            warnings.pulse = 4;
        }
        clock->SetText("0:00");
        return;
    }
    clock->SetText(ClockText(warnings.timeInt));
    // Thresholds are taken in list order, at most one per change of second, so they must descend.
    // If the clock jumps from 61 to 58, the warning for 60 still sounds but its text is left out,
    // since it would no longer be true.
    if (warnings.warningNum < int(warnings.TimeWarnings.size()) &&
        warnings.TimeWarnings[size_t(warnings.warningNum)] >= warnings.timeInt) {
        PlayNextWarning(warnings.timeInt == warnings.TimeWarnings[size_t(warnings.warningNum)]);
        // Moves on only after the call, because PlayNextWarning reads its threshold and its colour
        // stage through warningNum.
        ++warnings.warningNum;
    }
    // Comes after the warning so that the count-down's number and pulse are the last to be set in
    // a second that has both.
    if (warnings.CountdownStartSeconds >= warnings.timeInt) {
        PlayCountDown();
    }
}

void FreecellScreens::PlayNextWarning(bool showText) {
    if (warnings.warningNum == warnings.StartYellowTextIndex) {
        warnings.pulse = 2;
    }
    if (warnings.warningNum == warnings.StartRedTextIndex) {
        warnings.pulse = 3;
    }
    // The sound says how much time is left, whichever thresholds the game has.
    const int t = warnings.TimeWarnings[size_t(warnings.warningNum)];
    static const std::pair<int, const char*> kSounds[] = {{240, "SoundClockWarningFourMinutes"},
                                                          {180, "SoundClockWarningThreeMinutes"},
                                                          {120, "SoundClockWarningTwoMinutes"},
                                                          {60, "SoundClockWarningOneMinute"},
                                                          {30, "SoundClockWarning1"},
                                                          {10, "SoundClockWarning2"}};
    // A threshold that is not in the table makes no sound, though its text can still show.
    for (const auto& [seconds, key] : kSounds) {
        if (seconds == t) {
            PlayKey(key);
        }
    }
    if (!showText) {
        return;
    }
    const int ti = warnings.timeInt;
    const std::string text = ti < 60    ? std::to_string(ti) + " Seconds Left!"
                             : ti == 60 ? "1 Minute Left!"
                                        : std::to_string(ti / 60) + " Minutes Left!";
    LightMessage(text, 1, false);
}

void FreecellScreens::PlayCountDown() {
    // The sound belongs to the first second of the count alone, while the number is renewed on
    // each call.
    if (warnings.timeInt == warnings.CountdownStartSeconds) {
        PlayKey("SoundClockWarning3");
    }
    warnings.pulse = 3;
    if (tivra::Label* m = clockMessage.TryGet()) {
        m->SetText(std::to_string(warnings.timeInt));
        m->style.size = 96;
        m->Owner().SetActive(true);
        clockMessageLeft = 0.8f;
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
