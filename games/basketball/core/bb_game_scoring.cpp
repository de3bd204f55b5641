// The game's scoring: what a ball's release, make and miss are worth, the streaks, perfect racks, the hype meter
// and the powerups it earns.

#include <cmath>

#include "engine/core/clock.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

using Made = BBShotParams::EShotMadeType;
using SlotState = BBPlayerState::PowerupSlot::EState;
using TivProto::ProtoUtility;

// Turns what happens to a ball into points, streaks, powerups and camera moves. A release fills
// the hype meter on a swish, a make adds shot, streak and rack points to the score, and a miss
// closes the streak. A full meter takes the slot's powerup from assigned through enabled to
// active; its effects are set in OnPowerupActivated and undone in OnPowerupFinished, after which a
// new kind is drawn. The wide rim and wide backboard change a spot's bands in place, so the old
// ones are saved first and put back when the powerup ends.
int BBGameController::ShotBucketValue(const BallReport& ball) const {
    const BBStartPoint* sp = ball.shot.StartPoint;
    return sp && sp->Bucket ? sp->Bucket->ShotValue : 0;
}

void BBGameController::CountShotTaken(const BallReport& ball) {
    if (config.SuddenDeathMode.Get()) {
        return;
    }
    // The kinds are tested in turn, so a ball adds to one attempt counter and to the total. A
    // moneyball or powerball is not also counted as a two or three.
    if (ball.IsMoneyball()) {
        playerState.MoneyballAttempts += 1;
    } else if (ball.IsPowerBall()) {
        playerState.PowerballAttempts += 1;
    } else if (ShotBucketValue(ball) == BBDataLocker::TWO_POINTER_VALUE) {
        playerState.TwoPointersTaken += 1;
    } else {
        playerState.ThreePointersTaken += 1;
    }
    playerState.SetShotsTaken(playerState.ShotsTaken() + 1);
}

void BBGameController::CountShotMade(const BallReport& ball) {
    if (ball.IsMoneyball()) {
        playerState.MoneyballMadeCount += 1;
    } else if (ball.IsPowerBall()) {
        playerState.PowerballMadeCount += 1;
    } else if (ShotBucketValue(ball) == BBDataLocker::TWO_POINTER_VALUE) {
        playerState.TwoPointersMade += 1;
    } else {
        playerState.ThreePointersMade += 1;
    }
    playerState.SetShotsMade(playerState.ShotsMade() + 1);
}

void BBGameController::CountShotMissed(const BallReport& ball) {
    // Misses are filed by the spot's value alone; moneyballs and powerballs have no counter of
    // their own here.
    if (ShotBucketValue(ball) == BBDataLocker::TWO_POINTER_VALUE) {
        playerState.TwoPointersMissed += 1;
    } else {
        playerState.ThreePointersMissed += 1;
    }
    playerState.SetShotsMissed(playerState.ShotsMissed() + 1);
}

// Ends a powerup that ShouldDeactivatePowerup kept alive for a ball under way. It is called once
// that ball can no longer gain from it: at release for a decided miss, after scoring for a make.
void BBGameController::CheckPowerupDeactivation() {
    isShotInTheAir = false;
    if (playerState.powerupSlot.IsDeactivationPending) {
        DeactivatePowerup();
    }
}

