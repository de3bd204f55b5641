/*
 * Runs a game clock that passes through an optional pregame countdown and then either counts the
 * remaining time down or counts elapsed time up to a limit. Step charges each frame, while
 * FocusChanged and ChargeAbsence charge time spent away through ChargeReturn. Both read and write
 * one shared set of counters, which ConfigureTimer replaces. Handlers may call back into the
 * timer, so methods hold the counter set they began with, and some compare it with the current one
 * afterwards. Until ConfigureTimer has run, steps and charges do nothing.
 */
#include "framework/core/proto_timer_count.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

double ProtoTimerCount::GetTimeStamp() {
    return tivra::Clock::Get().BootSeconds();
}

void ProtoTimerCount::ConfigureTimer(double duration, double pauseDuration, double pregameDuration,
                                     Callback OnPreGameTimeOver, Callback OnGameTimeOver, Callback OnLoseFocus,
                                     RegainCallback OnRegainFocus, int pauseLimit) {
    onPreGameTimeOver.clear();
    onPreGameTimeOver.push_back(std::move(OnPreGameTimeOver));
    onGameOver = std::move(OnGameTimeOver);
    onLoseFocus = std::move(OnLoseFocus);
    onRegainFocus = std::move(OnRegainFocus);

    triggered_GameOver = false;
    timerStopped = false;
    // Without a pregame the phase counts as already over, so SkipPreGameTimer returns early and
    // does not call the handlers.
    triggered_PreGameTimeOver = pregameDuration <= 0;

    // A new set rather than a refill: a step still running on the old set can tell from the
    // pointer that the timer was configured again.
    counters = std::make_shared<Counters>();
    counters->pausesRemaining.Set(pauseLimit);
    counters->pauseTimeRemaining.Set(pauseDuration);
    counters->timeRemaining.Set(duration);
    counters->maxTimeDuration.Set(duration);
    counters->pregameTimeRemaining.Set(pregameDuration);
    counters->maxPauseDuration.Set(pauseDuration);

    configured = true;
}

// Ends the pregame at most once per configuration, whether called directly or when the time runs
// out. The flag is set before the handlers run, so a nested call returns at once.
void ProtoTimerCount::SkipPreGameTimer(bool manualSkip) {
    if (!counters || triggered_PreGameTimeOver) {
        return;
    }
    counters->pregameTimeRemaining.Set(0);
    triggered_PreGameTimeOver = true;
    // A copy: a handler may configure the timer again.
    auto handlers = onPreGameTimeOver;
    for (const auto& handler : handlers) {
        if (handler) {
            handler();
        }
    }
}

void ProtoTimerCount::PauseTimer() {
    if (!configured) {
        return;
    }
    // Each call uses up one pause, even if the timer is paused already. With a limit of 2, two
    // calls leave 1 and 0 and may pause; the third gives -1, clears the pause time and does not
    // pause.
    if (counters->pausesRemaining.Decrement() < 0) {
        counters->pauseTimeRemaining.Set(0);
        return;
    }
    // Counting down needs pause time left; counting up pauses regardless and checks its allowance
    // in each step.
    if (options.countUp || counters->pauseTimeRemaining.Get() > 0) {
        counters->_isPaused.Set(true);
    }
}

void ProtoTimerCount::ResumeTimer() {
    if (configured) {
        counters->_isPaused.Set(false);
    }
}

void ProtoTimerCount::SetTimeScale(float timeScale) {
    if (configured) {
        counters->_timeScale.Set(double(timeScale));
    }
}

void ProtoTimerCount::SetTimeScaleExact(double timeScale) {
    if (configured) {
        counters->_timeScale.Set(timeScale);
    }
}

// Does not raise game over itself. Counting down with 5 seconds left, a charge of 8 stores -3, and
// the next step that charges time ends the game.
void ProtoTimerCount::ChargeGameTime(double seconds) {
    if (!configured || timerStopped) {
        return;
    }
    std::shared_ptr<Counters> hold = counters;
    if (options.countUp) {
        ChargeCountingUp(*hold, seconds);
    } else {
        hold->timeRemaining.Add(-seconds);
    }
}

void ProtoTimerCount::ChargeAbsence(double seconds) {
    if (!configured || timerStopped) {
        return;
    }
    // The next step is skipped, as after a real return of focus.
    regainedFocusThisFrame = true;
    std::shared_ptr<Counters> hold = counters;
    ChargeReturn(hold, seconds);
}

