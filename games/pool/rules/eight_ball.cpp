// Solo 8-ball.
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

// The streak starts at -1 because a pocketing raises it before it is paid: the first ball brings
// it to 0 and earns no streak bonus, the second brings it to 1. turnType must be set before
// StartTurn, which chooses its branch by it.
void Pool8SolitaireGameMode::StartGame() {
    score.ShotTimerBonusValue.Set(0);
    playerBallType = PlayerBallType::None;
    streakBonus.Set(-1);
    host.SetPauseGameClock(true);
    SetBreakTurn(true);
    turnType = TurnTypes::BreakTurn;
    StartTurn();
}

// Called once from StartGame and then each time the balls come to rest with the game still open.
// The break branch hands control to the host, which answers through OnFinishBreak. The quick-shot
// timer starts here for a normal turn, but after the break it waits for LeftBallInHandMode.
void Pool8SolitaireGameMode::StartTurn() {
    if (gameEnded) {
        return;
    }
    switch (turnType) {
        case TurnTypes::BreakTurn:
            host.StartAutomaticBreak();
            break;
        case TurnTypes::AfterBreakTurn:
            host.EnableSettingsButton();
            host.SetPauseGameClock(false);
            EnableUnderBallCircle();
            host.Message("Place the ball!", true, false);
            // A cue ball sunk on the break can't be placed yet; CueBallReturnedToTable offers the
            // ball in hand once it is back.
            if (!cueBallInPocket) {
                host.EnableBallInHand(GetMoveArea());
            }
            break;
        case TurnTypes::NormalTurn:
            if (!host.IsTopView()) {
                host.ChangeToTopView();
            }
            host.ShowCueControls(true);
            host.SetPauseGameClock(false);
            EnableUnderBallCircle();
            host.ShowCue(true);
            StartShotTimerBonus();
            break;
    }
}

void Pool8SolitaireGameMode::OnFinishBreak() {
    if (!host.IsTopView()) {
        host.ChangeToTopView();
    }
    EnableUnderBallCircle();
    // Set before BallsStoppedMoving, which ends the break turn by this flag. GetMoveArea reads it
    // too and answers General from here on.
    wereBallsSmashed.Set(true);
    BallsStoppedMoving();
}

void Pool8SolitaireGameMode::LeftBallInHandMode() {
    StartShotTimerBonus();
    host.ShowCue(true);
    host.ShowCueControls(true);
}

// The 8 is legal after the break only when the player's own group is gone. With Solid and 3, 8 and
// 11 on the table, 3 is allowed while 8 and 11 are not; once 3 is down, 8 is allowed as well.
bool Pool8SolitaireGameMode::CanHitBall(int ball) const {
    if (!wereBallsSmashed) {
        return true;
    }
    if (!firstBallInPocket) {
        return ball != 8;
    }
    int solids = 0, stripes = 0;
    for (int id : host.ObjectBallsOnTable()) {
        if (id < 8) {
            ++solids;
        } else if (id > 8) {
            ++stripes;
        }
    }
    switch (playerBallType) {
        case PlayerBallType::Stripes:
            return ball == 8 ? stripes == 0 : ball > 8;
        case PlayerBallType::Solid:
            return ball == 8 ? solids == 0 : ball < 8;
        case PlayerBallType::None:
            return ball != 8;
    }
    return false;
}

void Pool8SolitaireGameMode::BallsCollision(int a, int b) {
    wereBallsSmashed.Set(true);
    // Just the first contact of a shot is judged, as hitOtherBall is raised below and lowered when
    // the balls next start moving. With no group decided, a contact matters only if the 8 is part
    // of it. The check runs both ways round because the cue ball may come as a or b.
    if ((playerBallType != PlayerBallType::None || a == 8 || b == 8) && !hitOtherBall) {
        if (!(CheckCorrectHittedBall(a, b) && CheckCorrectHittedBall(b, a))) {
            WrongBallFirst(a, b);
        }
    }
    hitOtherBall.Set(true);
}