void BBGameController::OnShotTaken(const BallReport& ball) {
    const Made made = ball.shot.ShotMadeType;
    auto play = [this](const char* key, float odds, float delay) {
        if (out.playVO) {
            out.playVO(key, odds, delay);
        }
    };
    if (made == Made::Miss) {
        CheckPowerupDeactivation();
        if (!ball.IsPowerBall()) {
            const float e = std::sqrt(ball.shot.Error.x * ball.shot.Error.x + ball.shot.Error.y * ball.shot.Error.y);
            // The length of the error counts, not its parts: (1.2, 1.6) gives 2.0 and qualifies.
            // After three misses in a row any miss does.
            if (e >= 2.0f || playerState.MissedStreak >= 3) {
                play("VOMissedShotBad", 0.5f, 0.2f);
            }
        }
    }
    // Counted before the flag may be lowered below, so the ball that uses the bonus is also
    // counted as a chance for it.
    if (playerState.IsBackboardBonusActive()) {
        playerState.BackboardBonusPossible += 1;
    }
    if (playerState.IsPowerupActive(EPowerupType::InfiniteRack) && ball.shot.shotDescr) {
        ball.shot.shotDescr->IsFromInfiniteRack = true;
    }
    // One bank bonus uses the flag up, except under the wide backboard, which keeps it raised for
    // as long as it runs.
    if (made == Made::BackboardBonus && !playerState.IsPowerupActive(EPowerupType::WideBackboard)) {
        playerState.SetIsBackboardBonusActive(false);
    }
    if (made == Made::Swish) {
        const int sc = config.MaxSwishesToReachMaxHype.Get();
        bool powerFill = false;
        if (playerState.CurrentSwishCount < sc) {
            if (out.playSound) {
                // Named by the count before this swish: the first plays number 0, the seventh and
                // any later one number 6.
                out.playSound(tivra::Format("PowerupMeterFill{0}", std::min(playerState.CurrentSwishCount, 6)));
            }
            playerState.CurrentSwishCount += 1;
            if (ball.shot.shotDescr) {
                // Must follow the increment, as it compares the new count with the full meter.
                CheckInfiniteRackActivationOnLastShot(*ball.shot.shotDescr);
            }
            if (config.SuddenDeathMode.Get() && ball.IsPowerBall()) {
                // In sudden death a powerball swish fills the meter in one go.
                playerState.CurrentSwishCount = sc;
                powerFill = true;
            }
            UpdateHypeMeter(powerFill);
        }
        auto& slot = playerState.powerupSlot;
        if (slot.State() == SlotState::Active && slot.Type() != EPowerupType::ExtraRack) {
            const float d = slot.Tuning.Duration * (config.SuddenDeathMode.Get() ? 0.5f : 1.0f);
            const float p = powerups.ExtensionShare(playerState.NumberOfTimesPowerupExtended);
            playerState.NumberOfTimesPowerupExtended += 1;
            // Each swish gives an active powerup some time back by lowering the time it has used.
            // With a duration of 10, a share of 1 and a meter of 5, 6 s used become 4; 1 s used
            // becomes 0, not less. Sudden death halves the duration and with it the gain.
            slot.TimeAccum = tivra::Clamp(slot.TimeAccum - p * d / float(sc), 0.0f, d);
        }
    }
    if (ball.IsPowerBall() && out.audioSnapshot) {
        out.audioSnapshot(tuning.powerballAudioSnapshot, 0.6f);
    }
    const BBStartPointBucket* bucket = ball.shot.StartPoint ? ball.shot.StartPoint->Bucket : nullptr;
    if (made != Made::Miss && bucket && court.spots.BucketIndex(bucket) == 2) {
        play("VOShotFarShot", 0.2f, 0);
    }
}

void BBGameController::CheckInfiniteRackActivationOnLastShot(ShotDescr& shot) {
    const auto& slot = playerState.powerupSlot;
    if (shot.IsLastInRack && slot.Type() == EPowerupType::InfiniteRack && slot.State() == SlotState::Assigned &&
        playerState.CurrentSwishCount == config.MaxSwishesToReachMaxHype.Get()) {
        // The swish on the rack's last ball has filled the meter for an infinite rack, so this
        // ball no longer ends the rack. The flag holds back the rack change and the game's end
        // until OnPowerupActivated clears it.
        shot.IsLastInRack = false;
        isInfiniteRackActivationPendingOnLastShot = true;
    }
}

void BBGameController::OnShotMade(const BallReport& ball) {
    // A ball that lands after the end scores nothing, as the final bonuses are already counted.
    if (gameStateValue == EGameState::GameOver) {
        return;
    }
    // Each part keeps its own totals and returns its points, so the score changes once for a ball.
    const int points = ShotMade_ShotPoints(ball) + ShotMade_ShotStreak(ball) + ShotMade_RackPoints(ball);
    playerState.SetScore(playerState.Score() + points);
    if (ball.IsMoneyball() && out.playSound) {
        out.playSound(tuning.MoneyBallShotMadeAfx);
    }
    // Comes after the points: a double score held open for this ball must still multiply them
    // before it ends.
    CheckPowerupDeactivation();
    if (ball.IsPowerBall()) {
        // A made powerball gives a running powerup its full time again; otherwise it fills the
        // meter whole, whatever the count was.
        if (playerState.powerupSlot.State() == SlotState::Active) {
            playerState.powerupSlot.TimeAccum = 0;
        } else {
            playerState.CurrentSwishCount = config.MaxSwishesToReachMaxHype.Get();
            UpdateHypeMeter(true);
        }
        StopPowerballAmbiance();
    }
    if ((ball.IsMoneyball() || ball.IsPowerBall()) && out.vibrate) {
        out.vibrate("Success");
    }
    if (!out.playVO) {
        return;
    }
    const Made made = ball.shot.ShotMadeType;
    if (ball.IsPowerBall()) {
        if (config.SuddenDeathMode.Get()) {
            // Drawn from the unseeded source, not from the stream ChoosePowerup uses, so a voice
            // line does not change which powerups come.
            const bool banks = playerState.BackboardBonusCount >= 6 && tivra::UnseededRandom::Value() < 0.5f;
            out.playVO(banks ? "VOGameOutro_PerfectGame_Banks" : "VOGameOutroGood", 1, 0);
        } else {
            out.playVO("VOMadePowerball", 1, 0);
        }
    } else if (made == Made::Swish) {
        out.playVO("VOSwish", 0.4f, 0);
    } else if (made == Made::BackboardBonus) {
        out.playVO("VOBankBonus", 0.5f, 0);
    }
    if (gameState.CurrentShotStreak.Get() > 4) {
        out.playVO("VOShotStreak", 0.15f, 0);
    }
}