void ProtoTimerCount::AddTime(double additionalTime) {
    if (!configured) {
        return;
    }
    // Both values grow together: counting down uses the first, counting up takes the second as its
    // limit. Clearing the flag lets game over be raised again for the extended time.
    counters->timeRemaining.Add(additionalTime);
    counters->maxTimeDuration.Add(additionalTime);
    triggered_GameOver = false;
}

float ProtoTimerCount::StopTimer() {
    if (!configured) {
        return 0;
    }
    // Only the first call takes the time stamp; later calls leave it alone. A stopped timer runs
    // again only after ConfigureTimer.
    if (!timerStopped) {
        timerStopped_ts = GetTimeStamp();
        timerStopped = true;
    }
    return TimeRemainingSeconds();
}

// The counters stay, so the getters still show the last values while steps and charges do nothing.
void ProtoTimerCount::Reset() {
    configured = false;
    if (counters) {
        counters->_timeScale.Set(1.0);
    }
}

void ProtoTimerCount::RaiseGameOver() {
    // Marked before the handler runs, so that an AddTime or a new configuration inside it stands.
    triggered_GameOver = true;
    // Calls a copy, because the handler may configure the timer again and so replace the member
    // while it is running.
    if (Callback handler = onGameOver) {
        handler();
    }
}

void ProtoTimerCount::FrameStep(float frameTime) {
    Step(double(frameTime));
}

void ProtoTimerCount::Step(double frameTime) {
    if (!configured || timerStopped) {
        return;
    }
    // The absence has been charged already, and this frame's time may contain it too; counting it
    // would charge it twice.
    if (regainedFocusThisFrame) {
        regainedFocusThisFrame = false;
        return;
    }
    // Held so that a handler that configures the timer again cannot free what this step still reads.
    std::shared_ptr<Counters> hold = counters;
    Counters& c = *hold;
    if (c.pregameTimeRemaining.Get() > 0) {
        double left = c.pregameTimeRemaining.Add(-frameTime);
        if (left <= 0 && !triggered_PreGameTimeOver) {
            SkipPreGameTimer();
        }
        // Pregame time left means the game clock does not move. Otherwise the frame that ends the
        // pregame goes on and is charged in full.
        if (left > 0) {
            return;
        }
        if (!configured || timerStopped || hold != counters) {
            return;  // the handler configured or stopped the timer
        }
    }
    if (options.countUp) {
        StepCountingUp(c, frameTime);
        return;
    }
    double charged = frameTime;
    // Pause time pays for the frame first. With 0.25 left and a frame of 0.4, the pause ends and
    // the game clock is charged 0.15 with carryPauseSpill, or the whole 0.4 without it.
    if (c._isPaused.Get()) {
        double left = c.pauseTimeRemaining.Add(-frameTime);
        if (left >= 0) {
            return;
        }
        c.pauseTimeRemaining.Set(0);
        ResumeTimer();
        if (options.carryPauseSpill) {
            charged = -left;
        }
    }
    float scale = float(c._timeScale.Get());
    if (scale <= 0) {
        return;
    }
    // The option chooses between double arithmetic and rounding each operand to float, which can
    // differ in the last digits. With 10 seconds left, 0.5 charged and a scale of 2, both give 9.
    double remaining = options.doubleSteps ? c.timeRemaining.Get() - charged * c._timeScale.Get()
                                           : double(float(c.timeRemaining.Get()) - float(charged) * scale);
    if (remaining > 0) {
        c.timeRemaining.Set(remaining);
        if (CountCallback handler = onGameTimeCounted) {
            handler(remaining);
        }
        return;
    }
    // Overtime takes the unscaled charge, including the whole of the frame that runs out. After
    // game over it is the only counter this branch moves.
    c.overTimeAccumulated.Add(charged);
    if (triggered_GameOver) {
        return;
    }
    if (CountCallback handler = onGameTimeCounted) {
        handler(remaining);
    }
    // Zero is stored before game over is raised, so time added inside that handler is kept.
    c.timeRemaining.Set(0);
    RaiseGameOver();
}

// Goes negative once more pause time has been used than allowed; callers rely on the sign to find
// the excess.
double ProtoTimerCount::AllowanceLeft(const Counters& c) const {
    double left = c.maxPauseDuration.Get() - c.elapsedPauseTime.Get();
    return options.narrowAllowance ? double(float(left)) : left;
}