// Reacts to a ball while the others may still be rolling, so outcomes are just flagged here and
// FinishGame acts on them at rest. On the break nothing scores and no group is decided.
void Pool8SolitaireGameMode::BallInPocket(int ball, int pocket) {
    GameMode::BallInPocket(ball, pocket);
    const Vec3 at = host.PocketPosition(pocket);
    if (isBreakTurn && turnType == TurnTypes::BreakTurn) {
        if (ball == 8) {
            // An 8 sunk on the break is queued and goes back on the table when the balls stop.
            AddBallToBeReturned(8);
        } else if (ball == 0) {
            host.Notify({NotificationType::Neutral, 0, 0, 0, "Cue ball pocketed on break!", "", false});
        }
        return;
    }
    if (ball == 0) {
        if (playerBallListHaveEightBall) {
            // TriggerFoul refuses a second foul in the same shot, so the penalty, the flyout and
            // the end flag depend on its answer. The penalty bypasses SendScore so that the
            // tracker enters it as an eight-ball foul.
            if (TriggerFoul(FoulReason::CueSunkOn8Ball)) {
                const int penalty = scoreConfig.SinkCueBallOnEightBallPenalty;
                score.PlayerScoreEvent.Raise(ScoreSO::ScoreEventScore{penalty, 0}, at, false, true);
                host.PocketScoreFlyout(penalty, at);
                tracker.AddEightBallFoul(penalty);
                host.LifeFlyout(at, true);
                canTriggerFoulOn8Ball.Set(true);
                SetAboutToEnd(true);
            }
        } else {
            // The base method has just raised this flag if the cue ball met no other ball; here it
            // is lowered again.
            SetCueScratched(false);
            if (TriggerFoul(FoulReason::CueInPocekt)) {
                host.LifeFlyout(at, true);
                SendScore(0, scoreConfig.SinkCueBallPenalty, at, 0, false, true, 0, true);
            }
        }
        return;
    }
    const int points = scoreConfig.BallInPocketPoints;
    if (playerBallType == PlayerBallType::None) {
        if (ball == 8) {
            canTriggerSunk8BallTooEarly.Set(true);
            SetAboutToEnd(true);
            return;
        }
        firstBallInPocket.Set(true);
        pocketedCorrectBall.Set(true);
        // Must precede SendScore, which works out the streak bonus from the counter.
        IncrementStreakBonus();
        SendScore(points, 0, at, ball, false, true, 0, true);
        // The first legal ball after the break decides the group: 3 gives Solid, 12 gives Stripes.
        playerBallType = ball < 8 ? PlayerBallType::Solid : PlayerBallType::Stripes;
        host.PlayerGroupDecided(playerBallType);
        return;
    }
    if (ball == 8) {
        // The last group ball may have fallen earlier in this same shot, so the target is checked
        // again before the 8 is judged as early.
        ShowEightBallOnBallList();
        if (!playerBallListHaveEightBall) {
            canTriggerSunk8BallTooEarly.Set(true);
            SetAboutToEnd(true);
            return;
        }
        pocketedCorrectBall.Set(true);
        // Set before SendScore, because ShowPocketingMessage uses it to choose the 8-ball wording.
        canTriggerWin.Set(true);
        SetAboutToEnd(true);
        IncrementStreakBonus();
        SendScore(points, 0, at, 8, true, true, 0, true);
        return;
    }
    // A ball of the other group earns nothing and leaves pocketedCorrectBall down, so the shot can
    // still count as a miss.
    if (!CanHitBall(ball)) {
        return;
    }
    pocketedCorrectBall.Set(true);
    IncrementStreakBonus();
    SendScore(points, 0, at, ball, false, true, 0, true);
}

void Pool8SolitaireGameMode::BallsStartedMoving() {
    GameMode::BallsStartedMoving();
    // Lowering this allows one new foul for the coming shot.
    SetHadFoul(false);
    ClearCueSpotted();
    host.SetPauseGameClock(true);
    pocketedCorrectBall.Set(false);
}

void Pool8SolitaireGameMode::BallsStoppedMoving() {
    ResetShotTimerBonus();
    if (gameEnded) {
        return;
    }
    // The break is exempt, and a sunk cue ball was already dealt with in BallInPocket. Hitting
    // nothing, or reaching neither rail nor pocket, costs points and a life; a rail without a
    // correct ball costs a life alone.
    if (!isBreakTurn && !cueBallInPocket) {
        const Vec3 cue = host.BallPosition(0);
        if (!hitOtherBall) {
            if (TriggerFoul(FoulReason::NoBallHit)) {
                SendScore(0, scoreConfig.FoulPenalty, cue, 0, false, false, 0, true);
                host.LifeFlyout(cue, false);
            }
        } else if (!hitRail && !pocketedCorrectBall) {
            if (TriggerFoul(FoulReason::NorPocketOrRailHit)) {
                SendScore(0, scoreConfig.FoulPenalty, cue, 0, false, false, 0, true);
                host.LifeFlyout(cue, false);
            }
        } else if (hitRail && !pocketedCorrectBall) {
            if (TriggerFoul(FoulReason::RailHitNotPocket)) {
                host.LifeFlyout(cue, false);
            }
        }
    }
    // Has to follow the foul checks, which use the break flag to exempt the break.
    if (wereBallsSmashed) {
        SetBreakTurn(false);
    }
    if (FinishGame()) {
        return;
    }
    // Balls knocked off the table are handed back before the group is counted; otherwise the 8
    // could become the target too soon.
    ReturnBallsToTable();
    ShowEightBallOnBallList();
    turnType = turnType == TurnTypes::BreakTurn ? TurnTypes::AfterBreakTurn : TurnTypes::NormalTurn;
    StartTurn();
}

void Pool8SolitaireGameMode::ReturnBallsToTable() {
    GameMode::ReturnBallsToTable();
}