// Returns the ball's points and files them by kind. The plain value goes to the kind's own total
// and what the multiplier adds goes to BonusScore, so a doubled score can still be split up
// afterwards.
int BBGameController::ShotMade_ShotPoints(const BallReport& ball) {
    const int m = scoreMultiplier;
    const int v = ShotBucketValue(ball);
    const BBStartPointBucket* current = court.spots.CurrentStartPointBucket();
    int bonus = 0;
    EFlyoffType kind = EFlyoffType::NormalShotMade;
    // Needs both the decided outcome and a real touch of the board. A bonus value of 4 under
    // double score pays 8: 4 go to BackboardBonusPoints and 4 to BonusScore.
    if (ball.backboardBounceCount >= 1 && ball.shot.ShotMadeType == Made::BackboardBonus) {
        const int value = current ? current->BackboardBonusValue : 0;
        bonus = value * m;
        playerState.BackboardBonusPoints += value;
        gameState.BonusScore.Add(bonus - value);
        playerState.BackboardBonusCount += 1;
        if (out.flyoff) {
            out.flyoff(EFlyoffType::BonusBackboardShotMade, bonus, FlyoffPoint::BackboardBonus, EPowerupType::NONE);
        }
        kind = EFlyoffType::BackboardShotMade;
    } else if (ball.backboardBounceCount >= 1) {
        // A ball off the board without the bonus is shown as a bank shot and never reaches the
        // swish test.
        kind = EFlyoffType::BackboardShotMade;
    } else if (ball.basketBounceCount == 0) {
        // Counted by contacts: neither board nor basket was touched. The hype meter goes by the
        // outcome decided at release instead.
        playerState.SwishCount += 1;
        kind = EFlyoffType::SwishShotMade;
    }
    int base = 0;
    if (ball.IsMoneyball()) {
        // A 3-point spot with a coefficient of 2 under double score pays 12: 6 are filed as
        // moneyball points and 6 as bonus.
        base = v * config.MoneyBallBonusCoef.Get() * m;
        playerState.MoneyballPoints += v * 2;
        gameState.BonusScore.Add(base - v * 2);
        kind = EFlyoffType::MoneyShotMade;
    } else if (ball.IsPowerBall()) {
        if (config.SuddenDeathMode.Get()) {
            // In sudden death the powerball pays a configured sum, whatever the spot is worth.
            const int points = config.SuddenDeathFinalShotPoints.Get();
            base = points * m;
            playerState.PowerballPoints += points;
            gameState.BonusScore.Add(base - points);
        } else {
            const int points = v * config.PowerBallBonusCoef.Get();
            base = points * m;
            playerState.PowerballPoints += points;
            gameState.BonusScore.Add(base - points);
        }
    } else {
        if (v == BBDataLocker::TWO_POINTER_VALUE) {
            gameState.TwoPointerScore.Add(v);
        } else {
            gameState.ThreePointerScore.Add(v);
        }
        base = v * m;
        // A 3-pointer under double score has a base of 6: 3 go to the three-point total and 3
        // here. Without a multiplier this adds 0.
        gameState.BonusScore.Add(base - v);
        playerState.BaseShotPoints += base;
    }
    if (out.flyoff) {
        out.flyoff(kind, base, FlyoffPoint::ShotMade, ball.shot.ActivePowerup);
    }
    playerState.TotalShotPoints += bonus + base;
    return bonus + base;
}

// The first make of a streak pays nothing, the second 10, the third 20, up to 50 at the sixth;
// from there on every make pays 50.
int BBGameController::CalculateStreakScore(int n) const {
    if (n < 2) {
        return 0;
    }
    return n >= 7 ? 50 : 10 * (n - 1);
}