void ProtoTimerCount::ChargeCountingUp(Counters& c, double seconds) {
    double elapsed = c.elapsedGameTime.Add(seconds);
    if (ChargeCallback handler = onGameTimeCharged) {
        handler(seconds, elapsed);
    }
}

// A pause here only diverts time to the allowance and does not end by itself. With 0.1 left and a
// frame of 0.25 at scale 1, 0.15 goes to the game; from the next frame on, whole frames do, though
// the timer still reads as paused.
void ProtoTimerCount::StepCountingUp(Counters& c, double frameTime) {
    double scale = c._timeScale.Get();
    double delta = scale > 0 ? frameTime * scale : 0.0;
    double charged = delta;
    bool charge = true;
    if (c._isPaused.Get()) {
        double left = AllowanceLeft(c);
        // The two modes differ at exactly zero: the narrow one treats the allowance as spent, the
        // other still as open. The test after the charge follows the same split.
        if (options.narrowAllowance ? left > 0 : left >= 0) {
            double used = c.elapsedPauseTime.Add(options.scaledAllowance ? delta : frameTime);
            if (CountCallback handler = onPauseTimeCounted) {
                handler(used);
            }
            left = AllowanceLeft(c);
            charge = options.narrowAllowance ? left <= 0 : left < 0;
            charged = -left;  // what ran past the allowance
        }
    }
    if (charge) {
        ChargeCountingUp(c, charged);
    }
    // Reaching the limit exactly does not end the game; only passing it does. Checking in each
    // step also catches time charged between steps.
    if (!triggered_GameOver && c.elapsedGameTime.Get() > c.maxTimeDuration.Get()) {
        RaiseGameOver();
    }
}

void ProtoTimerCount::ChargeAbsenceCountingUp(Counters& c, double gone) {
    double left = AllowanceLeft(c);
    double used = c.elapsedPauseTime.Add(gone);
    if (CountCallback handler = onPauseTimeCounted) {
        handler(used);
    }
    double charged = 0;
    if (left - gone < 0) {
        // Only what the allowance could not cover is charged: 5 left and 8 gone gives 3. An
        // allowance already overdrawn counts as zero, so earlier excess is not charged again.
        charged = gone - std::max(0.0, left);
        ChargeCountingUp(c, charged);
    }
    if (RegainCallback handler = onRegainFocus) {
        handler(float(charged));
    }
}

void ProtoTimerCount::FocusChanged(bool hasFocus) {
    if (!configured || timerStopped) {
        return;
    }
    std::shared_ptr<Counters> hold = counters;
    Counters& c = *hold;
    // Focus and pause events can both report the same change. Ignoring the repeat keeps the first
    // time stamp and charges the absence once.
    if (hasFocus == c.isApplicationFocused.Get()) {
        return;
    }
    if (!hasFocus) {
        c.isApplicationFocused.Set(false);
        c.lostFocus_ts.Set(GetTimeStamp());
        if (Callback handler = onLoseFocus) {
            handler();
        }
        return;
    }
    regainedFocusThisFrame = true;
    c.isApplicationFocused.Set(true);
    double gone = GetTimeStamp() - c.lostFocus_ts.Get();

    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (Tivra3PrimeAPI::Tivra3PrimeIRS* irs = sdk->GetIRS()) {
            irs->ReportInput("Timer_OnFocusChange", "0", "0", "durationGone", tivra::ShortestDouble(gone));
        }
    }
    ChargeReturn(hold, gone);
}