// Once raised, the flag stays up. For Solid with 8, 10 and 13 on the table, no id is below 8, so
// the 8 becomes the target.
void Pool8SolitaireGameMode::ShowEightBallOnBallList() {
    if (playerBallListHaveEightBall || playerBallType == PlayerBallType::None) {
        return;
    }
    bool eightOnTable = false, groupLeft = false;
    for (int id : host.ObjectBallsOnTable()) {
        eightOnTable = eightOnTable || id == 8;
        groupLeft = groupLeft || (playerBallType == PlayerBallType::Solid ? id < 8 : id > 8);
    }
    if (eightOnTable && !groupLeft) {
        playerBallListHaveEightBall.Set(true);
        host.EightBallIsTarget();
    }
}

void Pool8SolitaireGameMode::EnableUnderBallCircle() {
    if (playerBallType == PlayerBallType::None) {
        host.MarkTargetBalls({});
        return;
    }
    std::vector<int> ids;
    for (int id : host.ObjectBallsOnTable()) {
        if (playerBallType == PlayerBallType::Solid ? id < 8 : id > 8) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        ids.push_back(8);
    }
    host.MarkTargetBalls(ids);
}

bool Pool8SolitaireGameMode::TriggerFoul(FoulReason reason) {
    return GameMode::TriggerFoul(reason);
}

// Lives stop at 0, and reaching it just flags the end: with one life left, a foul sets 0 and
// FinishGame closes the game when the balls rest.
void Pool8SolitaireGameMode::RemoveLive() {
    if (lives > 0) {
        SetLives(lives - 1);
    }
    if (lives < 1) {
        canTriggerNoLivesLeft.Set(true);
        SetAboutToEnd(true);
    }
}

void Pool8SolitaireGameMode::DisplayFoulMessage(FoulReason reason) {
    if (gameEnded) {
        return;
    }
    if (reason == FoulReason::CueSunkOn8Ball) {
        host.AddMessage({NotificationType::Penalty, scoreConfig.SinkCueBallOnEightBallPenalty, 0, 0,
                         "Cue ball sunk after the 8-ball!", "", false});
    } else if (reason == FoulReason::FoulOn8Ball) {
        host.AddMessage({NotificationType::Penalty, scoreConfig.SinkCueBallOnEightBallPenalty, 0, 0,
                         "Foul on the 8-Ball!", "", false});
    }
    // The base shows nothing for the two reasons above, since FoulLine has no message for them, so
    // no line appears twice.
    GameMode::DisplayFoulMessage(reason);
}

void Pool8SolitaireGameMode::ShowPocketingMessage(int ballID, int points, bool showHeart, int bonusPocketPoints) {
    if (ballID != 8 || !canTriggerWin) {
        GameMode::ShowPocketingMessage(ballID, points, showHeart, bonusPocketPoints);
        return;
    }
    if (points == 0) {
        return;
    }
    const int streak = hadFoul ? 0 : CalculateStreakBonusPoints();
    const int quick = QuickFor();
    if (streak < 1) {
        host.Notify({NotificationType::Good, points, 0, 8, "8-ball pocketed!", "", false});
    } else {
        // The counter is one behind the balls pocketed in a row: at 2 the text reads "Streak x3:".
        host.Notify({NotificationType::GoodDoublePoints, points, streak, 8, "8-ball pocketed!",
                     tivra::Format("{0}{1}:", "Streak x", streakBonus + 1), false});
    }
    if (quick >= 1) {
        host.Notify({NotificationType::Good, quick, 0, 0, "Quick Shot Bonus: ", "", false});
    }
}

void Pool8SolitaireGameMode::CueBallReturnedToTable() {
    if (!cueBallInPocket) {
        return;
    }
    // If the cue ball returns while turnType is still BreakTurn, just the flag is lowered, and
    // StartTurn then offers the ball in hand itself.
    if (turnType == TurnTypes::AfterBreakTurn && !gameEnded) {
        host.ShowCue(false);
        host.EnableBallInHand(GetMoveArea());
    }
    cueBallInPocket.Set(false);
}

// The order of tests is the ranking of outcomes: sinking the 8 and then the cue ball in one shot
// ends as FoulOn8Ball, not as a win, and a win outranks spent lives. True tells the caller to
// start no further turn.
bool Pool8SolitaireGameMode::FinishGame() {
    GameEndReason reason = GameEndReason::None;
    if (canTriggerFoulOn8Ball) {
        reason = GameEndReason::FoulOn8Ball;
    } else if (canTriggerWin) {
        reason = GameEndReason::Finished;
    } else if (canTriggerLoss) {
        reason = GameEndReason::Lose;
    } else if (canTriggerLoseHalfPoints) {
        reason = GameEndReason::LoseHalfPoints;
    } else if (canTriggerSunk8BallTooEarly) {
        reason = GameEndReason::Sunk8BallEarly;
    } else if (canTriggerNoLivesLeft) {
        reason = GameEndReason::NoLivesLeft;
    }
    if (reason == GameEndReason::None || gameEnded) {
        return gameEnded;
    }
    EndWith(reason);
    host.ShowCue(false);
    return true;
}

// Besides returning the bonus, this stores the count in the score: 2 lives at 50 points give 100.
int Pool8SolitaireGameMode::GetLiveRemainBonus() {
    score.LiveRemainCountValue.Set(lives);
    return lives * scoreConfig.LiveRemainBonus;
}

}  // namespace Tivra3PrimePool