int BBGameController::ShotMade_ShotStreak(const BallReport& ball) {
    playerState.MissedStreak = 0;
    const int n = gameState.CurrentShotStreak.Increment();
    hub.ShotStreak.Raise(n);
    playerState.ShotStreakLongest = std::max(playerState.ShotStreakLongest, n);
    float heat = 0;
    int best = 0;
    // Takes the longest tier reached, whatever order the table is in. With tiers at 3, 5 and 8, a
    // streak of 6 gets the level of 5; a streak of 2 gets 0.
    for (const auto& streak : tuning.ShotStreaks) {
        if (streak.NumShots <= n && streak.NumShots > best) {
            best = streak.NumShots;
            heat = streak.ExcitementLevel;
        }
    }
    excitement.BeginExcitementOverride(EExcitementChannel::HotStreakHeat, heat);
    // Sudden death still counts, announces and heats up the streak; only its points are withheld.
    if (config.SuddenDeathMode.Get()) {
        return 0;
    }
    const int points = CalculateStreakScore(n);
    if (points > 0) {
        playerState.ShotStreakPoints += points;
        if (out.callout) {
            out.callout(CalloutType::Streak, n, EFlyoffType::ShotStreak2, points);
        }
    }
    (void)ball;
    return points;
}

int BBGameController::ShotMade_RackPoints(const BallReport& ball) {
    RackDescr* rack = ball.shot.shotDescr ? ball.shot.shotDescr->Rack : nullptr;
    if (!rack || !rack->IsComplete()) {
        return 0;
    }
    // Raised for any completed rack, perfect or not. OnShotMissed raises it when the ball that
    // completes the rack is a miss.
    hub.RackCompleted.Raise();
    const BBStartPoint* sp = court.spots.GetStartPoint(rack->StartPointIndex).get();
    // A powerball rack and sudden death earn no perfect-rack bonus; sudden death pays its own for
    // a perfect game in DoGameOver.
    if (!rack->IsPerfect() || (sp && sp->isPowerballRack) || config.SuddenDeathMode.Get()) {
        return 0;
    }
    const int bonus = config.PerfectRackBonus.Get();
    playerState.PerfectRackBonusPoints += bonus;
    playerState.PerfectRacks += 1;
    hub.PerfectRack.Raise();
    if (out.callout) {
        out.callout(CalloutType::RackBonus, 0, EFlyoffType::PerfectRackBonus, bonus);
    }
    return bonus;
}

void BBGameController::OnShotMissed(const BallReport& ball) {
    playerState.MissedStreak += 1;
    if (out.callout) {
        out.callout(CalloutType::Miss, 0, EFlyoffType::_INVALID, 0);
    }
    RackDescr* rack = ball.shot.shotDescr ? ball.shot.shotDescr->Rack : nullptr;
    if (rack && rack->IsComplete()) {
        hub.RackCompleted.Raise();
    }
    if (config.SuddenDeathMode.Get()) {
        // One miss ends sudden death, though not at once: Update_TimeRemaining still waits for the
        // remaining balls.
        wrapItUp = true;
    }
    const int streak = gameState.CurrentShotStreak.Get();
    // Streaks of zero are not recorded, so misses in a row add a single entry for the streak they
    // broke.
    if (streak > 0) {
        playerState.ShotStreaks.push_back(streak);
        hub.ShotStreakBroken.Raise();
        excitement.BeginExcitementOverride(EExcitementChannel::HotStreakHeat, 0);
        // Reset after the event, so a handler can still read how long the broken streak was.
        gameState.CurrentShotStreak.Set(0);
    }
    ReleaseFollow(ball, 0, false);
    if (!out.playVO) {
        return;
    }
    if (ball.IsPowerBall()) {
        out.playVO("VOMissedPowerball", 1, 0);
    } else if (ball.shot.shotDescr && ball.shot.shotDescr->IsLastInRack && !config.SkipEndScreen.Get()) {
        if (config.SuddenDeathMode.Get()) {
            const int made = playerState.ShotsMadeUnprotected();
            out.playVO(made < 2 ? "VOGameOutro_VeryBad" : (made < 10 ? "VOGameOutroBad" : "VOGameOutroOkay"), 1, 0.2f);
        } else {
            out.playVO("VOMissedLastRackBall", 1, 0);
        }
    }
}

