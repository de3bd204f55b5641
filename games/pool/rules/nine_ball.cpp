// Solo 9-ball.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

void Pool9GameMode::StartGame() {
    streakBonus.Set(-1);
    score.ShotTimerBonusValue.Set(0);
    // As in every mode, the clock waits at the start; it runs from the moment the cue ball is offered.
    host.SetPauseGameClock(true);
    SetBreakTurn(true);
    host.ChangeToTopView();
    host.ShowCueControls(false);
    // StartTurn picks its branch from turnType, so it is set before the call.
    turnType = TurnTypes::BreakTurn;
    StartTurn();
}

void Pool9GameMode::StartTurn() {
    if (gameEnded) {
        return;
    }
    if (turnType == TurnTypes::BreakTurn) {
        // The rack stands alone a moment; then the cue ball is offered to be placed for the break.
        host.HideCueBall();
        host.Show2DCueControlsDelayed(timeDelayToShowUIFirstTime, [this] {
            // The callback runs after StartTurn has returned and the game can end during the
            // delay, so gameEnded is tested again before the clock starts.
            if (gameEnded) {
                return;
            }
            host.EnableSettingsButton();
            host.SetPauseGameClock(false);
            EnableUnderBallCircle();
            host.Message("Place the ball!", true, false);
            host.EnableBallInHand(GetMoveArea());
        });
    } else if (turnType == TurnTypes::NormalTurn) {
        EnableUnderBallCircle();
        host.ShowCue(true);
        host.SetPauseGameClock(false);
        // After a break placement LeftBallInHandMode starts this timer instead, so placing the cue
        // ball does not use up the bonus.
        StartShotTimerBonus();
        if (!host.IsTopView()) {
            host.ChangeToTopView();
        }
        host.ShowCueControls(true);
    }
}

void Pool9GameMode::LeftBallInHandMode() {
    StartShotTimerBonus();
    host.ShowCue(true);
    host.ShowCueControls(true);
}

// Outside the break only the first ball in the host's list may be hit, the same one
// EnableUnderBallCircle marks: with {3, 5, 9}, 3 passes and 9 does not. An empty table allows
// none.
bool Pool9GameMode::CanHitBall(int ball) const {
    if (isBreakTurn) {
        return true;
    }
    const std::vector<int> onTable = host.ObjectBallsOnTable();
    return !onTable.empty() && ball == onTable.front();
}

void Pool9GameMode::BallsCollision(int a, int b) {
    wereBallsSmashed.Set(true);
    // Once hitOtherBall is set, later contacts, such as object balls striking each other, are not
    // judged.
    if (hitOtherBall) {
        return;
    }
    if (CheckCorrectHittedBall(a, b) && CheckCorrectHittedBall(b, a)) {
        didHitCorrectBall.Set(true);
        hitOtherBall.Set(true);
        return;
    }
    tivra::Log::Info(tivra::Format("[{0}] Removed Points!", ModeName()));
    WrongBallFirst(a, b);
    hitOtherBall.Set(true);
}

void Pool9GameMode::BallInPocket(int ball, int pocket) {
    GameMode::BallInPocket(ball, pocket);
    const Vec3 at = host.PocketPosition(pocket);
    if (ball != 0) {
        const std::vector<int> onTable = host.ObjectBallsOnTable();
        // all_of is also true for an empty list, so the test works whether or not the host has
        // already dropped this ball: {} and {9} both make 9 the last ball, {7, 9} does not.
        const bool last = std::all_of(onTable.begin(), onTable.end(), [&](int id) { return id == ball; });
        if (last) {
            canTriggerWin.Set(true);
            SetAboutToEnd(true);
        }
        if (didHitCorrectBall) {
            IncrementStreakBonus();
            SendScore(scoreConfig.BallInPocketPoints, 0, at, ball, last, true, 0, true);
        }
        return;
    }
    if (TriggerFoul(cueScratched ? FoulReason::Scratch : FoulReason::CueInPocekt)) {
        SendScore(0, scoreConfig.FoulPenalty, at, 0, false, true, 0, true);
        host.LifeFlyout(at, true);
    }
}

void Pool9GameMode::BallsStartedMoving() {
    GameMode::BallsStartedMoving();
    SetHadFoul(false);
    host.SetPauseGameClock(true);
    didHitCorrectBall.Set(false);
}

// Fouls are judged before FinishGame, so a loss flagged by then ends the game in the same pass.
// They also come before SetBreakTurn, while isBreakTurn still describes the shot just played. The
// branches form one chain, so at most one of these fouls is raised.
void Pool9GameMode::BallsStoppedMoving() {
    ResetShotTimerBonus();
    if (gameEnded) {
        return;
    }
    const Vec3 cue = host.BallPosition(0);
    if (!hitOtherBall) {
        if (TriggerFoul(FoulReason::NoBallHit)) {
            SendScore(0, scoreConfig.FoulPenalty, cue, 0, false, false, 0, true);
            host.LifeFlyout(cue, false);
        }
    } else if (!hitRail && !pocketedBall) {
        if (TriggerFoul(FoulReason::NorPocketOrRailHit)) {
            SendScore(0, scoreConfig.FoulPenalty, cue, 0, false, false, 0, true);
            host.LifeFlyout(cue, false);
        }
    } else if (hitRail && !pocketedBall && !isBreakTurn) {
        // This foul shows the life flyout but sends no point penalty, unlike the two above.
        if (TriggerFoul(FoulReason::RailHitNotPocket)) {
            host.LifeFlyout(cue, false);
        }
    }
    // If no balls collided, CanHitBall goes on allowing any ball, even though turnType moves on to
    // NormalTurn below.
    if (wereBallsSmashed) {
        SetBreakTurn(false);
    }
    if (FinishGame()) {
        return;
    }
    ReturnBallsToTable();
    if (gameEnded) {
        return;
    }
    if (turnType == TurnTypes::BreakTurn) {
        turnType = TurnTypes::NormalTurn;
    }
    StartTurn();
}

void Pool9GameMode::OnAmountOfLivesChanged(int remaining) {
    // Any count at or below nothing ends the game, not only exactly 0.
    if (remaining <= 0) {
        // The loss is only flagged here; FinishGame acts on it.
        canTriggerLoss.Set(true);
        SetAboutToEnd(true);
    }
}

void Pool9GameMode::CueBallReturnedToTable() {
    if (gameEnded) {
        host.ShowCue(false);
    }
}

bool Pool9GameMode::FinishGame() {
    if (gameEnded) {
        return true;
    }
    // The win is tested first, so a shot that pockets the last ball and also flags a loss ends as
    // Finished.
    if (canTriggerWin) {
        EndWith(GameEndReason::Finished);
    } else if (canTriggerLoss) {
        EndWith(GameEndReason::NoLivesLeft);
    } else {
        return false;
    }
    host.ShowCue(false);
    return true;
}

void Pool9GameMode::EnableUnderBallCircle() {
    const std::vector<int> onTable = host.ObjectBallsOnTable();
    if (!onTable.empty()) {
        host.MarkTargetBalls({onTable.front()});
    }
}

int Pool9GameMode::GetLiveRemainBonus() {
    // The count is stored as well as paid for, because GetGameResult compares it with the starting
    // lives to decide a perfect game.
    score.LiveRemainCountValue.Set(lives);
    return lives * scoreConfig.LiveRemainBonus;
}

}  // namespace Tivra3PrimePool
