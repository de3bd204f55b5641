#pragma once
// The HUD's clock: minutes and seconds left, with a message line under it for short texts ("Time Bonus!").
//
// By itself it reminds simply: red in the last ten seconds, with a warning sound at one minute, thirty, ten and each
// of the last five seconds. A game that keeps a list of warning points hands it to `UseWarnings`: then each point
// is taken once and in order, at most one a shown second, its text only on the very second of its point; the points
// from the count-down's start on become numbers, and the clock steps from calm to yellow to red.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

// A game's list of clock warnings and how they show. The defaults are the card games' own clock: reminders of two
// minutes and one, then thirty and ten seconds with their sounds, and the count-down from five.
struct ClockWarnings {
    // The points in whole seconds left, in descending order.
    std::vector<int> TimeWarnings{120, 60, 30, 10, 5, 4, 3, 2, 1};
    // The sound of each point by its place in the list; an empty key, or a place past the list's end, is silent.
    std::vector<std::string> sounds{"", "", "SoundClockWarning30s", "SoundClockWarning10s"};
    // The warning from whose place on the clock is yellow, and red.
    int StartYellowTextIndex = 3;
    int StartRedTextIndex = 4;
    // The look steps with each warning instead (one step a place), and turns red with the count-down.
    bool stepEachWarning = false;
    // A point at or below this many seconds is a count-down number; its first second plays `countdownSound`.
    int CountdownStartSeconds = 5;
    std::string countdownSound = "SoundClockWarning5s";
    // The count-down runs every second from its start, whatever the list holds.
    bool countdownEverySecond = false;
    // A warning of a minute or more reads in minutes ("1 Minute Left!", "2 Minutes Left!"); else always seconds.
    bool minuteTexts = true;
    // The seconds shown are rounded up (a second shows until all of it is gone) or, with this, down.
    bool roundDown = false;
    // Shown when the clock reaches 0; none when empty.
    std::string timesUp = "Time's Up";
    // A clock that counts down at 0 shows a last 0 and takes its run-out look.
    bool countdownAtZero = false;
    // The clock beats once every second it shows; else only at a warning or a count-down number.
    bool pulseEachSecond = true;
    // How far a beat swells the clock, by the look's step (0 calm ... 4 run out); the last entry serves beyond.
    std::vector<float> pulseScale{0.03f, 0.03f, 0.08f, 0.14f, 0.14f};
};

class GameTimerDisplay : public tivra::Component {
public:
    tivra::Ref<tivra::Label> label;
    tivra::Ref<tivra::Label> message;
    // Seconds left on the clock (below 0 while there is no clock yet), and a sound to play by its key.
    std::function<float()> timeLeft;
    std::function<void(const char* key)> playSound;
    bool frozen = false;
    // Whether a minute's warning plays its own sound beside its message (some games keep it silent).
    bool oneMinuteSound = true;
    // Where a warning list's texts go; when one is empty the message line shows it.
    std::function<void(const std::string& text, int seconds)> showWarning;
    std::function<void(int seconds)> showCountdown;
    std::function<void(const std::string& text)> showTimesUp;

    // "m:ss"; rounded up, so 0:00 shows only when no time is left.
    static std::string Text(float seconds);
    static std::string Text(int wholeSeconds);
    // A warning's text: "N Seconds Left!" under a minute; with `minutes`, "1 Minute Left!" at one and otherwise
    // the whole minutes followed by " Minutes Left!".
    static std::string WarningText(int seconds, bool minutes = true);

    // Warns by this list from now on, starting it again from its first point.
    void UseWarnings(ClockWarnings warnings);
    void Refresh();
    // The next reading shows the clock even if its second has not changed.
    void ShowAgain();
    // The clock shows the time left once more, then calms down and never changes again.
    void StopAnimation();
    // One beat of the clock, as a warning gives it.
    void Pulse();
    // The clock's look: 0 calm, 1 after the first warning where the look steps with each, 2 yellow, 3 red and
    // the count-down, 4 run out.
    int PulseIndex() const { return pulseIndex; }
    // A game that steps a plain clock's look by points of its own sets the step here: 0 calm, and from 1 on a
    // warmer colour (yellow, orange, then red from 3) with a beat each second that grows with the step. Until a
    // step is set the plain clock turns red in its last ten seconds and does not beat.
    void SetLookStep(int step);
    int LookStep() const { return lookStep; }
    // Shows a message for that long; rich tags are allowed.
    void DisplayMessageLong(const std::string& text, float seconds);
    // The same at `size` times the line's own size, in the warning red when `negative`.
    void ShowMessage(const std::string& text, float seconds, float size, bool negative);

protected:
    void OnUpdate() override;

private:
    void RefreshSimple();
    void RefreshWarnings();
    void NextWarning(bool showText);
    void Countdown();
    void Play(const std::string& key);
    void ApplyLook();

    int lastWhole = -1;
    float messageLeft = 0;
    bool useWarnings = false;
    ClockWarnings warnings;
    int timeInt = 99999;
    size_t warningNum = 0;
    int pulseIndex = 0;
    int lookStep = -1;
    float beat = 0;
    // The message line's own size and colour, taken at its first message.
    bool messageLookTaken = false;
    float messageSize = 0;
    tivra::Color messageColour;
};

}  // namespace Tivra3PrimeCommon