void BBGameController::OnLastBallOfRackShotTaken(const BallReport& ball) {
    // The camera may follow a ball only from Live or Interrack; in any other state the last ball
    // flies without it.
    if (gameStateValue == EGameState::StartScreen || gameStateValue == EGameState::BeforeFirstRack ||
        gameStateValue == EGameState::FollowCam || gameStateValue == EGameState::GameOver) {
        tivra::Log::Warning(
            tivra::Format("Controller.BonusShotTaken from bad state :{0}", GameStateName(gameStateValue)));
        return;
    }
    SetGameState(EGameState::FollowCam);
    const int id = ball.ball;
    camera.Follow(
        id, [this, id] { return ports.ballPosition ? ports.ballPosition(id) : tivra::Vec3(0); },
        tuning.FollowCameraOffset, 3.0f);
    currentFollowBall = id;
}

// Ends the follow on the first of a miss, a ball behind the hoop or one on the ground. The others
// then find another state or number and do nothing, as does any ball that is not the one followed.
void BBGameController::ReleaseFollow(const BallReport& ball, float linger, bool unfollowOnly) {
    if (gameStateValue != EGameState::FollowCam || ball.ball != currentFollowBall) {
        return;
    }
    if (unfollowOnly) {
        camera.Unfollow(ball.ball);
    } else {
        camera.UnfollowAndLinger(ball.ball, linger);
    }
    // After the game's last ball the state returns to Live, because no new rack will come and
    // Interrack is left only when one begins.
    SetGameState(haveAllShotsBeenTaken ? EGameState::Live : EGameState::Interrack);
    currentFollowBall = -1;
}

void BBGameController::OnBallNearHoop(const BallReport& ball) {
    if (gameStateValue == EGameState::FollowCam && ball.ball == currentFollowBall) {
        // The camera lets go near the hoop and lingers there, but the state stays FollowCam until
        // a later event calls ReleaseFollow.
        camera.UnfollowAndLinger(ball.ball, 1);
    }
}

void BBGameController::OnBallBehindHoop(const BallReport& ball) {
    ReleaseFollow(ball, 0, false);
}

void BBGameController::OnBallHitGround(const BallReport& ball) {
    ReleaseFollow(ball, 0, true);
}

void BBGameController::UpdateHypeMeter(bool wasPowerball) {
    // Three swishes of four give 0.75. A configured maximum below 1 counts as 1, so the division
    // holds.
    const float fill = tivra::Clamp01(float(playerState.CurrentSwishCount) /
                                      float(std::max(1, config.MaxSwishesToReachMaxHype.Get())));
    // With a meter on show, the fill is passed on and nothing is activated here; without one, a
    // full meter activates the powerup at once.
    if (out.hypeFill) {
        out.hypeFill(fill, wasPowerball);
    } else if (fill >= 1) {
        MakePowerupActivation();
    }
}

void BBGameController::ChoosePowerup() {
    if (gameStateValue == EGameState::GameOver || availablePowerUpTypes.empty()) {
        return;
    }
    EPowerupType kind = EPowerupType::NONE;
    // Draws again while the kind is disabled. The limit keeps the loop finite when none is
    // enabled; the last draw then stands.
    for (int draw = 0; draw < 99; ++draw) {
        kind = availablePowerUpTypes[size_t(ProtoUtility::RandomIndex(*powerup, int(availablePowerUpTypes.size())))];
        if (powerups.GetTuning(kind).GetIsEnabled(config)) {
            break;
        }
    }
    currentPowerupType = kind;
    auto& slot = playerState.powerupSlot;
    // A slot that already holds a kind keeps it, so a second call cannot replace a powerup in use.
    if (slot.Type() == EPowerupType::NONE) {
        slot.Assign(kind, powerups);
        if (out.powerupAssigned) {
            out.powerupAssigned();
        }
    }
}

void BBGameController::MakePowerupActivation() {
    auto& slot = playerState.powerupSlot;
    if (slot.State() == SlotState::Assigned) {
        slot.Enable();
    }
    if (slot.State() != SlotState::Enabled) {
        return;
    }
    const EPowerupType kind = slot.Type();
    // These two take effect at once in whatever state the game is, as neither has to wait for live
    // play.
    if (kind == EPowerupType::ExtraRack || kind == EPowerupType::ExtraPoints) {
        ActivatePowerup();
        return;
    }
    // The index has passed the rack's last ball, so the rack is empty. The infinite rack starts
    // now and gets one shot, or there would be nothing left to throw; at a powerball spot it is
    // queued instead.
    if (kind == EPowerupType::InfiniteRack && gameState.CurrentRackDescr &&
        gameState.ShotIndex() == int(gameState.CurrentRackDescr->Shots.size())) {
        if (IsPowerballSpot()) {
            playerState.queuePowerupActivation = true;
        } else {
            ActivatePowerup();
            AddInfiniteRackShot();
        }
        return;
    }
    if (gameStateValue == EGameState::Live) {
        ActivatePowerup();
    } else {
        // Update_TimeRemaining starts a queued powerup in the first frame that is Live, so none of
        // its time is lost between racks.
        playerState.queuePowerupActivation = true;
    }
}