// Spends an absence in order: pregame, then pause time, then game time, each passing on what it
// could not cover. The time scale plays no part. The regain handler hears only the share that got
// past pregame and pause time.
void ProtoTimerCount::ChargeReturn(const std::shared_ptr<Counters>& hold, double gone) {
    Counters& c = *hold;
    if (options.countUp && c.pregameTimeRemaining.Get() <= 0) {
        ChargeAbsenceCountingUp(c, gone);
        return;
    }
    auto regain = [this](double charged) {
        if (RegainCallback handler = onRegainFocus) {
            handler(float(charged));
        }
    };
    // A negative absence, such as a time stamp earlier than the stored one, charges nothing and
    // calls the game-over handler.
    if (gone < 0) {
        if (Callback handler = onGameOver) {
            handler();
        }
        return;
    }
    if (c.pregameTimeRemaining.Get() > 0) {
        double left = c.pregameTimeRemaining.Add(-gone);
        if (left > 0) {
            regain(0);
            return;
        }
        // With 3 seconds of pregame left and 10 gone, 7 carry on to the next stages.
        gone = -left;
        SkipPreGameTimer();
        if (hold != counters) {
            return;  // the handler configured the timer again
        }
        c.pregameTimeRemaining.Set(0);
    }
    if (options.countUp) {
        ChargeAbsenceCountingUp(c, gone);
        return;
    }
    // Pause time covers an absence even if the timer was not paused, provided a pause is left; the
    // number of pauses does not change.
    if (c.pauseTimeRemaining.Get() > 0 && c.pausesRemaining.Get() >= 1) {
        double left = c.pauseTimeRemaining.Add(-gone);
        if (left > 0) {
            regain(0);
            return;
        }
        gone = -left;
        c.pauseTimeRemaining.Set(0);
    }
    double timeLeft = c.timeRemaining.Get();
    if (timeLeft > 0) {
        double after = timeLeft - gone;
        if (after <= 0) {
            // With 2 seconds left and 3 gone, 1 goes to overtime and the clock stops at zero. Game
            // over is left to a later step, which finds no time remaining.
            c.overTimeAccumulated.Add(-after);
            c.timeRemaining.Set(0);
        } else {
            c.timeRemaining.Set(after);
        }
    } else {
        c.overTimeAccumulated.Add(gone);
    }
    regain(gone);
}

// Before the first configuration there are no counters, and the getters reading them give zero or
// false.
bool ProtoTimerCount::IsPaused() const {
    return counters && counters->_isPaused.Get();
}
bool ProtoTimerCount::IsFrozen() const {
    return counters && float(counters->_timeScale.Get()) <= 0;
}
// Gives 0 before configuration, although IsFrozen is then false; use IsFrozen to tell a frozen
// clock from an unconfigured one.
float ProtoTimerCount::TimeScale() const {
    return counters ? float(counters->_timeScale.Get()) : 0;
}
float ProtoTimerCount::TimeRemainingSeconds() const {
    return counters ? float(counters->timeRemaining.Get()) : 0;
}
float ProtoTimerCount::PauseTimeRemaining() const {
    return counters ? float(counters->pauseTimeRemaining.Get()) : 0;
}
float ProtoTimerCount::MaxTimeSeconds() const {
    return counters ? float(counters->maxTimeDuration.Get()) : 0;
}
float ProtoTimerCount::OverTime() const {
    return counters ? float(counters->overTimeAccumulated.Get()) : 0;
}
float ProtoTimerCount::PreGameTimeRemaining() const {
    return counters ? float(counters->pregameTimeRemaining.Get()) : 0;
}
int ProtoTimerCount::PausesRemaining() const {
    return counters ? counters->pausesRemaining.Get() : 0;
}

// The exact getters return the stored double, without the rounding to float of the others.
double ProtoTimerCount::ElapsedGameTimeExact() const {
    return counters ? counters->elapsedGameTime.Get() : 0;
}
double ProtoTimerCount::ElapsedPauseTimeExact() const {
    return counters ? counters->elapsedPauseTime.Get() : 0;
}

double ProtoTimerCount::TimeRemainingExact() const {
    return counters ? counters->timeRemaining.Get() : 0;
}
double ProtoTimerCount::PauseTimeRemainingExact() const {
    return counters ? counters->pauseTimeRemaining.Get() : 0;
}

float ProtoTimerCount::TimeRemainingSecondsUnprotected() const {
    return counters ? float(counters->timeRemaining.UnprotectedValue()) : 0;
}
int ProtoTimerCount::PauseCountRemainingUnprotected() const {
    return counters ? counters->pausesRemaining.UnprotectedValue() : 0;
}
float ProtoTimerCount::PauseTimeRemainingUnprotected() const {
    return counters ? float(counters->pauseTimeRemaining.UnprotectedValue()) : 0;
}
float ProtoTimerCount::MaxTimeSecondsUnprotected() const {
    return counters ? float(counters->maxTimeDuration.UnprotectedValue()) : 0;
}
float ProtoTimerCount::OverTimeUnprotected() const {
    return counters ? float(counters->overTimeAccumulated.UnprotectedValue()) : 0;
}
float ProtoTimerCount::PreGameTimeRemainingUnprotected() const {
    return counters ? float(counters->pregameTimeRemaining.UnprotectedValue()) : 0;
}
// Meaningful only after StopTimer has set the time stamp; it keeps growing with the clock.
float ProtoTimerCount::TimeAfterStoppedUnprotected() const {
    return float(GetTimeStamp() - timerStopped_ts);
}

}  // namespace TivProto
