// The game's frame: the pointer, the needle and its shots, quick pickups, the rack changes, the clock and its end.

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/basketball/core/bb_game_controller.h"
#include "games/basketball/play/bb_shot_decision.h"

namespace Tivra3PrimeBasketball {

using Made = BBShotParams::EShotMadeType;
using SlotState = BBPlayerState::PowerupSlot::EState;

// Runs play frame by frame: the pointer calls record what a finger or mouse did, and Update turns
// that record into a jump, a moving needle and a released shot. Within Update the clock runs
// before the needle, a rack change comes last, and the one-frame pointer flags are cleared at the
// end. A released shot passes through ShotQueue to the launch port in one call, then the shot
// index moves on. Spent racks only set flags, which later frames act on once the player is idle
// and the balls or the camera have settled. The game state tells the part of play, the other state
// whether an aim is under way.
const char* GameStateName(BBGameController::EGameState state) {
    static const char* const kNames[] = {"StartScreen", "BeforeFirstRack", "Live",
                                         "FollowCam",   "Interrack",       "GameOver"};
    return kNames[int(state)];
}

void BBGameController::SetGameState(EGameState value) {
    // Stored before the event is raised, so a handler that reads the state sees the new one.
    gameStateValue = value;
    // Only the follow cam sets a time scale here; BeginRack and DoGameOver set it again
    // afterwards, which ends the spot's follow-cam speed.
    if (value == EGameState::FollowCam && ports.setTimeScale && CurrentStartPoint()) {
        ports.setTimeScale(CurrentStartPoint()->followCamTimeScale);
    }
    GameStateUpdated.Raise(value);
}

void BBGameController::SetState(EState value) {
    stateValue = value;
    StateUpdated.Raise(value);
}

void BBGameController::Telemetry(const std::string& action, const tivra::Vec2* at, const std::string& key,
                                 const std::string& value) {
    if (out.telemetry) {
        out.telemetry(action, at, key, value);
    }
}

bool BBGameController::IsPowerballSpot() const {
    const BBStartPoint* sp = CurrentStartPoint();
    return sp && sp->isPowerballRack;
}

float BBGameController::PowerBarCap() const {
    // With no bucket, or a height that is not positive, the bar counts as 400 high, so the
    // needle's ratio never divides by zero.
    const BBStartPointBucket* b = court.spots.CurrentStartPointBucket();
    return b && b->PowerBarHeight > 0 ? b->PowerBarHeight : 400;
}

// The flag marks one holder's claim on input. A second push through the same flag does nothing, so
// each holder is counted once and one pop is enough to undo it.
void BBGameController::PushInputProcessingSuspended(bool& flag) {
    if (flag) {
        return;
    }
    flag = true;
    ++suspendedCounter;
    IsInputProcessingSuspendedChanged.Raise();
}

void BBGameController::PopInputProcessingSuspended(bool& flag) {
    if (!flag) {
        return;
    }
    flag = false;
    --suspendedCounter;
    if (suspendedCounter <= 0) {
        suspendedCounter = 0;
        // A finger that went down during the suspension and is still held counts as an action
        // begun now, because PointerPressed raised nothing for it then.
        if (isPointerDown) {
            hub.PlayerActionBegun.Raise();
        }
    }
    IsInputProcessingSuspendedChanged.Raise();
}

void BBGameController::OnBeginIntroCountdown() {
    PushInputProcessingSuspended(hasIntroCountdownInputSuspenseActivated);
}

// Whichever of this and OnIntroCountdownComplete runs first gives input back; the other finds the
// flag already cleared and its pop changes nothing.
void BBGameController::OnIntoCountdownInterruptable() {
    gameState.IntroCompleted = true;
    PopInputProcessingSuspended(hasIntroCountdownInputSuspenseActivated);
}

void BBGameController::OnIntroCountdownComplete() {
    gameState.IntroCompleted = true;
    PopInputProcessingSuspended(hasIntroCountdownInputSuspenseActivated);
}

// Returns whether the game is in a state where input can be taken away. An aim is not dropped on
// the spot: the next UpdatePointerInput ends it like a lifted finger, and the needle then decides
// between a shot and a cancelled jump.
bool BBGameController::StealInput() {
    if (gameStateValue == EGameState::StartScreen || gameStateValue == EGameState::FollowCam ||
        gameStateValue == EGameState::GameOver) {
        return false;
    }
    if (stateValue == EState::Aiming) {
        forceRelease = true;
    }
    return true;
}

void BBGameController::PointerPressed(EPointerState kind, tivra::Vec2 units, tivra::Vec2 pixels, float) {
    // One pointer owns the play at a time; further presses are ignored until it is released.
    if (pointerState != EPointerState::Idle || (kind == EPointerState::Mouse && !areMouseEventsEnabled)) {
        return;
    }
    // Swallows one whole gesture, not just the press: the pointer stays idle, so the moves and the
    // release that follow are ignored as well.
    if (ignoreNextPointer) {
        ignoreNextPointer = false;
        return;
    }
    // Once a finger has played, the mouse that the system may drive from it is no pointer of its own.
    if (kind == EPointerState::Touch) {
        areMouseEventsEnabled = false;
    }
    isPointerDown = true;
    if (!IsInputProcessingSuspended()) {
        hub.PlayerActionBegun.Raise();
    } else {
        // While input is suspended Update returns before it clears the flags, so an earlier
        // release may still be set. Left standing, it would make this new press look already
        // lifted.
        isPointerUp = false;
    }
    pointerState = kind;
    pointerDownPosition = pointerPosition = pointerLastPosition = units;
    pointerDownPositionScreen = pointerPositionScreen = pixels;
}

void BBGameController::PointerMoved(tivra::Vec2 units, tivra::Vec2 pixels) {
    if (pointerState == EPointerState::Idle) {
        return;
    }
    pointerLastPosition = pointerPosition;
    pointerPosition = units;
    pointerPositionScreen = pixels;
}

void BBGameController::PointerReleased(tivra::Vec2 units, tivra::Vec2 pixels, float) {
    if (pointerState == EPointerState::Idle) {
        return;
    }
    // Must come before the pointer goes idle, since PointerMoved ignores an idle pointer and the
    // last position would be lost.
    PointerMoved(units, pixels);
    pointerUpPosition = units;
    pointerUpPositionScreen = pixels;
    pointerState = EPointerState::Idle;
    isPointerUp = true;
    if (IsInputProcessingSuspended()) {
        // A press that began and ended under suspension leaves nothing behind, so
        // PopInputProcessingSuspended does not announce a finger that is gone.
        isPointerDown = false;
    }
}

// Carries out a release asked for by StealInput, OnAppSuspended or a needle at the top of the bar.
// It takes the last known position as the lifting point; with no pointer down and no aim the
// request is dropped.
void BBGameController::UpdatePointerInput() {
    if (forceRelease) {
        forceRelease = false;
        if (pointerState != EPointerState::Idle || stateValue == EState::Aiming) {
            pointerUpPosition = pointerPosition;
            pointerUpPositionScreen = pointerPositionScreen;
            pointerState = EPointerState::Idle;
            isPointerUp = true;
        }
    }
}

void BBGameController::Update(float dt, float unscaledDt, UIScreenState screen, bool focused) {
    screenState = screen;
    appFocused = focused;
    if (gameStateValue == EGameState::StartScreen) {
        return;
    }
    if (screen != UIScreenState::None) {
        // Any other screen freezes the game. The settings screen freezes it only while pause time
        // is left; once ConsumePauseTime returns true, the frame runs on behind the screen and the
        // clock with it.
        if (screen != UIScreenState::Settings || !ConsumePauseTime(unscaledDt, focused)) {
            return;
        }
    }
    UpdatePointerInput();
    if (isRackCompletePending && !camera.IsFollowing() && !camera.IsLingering()) {
        isRackCompletePending = false;
    }
    // No reload is allowed once the shots are spent, while the game wraps up or while the camera
    // follows a ball.
    shooter.EnableReload(
        !(haveAllShotsBeenTaken || wrapItUp || isRackCompletePending || gameStateValue == EGameState::FollowCam),
        isAdvanceRackPending, CurrentStartPoint() && CurrentStartPoint()->IsRackOnLeft);
    shooter.Step(dt);
    StepBandAnimations(dt);
    camera.Step(dt, gameStateValue == EGameState::GameOver);
    excitement.Step(dt);
    // The steps above go on while input is suspended; the clock, the needle and the powerup do
    // not. Returning here also keeps the pointer flags, so a finger held through the suspension
    // can still start an aim.
    if (stateValue == EState::Initialization || IsInputProcessingSuspended()) {
        return;
    }
    // The clock and the powerup use unscaled time, so a changed time scale does not stretch them.
    // The needle moves by dt.
    Update_TimeRemaining(unscaledDt);
    Update_PowerBar(dt);
    UpdatePowerup(unscaledDt);
    // A rack change waits for an idle player, an empty queue and a free camera. It also waits
    // while an infinite rack earned with the rack's last ball is pending, because its activation
    // cancels the change and the same rack goes on.
    if (isAdvanceRackPending && !isInfiniteRackActivationPendingOnLastShot && stateValue == EState::Idle &&
        playerState.ShotQueue.empty() && !camera.IsFollowing() && !camera.IsLingering() && !gameOverRequested &&
        !wrapItUp) {
        AdvanceRack();
    }
    // A press or a release is seen by one full frame; a finger still held is known from
    // pointerState, not from these flags.
    isPointerDown = false;
    isPointerUp = false;
}

// True while the shooter jumps, shoots or falls, when the next ball can be taken early, and also
// when a ball is already in hand.
bool BBGameController::CanInitiatePickup() const {
    const auto phase = shooter.CurrentPhase();
    const bool jumpingOrFalling = phase == CharacterShootController::Phase::Jumping ||
                                  phase == CharacterShootController::Phase::Shooting ||
                                  phase == CharacterShootController::Phase::Falling;
    return gameStateValue == EGameState::Live && !isAdvanceRackPending && gameState.ShotsRemainingInSet() > 0 &&
           screenState == UIScreenState::None && (jumpingOrFalling || HasBallInHand());
}

// Stricter than CanInitiatePickup: the ball must be in hand and the intro over.
// Update_TimeRemaining has already had its chance to turn the state to Live earlier in the same
// frame.
bool BBGameController::CanInitiateShot() const {
    return gameStateValue == EGameState::Live && !isAdvanceRackPending && gameState.ShotsRemainingInSet() > 0 &&
           screenState == UIScreenState::None && HasBallInHand() && gameState.IntroCompleted;
}

void BBGameController::Update_PowerBar(float dt) {
    if (gameStateValue != EGameState::Live && gameStateValue != EGameState::BeforeFirstRack &&
        gameStateValue != EGameState::Interrack) {
        return;
    }
    const bool reloading = shooter.CurrentPhase() == CharacterShootController::Phase::Reloading;
    if (stateValue == EState::Idle) {
        bool pickedUp = false;
        if (gameStateValue == EGameState::Live && CanInitiatePickup()) {
            quickPickupHint = config.EnableQuickPickup.Get() && !CanInitiateShot() && !reloading && !HasBallInHand();
            const bool falling = shooter.CurrentPhase() == CharacterShootController::Phase::Falling;
            // Under the infinite rack the next ball is taken without a swipe as soon as the
            // shooter falls.
            if (playerState.IsPowerupActive(EPowerupType::InfiniteRack) && !CanInitiateShot() && !reloading &&
                falling && !HasBallInHand()) {
                FastPickup(true);
            } else if (config.EnableQuickPickup.Get() && isPointerUp && !HasBallInHand()) {
                const float dx = pointerUpPosition.x - pointerDownPosition.x;
                const bool onLeft = CurrentStartPoint() && CurrentStartPoint()->IsRackOnLeft;
                // The swipe has to go toward the rack and be longer than the limit. With a limit
                // of 60, a travel of -70 takes a ball from a rack on the left and +70 from one on
                // the right; a travel of exactly 60 does not count.
                if ((onLeft && dx < -tuning.PickupSwipeLength) || (!onLeft && dx > tuning.PickupSwipeLength)) {
                    FastPickup(true);
                    Telemetry("FastPickup", &pointerUpPositionScreen);
                    // Keeps the swipe that took a ball from also starting an aim in this frame, as
                    // FastPickup may already have put the ball in hand.
                    pickedUp = true;
                }
            }
        } else {
            quickPickupHint = false;
        }
        if (CanInitiateShot()) {
            if (!pickupSpedUp) {
                playerState.SetPowerBarRatio(0);
            }
            // A press already lifted within the same frame starts no jump, since its pointer is
            // idle by now.
            if (isPointerDown && !pickedUp && pointerState != EPointerState::Idle) {
                playerState.SetPowerBarRatio(0);
                SetState(EState::Aiming);
                shotTimeAccum = 0;
                powerNeedlePos = 0;
                powerNeedleVel = tuning.PowerBarSpeed;
                // Comes before the needle moves, so the bank bonus for this ball is settled by the
                // time ProcessPowerShot reads it.
                InitiateAction();
                Telemetry("ShootStart", &pointerDownPositionScreen);
                shooter.StartJump();
            }
        }
        return;
    }
    // Aiming.
    quickPickupHint = false;
    const float ratioNow = powerNeedlePos / PowerBarCap();
    // A sideways drag early in the aim counts as a release. As the needle is still under a quarter
    // of the bar, the branch below cancels the jump and no ball is spent.
    if (std::fabs(pointerPosition.x - pointerDownPosition.x) > tuning.SwipeShotCancelLength && ratioNow < 0.25f &&
        !isPointerUp) {
        isPointerUp = true;
        pointerState = EPointerState::Idle;
    }
    if (isPointerUp) {
        const float ratio = playerState.PowerBarRatio();
        // Under a quarter of the bar the jump is called off and the ball kept. On a bar of 400, a
        // needle at 90 gives 0.225 and cancels; at 100 it gives 0.25 and shoots.
        if (ratio < 0.25f) {
            shooter.CancelJump();
        } else {
            ProcessPowerShot(ratio);
        }
        SetState(EState::Idle);
        shotTimeAccum = 0;
        Telemetry("ShootFinish", &pointerUpPositionScreen, "PowerBarPercentage", tivra::Format("{0:0.00}", ratio));
        return;
    }
    const float speed =
        playerState.IsPowerupActive(EPowerupType::InfiniteRack) ? tuning.PowerBarSpeed_Fast : tuning.PowerBarSpeed;
    powerNeedleVel = speed;
    // The needle moves in units of the bar's height. At speed 400, a dt of 0.02 and a multiplier
    // of 1 it climbs 8 units, or 2 % of a 400 bar.
    powerNeedlePos += speed * dt * float(config.PowerMeterNeedleSpeedMultiplier.Get());
    const float cap = PowerBarCap();
    if (powerNeedlePos >= cap) {
        powerNeedlePos = cap;
        // At the top the needle stops, and the next frame releases the shot at a ratio of 1 even
        // if the finger stays down.
        forceRelease = true;
    }
    playerState.SetPowerBarRatio(powerNeedlePos / cap);
    shotTimeAccum += dt;
}

void BBGameController::InitiateAction() {
    switch (gameStateValue) {
        case EGameState::BeforeFirstRack:
        case EGameState::Interrack:
            SetGameState(EGameState::Live);
            break;
        case EGameState::Live:
            break;
        case EGameState::StartScreen:
            tivra::Log::Warning("Initiating action from pre state");
            break;
        default:
            tivra::Log::Error(tivra::Format("Initiating action from bad state {0}", GameStateName(gameStateValue)));
            break;
    }
    hub.PlayerAimingBegun.Raise();
    // Bank-bonus arming for a new ball.
    if (shotIndexChangedPending) {
        // Spent by the first aim after the shot index changed, so a jump that is cancelled and
        // tried again does not arm the bonus twice for one ball.
        shotIndexChangedPending = false;
        auto shot = gameState.CurrentShotDescr();
        if (shot && shot->HasBackboardBonus && !playerState.IsBackboardBonusActive()) {
            playerState.SetIsBackboardBonusActive(true);
        }
    }
}

void BBGameController::ProcessPowerShot(float power) {
    isShotInTheAir = true;
    ShotDecisionInputs in;
    in.power = power;
    in.wideBackboardActive = playerState.IsPowerupActive(EPowerupType::WideBackboard);
    in.backboardBonusActive = playerState.IsBackboardBonusActive();
    // The shot's outcome is decided here, at release, from the needle, the spot and the bonuses as
    // they stand now. The current spot is dereferenced, so an aim may run only while one is set.
    BBShotParams p = CalcShotParams(in, *CurrentStartPoint(), court.allShots, *error);
    p.shotDescr = gameState.CurrentShotDescr();
    // Only a powerup that is running is recorded with the shot; one merely assigned or enabled
    // gives NONE.
    p.ActivePowerup =
        playerState.powerupSlot.State() == SlotState::Active ? playerState.powerupSlot.Type() : EPowerupType::NONE;
    if (!p.Shot || !p.shotDescr) {
        tivra::Log::Error("A shot was released from a spot with no shot to offer");
        // Taken back because no ball will land to clear it. The index and the ball in hand stay as
        // they were.
        isShotInTheAir = false;
        return;
    }
    // The queue hands the shot to the shooter, which lets the ball go within the same call.
    p.shotDescr->EnqueueShot();
    playerState.ShotQueue.push_back(p);
    playerState.ShotEnqueued.Raise(p);
    shooter.StartShoot();
    // Copied before the pop, because the launch and the vibration below still need it.
    BBShotParams shot = playerState.ShotQueue.front();
    playerState.ShotQueue.pop_front();
    ballInHand = nullptr;
    // Moves on before the launch, so whatever the launch sets off already finds the next ball as
    // the current one.
    gameState.AdvanceShotIndex();
    if (ports.launch) {
        ports.launch(shot);
    }
    if (!IsPowerballSpot()) {
        // The outcome is known at release, so the hand feels it before the ball lands. Powerball
        // spots stay still here and vibrate in OnShotMade.
        if (shot.ShotMadeType == Made::Swish) {
            out.vibrate ? out.vibrate("Light") : void();
        } else if (shot.ShotMadeType == Made::BackboardBonus) {
            out.vibrate ? out.vibrate("Success") : void();
        }
    }
}

void BBGameController::GrabBall(bool visible) {
    // Asking again is harmless: a ball already held stays, and a rack with no current shot gives
    // none.
    if (ballInHand || !gameState.HasCurrentShot()) {
        return;
    }
    ballInHand = gameState.CurrentShotDescr();
    hub.BallPickedUp.Raise(*ballInHand);
    if (ports.prepBall) {
        ports.prepBall(ballInHand);
    }
    // Under the infinite rack every ball taken is put back at the rack's end.
    if (playerState.IsPowerupActive(EPowerupType::InfiniteRack)) {
        AddInfiniteRackShot();
    }
    (void)visible;
}

void BBGameController::EnsureHasBall() {
    GrabBall(true);
}

void BBGameController::FastPickup(bool instant) {
    playerState.FastPickupCount += 1;
    const bool wasReloading = shooter.StartPickupFast();
    pickupSpedUp = true;
    // When StartPickupFast reports a reload already running, no ball is taken here; otherwise an
    // instant pickup puts it in hand within this call.
    if (!wasReloading && instant && !ballInHand) {
        GrabBall(false);
        // GrabBall may have found no ball, so the sound depends on one really being held.
        if (out.playSound && ballInHand) {
            out.playSound("PickupBall");
        }
    }
    quickPickupHint = false;
}

void BBGameController::OnShotIndexChanged(int) {
    shotIndexChangedPending = true;
}

// Only sets flags, because the last ball is still to fly. After the final rack
// Update_TimeRemaining wraps the game up; after any other, Update calls AdvanceRack when all is
// still.
void BBGameController::OnShotsRemainingChanged(int remaining) {
    if (remaining != 0) {
        return;
    }
    if (gameState.IsLastRack()) {
        haveAllShotsBeenTaken = true;
    } else {
        isAdvanceRackPending = true;
    }
}

void BBGameController::AdvanceRack() {
    isAdvanceRackPending = false;
    BeginRack(gameState.RackIndex() + 1);
}

void BBGameController::BeginRack(int rackIndex) {
    if (rackIndex < 0 || rackIndex >= int(gameState.Racks.size())) {
        return;
    }
    newRackBegan = true;
    const auto& rack = gameState.Racks[size_t(rackIndex)];
    // A band still easing on the spot left behind takes its goal at once.
    FinishBandAnimations();
    court.spots.SetCurrentStartPointIndex(rack->StartPointIndex);
    auto spot = court.spots.CurrentStartPoint;
    if (spot) {
        auto visited = [&](const BBStartPoint* sp) {
            for (const auto& entry : startPointsSincePowerUpActivated) {
                if (entry.first == sp) {
                    return true;
                }
            }
            return false;
        };
        // A spot already widened under this powerup is skipped. Widening it again would scale it
        // twice, 1.5 becoming 2.25, and would save the widened bands as the ones to restore.
        if (playerState.IsPowerupActive(EPowerupType::WideRim) && !visited(spot.get())) {
            ApplyWideRimPowerup(*spot, true);
        } else if (playerState.IsPowerupActive(EPowerupType::WideBackboard) && !visited(spot.get())) {
            ApplyWideBackboardPowerup(*spot, true);
        }
    }
    // Counts the normal racks after the first. With racks normal, normal, powerball, normal it
    // rises at the second and the fourth.
    if (rackIndex > 0 && spot && !spot->isPowerballRack) {
        gameState.normalRackIndex += 1;
    }
    gameState.SetRackIndex(rackIndex);
    gameState.SetShotIndex(0);
    ballInHand = nullptr;
    pickupSpedUp = false;
    if (spot) {
        camera.MoveTo(spot->CameraPoint, spot->CameraLookPoint, rackIndex == 0 ? 0.0f : 0.35f);
        camera.ZoomTo(spot->FOV(), rackIndex == 0 ? 0.0f : 0.35f);
    }
    const bool powerball = spot && spot->isPowerballRack;
    // Set for normal racks too, which ends a follow cam's or a powerball's time scale.
    if (ports.setTimeScale) {
        ports.setTimeScale(powerball ? tuning.powerballTimeScale : 1.0f);
    }
    if (out.powerballEdge) {
        out.powerballEdge(powerball);
    }
    if (powerball) {
        powerballAmbiancePlaying = true;
        if (out.ambience) {
            out.ambience(tuning.powerballAmbiance, true);
        }
        if (out.playVO) {
            out.playVO("VOAnnouncePowerball", 1, 0);
        }
    } else {
        if (out.audioSnapshot) {
            out.audioSnapshot(tuning.normalAudioSnapshot, 0.3f);
        }
        StopPowerballAmbiance();
    }
    if (out.rackTextChanged) {
        out.rackTextChanged();
    }
}

void BBGameController::StopPowerballAmbiance() {
    if (powerballAmbiancePlaying && out.ambience) {
        out.ambience(tuning.powerballAmbiance, false);
    }
    // Lowered with every call, so a later request to stop sends nothing until a powerball rack
    // starts the sound again.
    powerballAmbiancePlaying = false;
}

void BBGameController::Update_TimeRemaining(float unscaledDt) {
    // OnAppSuspended has already charged the time away, so this frame takes nothing more off the
    // clock.
    if (deductedPauseTimeThisFrame) {
        deductedPauseTimeThisFrame = false;
        return;
    }
    switch (gameStateValue) {
        case EGameState::StartScreen:
        case EGameState::GameOver:
            return;
        case EGameState::BeforeFirstRack:
            SetGameState(EGameState::Live);
            return;
        default:
            break;
    }
    const float before = playerState.TimeRemaining();
    float now = playerState.IsPowerupActive(EPowerupType::PauseTimer) ? before : before - unscaledDt;
    if (now <= 0) {
        if (before > 0 && !wrapItUp && out.playSound) {
            out.playSound(tuning.TimeOutSound);
        }
        // Running out of time does not end the game at once: balls in flight may still land and
        // score, while the clock stands at zero.
        wrapItUp = true;
        now = 0;
        playerState.SetTimeRemaining(0);
    }
    if (haveAllShotsBeenTaken && !isInfiniteRackActivationPendingOnLastShot) {
        wrapItUp = true;
    }
    if (wrapItUp) {
        const int live = ports.countLiveBalls ? ports.countLiveBalls() : 0;
        // The end waits until no aim, queued shot or live ball is left. Without the port no ball
        // counts as live.
        if (stateValue == EState::Idle && playerState.ShotQueue.empty() && live == 0) {
            DoGameOver();
            return;
        }
    }
    // A requested end does not wait for balls in the air.
    if (gameOverRequested) {
        DoGameOver();
        return;
    }
    // Once the game wraps up the clock is no longer lowered, so the time left after the last shot
    // is kept for the bonus in DoGameOver.
    if (!wrapItUp) {
        playerState.SetTimeRemaining(now);
    }
    if (gameStateValue == EGameState::Live) {
        newRackBegan = false;
        if (playerState.queuePowerupActivation) {
            ActivatePowerup();
        }
    } else if (gameStateValue == EGameState::Interrack && newRackBegan) {
        SetGameState(EGameState::Live);
    }
}

void BBGameController::DoGameOver() {
    // Several paths can ask for the end, but bonuses and the event must come once.
    if (gameStateValue == EGameState::GameOver) {
        return;
    }
    if (gameOverRequested) {
        playerState.QuitEarly = true;
    }
    if (ports.setTimeScale) {
        ports.setTimeScale(1);
    }
    StopPowerballAmbiance();
    // The state changes first, so whatever ClearPowerup sets off already finds the game over.
    SetGameState(EGameState::GameOver);
    ClearPowerup();
    const int streak = gameState.CurrentShotStreak.Get();
    // A streak is otherwise recorded when a miss breaks it, so one still open is added here.
    if (streak != 0) {
        playerState.ShotStreaks.push_back(streak);
    }
    const float left = playerState.TimeRemaining();
    const bool daily = config.DailyRackMode.Get() || config.DailyPowerballMode.Get();
    if (!playerState.QuitEarly && left > 0 && !daily) {
        // Single precision, as the clock is shown: 12.37 s gives 123 tenths, 12.3 s, 246 points.
        const int t10 = int(std::floor(left * 10.0f));
        float bonusF = (float(t10) * 0.1f) * float(config.TimeBonusPointsPerSecond.Get());
        int bonus = int(std::floor(bonusF));
        // A standing missed streak means the last result was a miss, which forfeits the time bonus
        // in sudden death.
        if (config.SuddenDeathMode.Get() && playerState.MissedStreak > 0) {
            bonus = 0;
        }
        playerState.TimeBonusPoints = bonus;
        playerState.SetScore(playerState.Score() + bonus);
        if (out.flyoff) {
            out.flyoff(EFlyoffType::TimeBonus, bonus, FlyoffPoint::TimeRemaining, EPowerupType::NONE);
        }
    }
    if (config.SuddenDeathMode.Get() && playerState.TotalShotsMade() == playerState.TotalShots() &&
        !playerState.QuitEarly) {
        const int points = config.SuddenDeathPerfectGamePoints.Get();
        playerState.SuddenDeathPerfectGamePoints = points;
        playerState.SetScore(playerState.Score() + points);
        if (out.callout) {
            out.callout(CalloutType::SuddenDeathPerfectGame, 0, EFlyoffType::PerfectRackBonus, points);
        }
    }
    const bool quit = gameOverRequested;
    gameOverRequested = false;
    hub.GameOver.Raise(quit);
}

// Returns true when no pause time is left and the game must run on. Time without focus is not
// charged here, as OnAppSuspended charges it on return.
bool BBGameController::ConsumePauseTime(float unscaledDt, bool focused) {
    if (gameStateValue == EGameState::StartScreen) {
        return false;
    }
    if (playerState.PauseTimeRemaining() <= 0) {
        if (playerState.TimeRemaining() <= 0) {
            DoGameOver();
        }
        return true;
    }
    if (!focused) {
        return false;
    }
    if (!deductedPauseTimeThisFrame) {
        playerState.SetPauseTimeRemaining(std::max(0.0f, playerState.PauseTimeRemaining() - unscaledDt));
    }
    deductedPauseTimeThisFrame = false;
    return false;
}

void BBGameController::OnAppSuspended(bool focus, float deltaTime) {
    forceRelease = stateValue == EState::Aiming;
    if (gameStateValue == EGameState::StartScreen || gameStateValue == EGameState::GameOver || !focus) {
        return;
    }
    const float pause = playerState.PauseTimeRemaining();
    float charged = deltaTime;
    // With 10 s of pause left, 14 s away empties the pause and takes 4 s off the clock; with only
    // 3 s on the clock, those 3 go. After 6 s away, 4 s of pause remain and the clock is
    // untouched.
    if (deltaTime > pause) {
        const float excess = std::min(deltaTime - pause, playerState.TimeRemaining());
        playerState.SetPauseTimeRemaining(0);
        playerState.SetTimeRemaining(playerState.TimeRemaining() - excess);
        charged = excess;
    } else {
        playerState.SetPauseTimeRemaining(pause - deltaTime);
    }
    deductedPauseTimeThisFrame = true;
    if (charged > 1) {
        StealInput();
    }
}

}  // namespace Tivra3PrimeBasketball