bool BBGameController::ActivatePowerup() {
    auto& slot = playerState.powerupSlot;
    if (slot.State() != SlotState::Enabled) {
        return false;
    }
    playerState.queuePowerupActivation = false;
    // The slot becomes active before the event, so handlers that ask which powerup is running get
    // the new one.
    slot.Activate();
    playerState.NumberOfTimesPowerupExtended = 0;
    // Sudden death halves the time, 10 s becoming 5. OnShotTaken uses the same factor when it
    // extends the powerup, and the two must agree.
    playerState.currentPowerupDuration = slot.Tuning.Duration * (config.SuddenDeathMode.Get() ? 0.5f : 1.0f);
    hub.PowerupActivated.Raise(slot.Type());
    if (out.vibrate) {
        out.vibrate("Heavy");
    }
    if (out.playSound) {
        out.playSound("PowerupActivated");
    }
    return true;
}

void BBGameController::UpdatePowerup(float unscaledDt) {
    auto& slot = playerState.powerupSlot;
    if (slot.State() != SlotState::Active) {
        return;
    }
    // Time is used up only in live play, not while the camera follows a ball or between racks. The
    // extra rack runs on in any state the frame reaches.
    if (gameStateValue == EGameState::Live || slot.Type() == EPowerupType::ExtraRack) {
        slot.TimeAccum += unscaledDt;
    }
    // Once the end is pending the question is not asked again; CheckPowerupDeactivation then ends
    // the powerup when the ball is settled.
    if (slot.TimeAccum > playerState.currentPowerupDuration && !slot.IsDeactivationPending &&
        ShouldDeactivatePowerup()) {
        DeactivatePowerup();
    }
}

// More than a question: for the double score and the wide backboard it also marks the end as
// pending when a ball is aimed or in the air, so that ball keeps the effect it was thrown under.
// The infinite rack sets no mark and is simply asked again each frame until the aim is over.
bool BBGameController::ShouldDeactivatePowerup() {
    auto& slot = playerState.powerupSlot;
    switch (slot.Type()) {
        case EPowerupType::DoubleScore:
        case EPowerupType::WideBackboard:
            if (stateValue == EState::Aiming || isShotInTheAir) {
                slot.IsDeactivationPending = true;
                return false;
            }
            return true;
        case EPowerupType::InfiniteRack:
            return stateValue != EState::Aiming;
        default:
            return true;
    }
}

void BBGameController::DeactivatePowerup() {
    auto& slot = playerState.powerupSlot;
    // Read before Clear empties the slot, since the event has to name the kind that ended. The new
    // kind is drawn last, into the empty slot.
    const EPowerupType kind = slot.Type();
    slot.Clear();
    hub.PowerupFinished.Raise(kind);
    ChoosePowerup();
}

// Used at the game's end: it tells listeners only of a powerup that was running and draws no new
// one.
void BBGameController::ClearPowerup() {
    auto& slot = playerState.powerupSlot;
    const bool wasActive = slot.State() == SlotState::Active;
    const EPowerupType kind = slot.Type();
    slot.Clear();
    if (wasActive) {
        hub.PowerupFinished.Raise(kind);
    }
}

void BBGameController::OnPowerupActivated(EPowerupType kind) {
    switch (kind) {
        case EPowerupType::DoubleScore:
            scoreMultiplier = 2;
            break;
        case EPowerupType::ExtraRack:
            AddExtraRack();
            break;
        case EPowerupType::InfiniteRack:
            // The rack may already have run out, so every mark that would change the rack or end
            // the game is taken back.
            haveAllShotsBeenTaken = false;
            wrapItUp = false;
            isInfiniteRackActivationPendingOnLastShot = false;
            isAdvanceRackPending = false;
            shooter.animationSpeed = 3.5f;
            break;
        case EPowerupType::ExtraPoints: {
            const int points = config.PowerUpBonusPointsGivenScore.Get();
            playerState.SetScore(playerState.Score() + points);
            // Raised by the same amount as the real score, so the gap between the two stays as it
            // was.
            playerState.SetScoreDisplayed(playerState.ScoreDisplayed() + points);
            playerState.PowerUpBonusPointsCollected += 1;
            break;
        }
        case EPowerupType::WideBackboard:
            playerState.SetIsBackboardBonusActive(true);
            if (BBStartPoint* spot = CurrentStartPoint()) {
                ApplyWideBackboardPowerup(*spot, false);
            }
            break;
        case EPowerupType::WideRim:
            if (BBStartPoint* spot = CurrentStartPoint()) {
                ApplyWideRimPowerup(*spot, false);
            }
            break;
        default:
            break;
    }
    Telemetry("PowerupActivated", nullptr, PowerupName(kind));
}

void BBGameController::ApplyWideRimPowerup(BBStartPoint& spot, bool immediately) {
    if (spot.Shots.empty()) {
        return;
    }
    // The bands are saved before they change; ResetBandPowerups restores them from here, and
    // BeginRack reads the list to avoid widening a spot twice.
    startPointsSincePowerUpActivated.push_back({&spot, spot.Shots});
    // Wider, with the swish band's own width kept.
    ShotSelectionSingle goal = spot.Shots[0];
    // With a width of 100, a ratio of 0.2 and a scale of 2, the band becomes 200 and the ratio
    // 0.1, so the swish part stays 20 wide.
    goal.PowerBandWidth *= powerups.WideRimScale;
    goal.PerfectTargetRatio /= powerups.WideRimScale;
    if (immediately) {
        spot.Shots[0].PowerBandWidth = goal.PowerBandWidth;
        spot.Shots[0].PerfectTargetRatio = goal.PerfectTargetRatio;
    } else {
        StartBandAnimation(rimAnimation, spot, 0, powerups.WideRimScaleDuration, goal);
    }
}

void BBGameController::ApplyWideBackboardPowerup(BBStartPoint& spot, bool immediately) {
    // Works on the second option, the bank shot, and leaves the spot unchanged when there is none
    // or it is marked optional.
    if (spot.Shots.size() < 2 || spot.Shots[1].optionalBackboardShot) {
        return;
    }
    startPointsSincePowerUpActivated.push_back({&spot, spot.Shots});
    ShotSelectionSingle& bank = spot.Shots[1];
    bank.OriginalPowerTarget = bank.PowerTarget;
    ShotSelectionSingle goal = bank;
    goal.PowerBandWidth = bank.PowerBandWidth * powerups.WideBackboardScale;
    const float h = spot.Bucket ? spot.Bucket->PowerBarHeight : 400;
    // The target is a share of the bar, the width is in its units. At a height of 400, a target of
    // 0.9 and a widened band of 80, the top is 40 + 360 = 400. That is 20 over the limit of 380,
    // so the target drops by 5 % to 0.855.
    const float top = goal.PowerBandWidth * 0.5f + bank.PowerTarget * h;
    // Lowered when its top would pass 95 % of the bar.
    if (top > 0.95f * h) {
        goal.PowerTarget = bank.PowerTarget * (1 - (top - 0.95f * h) / h);
    }
    if (immediately) {
        bank.PowerBandWidth = goal.PowerBandWidth;
        bank.PowerTarget = goal.PowerTarget;
    } else {
        StartBandAnimation(backboardAnimation, spot, 1, powerups.WideBackboardScaleDuration, goal);
    }
}

void BBGameController::ResetBandPowerups(EPowerupType kind) {
    // Every spot gets its bands back at once but the one in play, whose changed band eases back.
    const size_t option = kind == EPowerupType::WideRim ? 0 : 1;
    BandAnimation& anim = kind == EPowerupType::WideRim ? rimAnimation : backboardAnimation;
    const BBStartPoint* current = CurrentStartPoint();
    for (auto& [spot, shots] : startPointsSincePowerUpActivated) {
        const bool band = kind == EPowerupType::WideRim || kind == EPowerupType::WideBackboard;
        if (band && spot == current && option < shots.size() && option < spot->Shots.size()) {
            const ShotSelectionSingle goal = shots[option];
            // Copies, because the whole list is replaced next. The present sizes are then put
            // back, so the band eases from what the player sees instead of jumping.
            const ShotSelectionSingle now = spot->Shots[option];
            spot->Shots = shots;
            spot->Shots[option].PowerBandWidth = now.PowerBandWidth;
            spot->Shots[option].PowerTarget = now.PowerTarget;
            spot->Shots[option].PerfectTargetRatio = now.PerfectTargetRatio;
            StartBandAnimation(
                anim, *spot, option,
                kind == EPowerupType::WideRim ? powerups.WideRimScaleDuration : powerups.WideBackboardScaleDuration,
                goal);
        } else {
            spot->Shots = shots;
        }
    }
    // Without this the next powerup would take these spots for already widened, and BeginRack
    // would skip them.
    startPointsSincePowerUpActivated.clear();
}

void BBGameController::StartBandAnimation(BandAnimation& anim, BBStartPoint& spot, size_t option, float duration,
                                          const ShotSelectionSingle& goal) {
    // An easing cannot follow two spots, so one still running elsewhere is brought to its goal
    // first. On the same spot it simply starts again from the present sizes toward the new goal.
    if (anim.running && anim.spot != &spot) {
        FinishBandAnimations();
    }
    anim.spot = &spot;
    anim.option = option;
    anim.elapsed = 0;
    anim.duration = duration;
    anim.endPowerBandWidth = goal.PowerBandWidth;
    anim.endPowerTarget = goal.PowerTarget;
    anim.endPerfectTargetRatio = goal.PerfectTargetRatio;
    anim.running = true;
}

void BBGameController::StepBandAnimation(BandAnimation& anim, float dt, const BBStartPoint* current) {
    if (!anim.running) {
        return;
    }
    // It acts on the spot in play only; a spot without that option stops it.
    if (!anim.spot || anim.spot != current || anim.option >= anim.spot->Shots.size()) {
        anim.running = false;
        return;
    }
    ShotSelectionSingle& o = anim.spot->Shots[anim.option];
    if (anim.elapsed >= anim.duration) {
        // The easing below only comes near its goal, so the last step sets the exact values.
        o.PowerBandWidth = anim.endPowerBandWidth;
        o.PowerTarget = anim.endPowerTarget;
        o.PerfectTargetRatio = anim.endPerfectTargetRatio;
        anim.running = false;
        return;
    }
    // Each frame the share of the way that the time gone is of the duration: it eases out.
    const float t = tivra::Clamp01(anim.elapsed / std::max(anim.duration, 1e-6f));
    // With a duration of 0.5 and steps of 0.1, a width going from 100 to 200 stays at 100 in the
    // first step, then moves a fifth of the rest to 120, then two fifths to 152.
    o.PowerBandWidth += (anim.endPowerBandWidth - o.PowerBandWidth) * t;
    o.PowerTarget += (anim.endPowerTarget - o.PowerTarget) * t;
    o.PerfectTargetRatio += (anim.endPerfectTargetRatio - o.PerfectTargetRatio) * t;
    anim.elapsed += dt;
}

void BBGameController::StepBandAnimations(float dt) {
    const BBStartPoint* current = CurrentStartPoint();
    StepBandAnimation(rimAnimation, dt, current);
    StepBandAnimation(backboardAnimation, dt, current);
}

// Puts running easings at their goal. BeginRack needs this before it changes the spot, since
// StepBandAnimation stops an easing on any other spot and would leave the band halfway.
void BBGameController::FinishBandAnimations() {
    for (BandAnimation* anim : {&rimAnimation, &backboardAnimation}) {
        if (anim->running && anim->spot && anim->option < anim->spot->Shots.size()) {
            ShotSelectionSingle& o = anim->spot->Shots[anim->option];
            o.PowerBandWidth = anim->endPowerBandWidth;
            o.PowerTarget = anim->endPowerTarget;
            o.PerfectTargetRatio = anim->endPerfectTargetRatio;
        }
        anim->running = false;
    }
}

void BBGameController::OnPowerupFinished(EPowerupType kind) {
    scoreMultiplier = 1;
    // Emptied before UpdateHypeMeter below, so the meter falls to zero and a full one does not set
    // off another activation.
    playerState.CurrentSwishCount = 0;
    shooter.animationSpeed = 1;
    if (kind == EPowerupType::WideBackboard) {
        playerState.SetIsBackboardBonusActive(false);
    }
    ResetBandPowerups(kind);
    UpdateHypeMeter(false);
    // Every powerup after the first asks one more swish, up to the most the meter shows.
    if (config.MaxSwishesToReachMaxHype.Get() < config.MaxPowerupSwishes.Get()) {
        // From 5 with a limit of 7, the powerups ask 5, 6, 7 and then 7 swishes each.
        config.MaxSwishesToReachMaxHype.Increment();
    }
    Telemetry("PowerupFinished", nullptr, PowerupName(kind));
}

}  // namespace Tivra3PrimeBasketball
