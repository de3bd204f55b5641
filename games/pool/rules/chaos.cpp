// Chaos: a bonus and a penalty pocket that move every turn.
#include <algorithm>

#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

// Runs the mode as a loop of turns. StartTurn lets the host play the break or hands the player the
// cue, BallInPocket scores balls as they fall, and BallsStoppedMoving judges the rest of the shot,
// then ends the game or starts the next turn. OnFinishBreak enters the same loop after the
// automatic break. turnType moves from break to after-break to normal, and the break scores
// nothing.
void PoolChaosGameMode::StartGame() {
    canTriggerWin.Set(false);
    streakBonus.Set(-1);
    bonusPocketID.Set(-1);
    penaltyPocketID.Set(-1);
    host.SetPauseGameClock(true);
    SetBreakTurn(true);
    turnType = TurnTypes::BreakTurn;
    StartTurn();
}

void PoolChaosGameMode::StartTurn() {
    if (gameEnded) {
        return;
    }
    if (turnType == TurnTypes::BreakTurn) {
        host.StartAutomaticBreak();
        return;
    }
    if (turnType == TurnTypes::AfterBreakTurn) {
        host.MoveCueBallClearOfBalls();
        host.EnableSettingsButton();
    }
    if (!host.IsTopView()) {
        host.ChangeToTopView();
    }
    host.ShowCueControls(true);
    // The count works as a ticket. The camera callback below keeps the number of its turn, and
    // BallsStartedMoving adds one more, so a callback that arrives after the shot finds a
    // different number and draws nothing.
    pocketDrawTurn.Add(1);
    if (turnType == TurnTypes::AfterBreakTurn) {
        RandomisePockets();
    } else {
        // Later turns draw their pockets once the camera has come to rest over the table; a shot played before
        // then leaves this turn's table without marks.
        const int turn = pocketDrawTurn;
        host.WaitToFinishCameraBlend([this, turn] {
            if (!gameEnded && turn == pocketDrawTurn) {
                RandomisePockets();
            }
        });
    }
    host.SetPauseGameClock(false);
    host.ShowCue(true);
    StartShotTimerBonus();
}

void PoolChaosGameMode::OnFinishBreak() {
    if (!host.IsTopView()) {
        host.ChangeToTopView();
    }
    wereBallsSmashed.Set(true);
    BallsStoppedMoving();
}

int PoolChaosGameMode::GetRandomNumberFromRange(int max, int old) {
    int value = random.GetNextRange(0, max);
    // The draws are bounded: after many equal draws, the next pocket along is taken.
    for (int tries = 0; value == old && tries < 64; ++tries) {
        value = random.GetNextRange(0, max);
    }
    // The next pocket wraps round: with max 6 and old 5 it is (5 + 1) % 6 = 0. With a single
    // pocket there is no other choice, and the old one is returned.
    if (value == old && max > 1) {
        value = (old + 1) % max;
    }
    return value;
}

void PoolChaosGameMode::RandomisePockets() {
    const int n = host.PocketCount();
    if (n < 2) {
        return;
    }
    // Last turn's penalty pocket becomes this turn's bonus pocket: after bonus 2 and penalty 5,
    // the next bonus is 5 and the penalty is drawn from the others. The ids must therefore outlive
    // the turn, which is why BallsStoppedMoving clears pocketsMarked and not them. Only the first
    // draw, with the penalty still -1, picks its bonus at random.
    int bonus = penaltyPocketID;
    if (bonus < 0) {
        bonus = GetRandomNumberFromRange(n, bonusPocketID);
    }
    int penalty = GetRandomNumberFromRange(n, penaltyPocketID);
    for (int tries = 0; penalty == bonus && tries < 64; ++tries) {
        penalty = GetRandomNumberFromRange(n, penaltyPocketID);
    }
    if (penalty == bonus) {
        penalty = (bonus + 1) % n;
        if (penalty == penaltyPocketID) {
            penalty = (penalty + 1) % n;
        }
    }
    bonusPocketID.Set(bonus);
    penaltyPocketID.Set(penalty);
    pocketsMarked.Set(true);
    host.PocketsMoved(bonus, penalty);
}

void PoolChaosGameMode::BallInPocket(int ball, int pocket) {
    GameMode::BallInPocket(ball, pocket);
    const Vec3 at = host.PocketPosition(pocket);
    if (turnType == TurnTypes::BreakTurn) {
        if (ball == 0) {
            host.Notify({NotificationType::Neutral, 0, 0, 0, "Cue ball pocketed on break!", "", false});
        }
        return;
    }
    if (ball == 0) {
        if (TriggerFoul(cueScratched ? FoulReason::Scratch : FoulReason::CueInPocekt)) {
            SendScore(0, scoreConfig.FoulPenalty, at, 0, false, true, 0, false);
        }
        return;
    }
    IncrementStreakBonus();
    const std::vector<int> onTable = host.ObjectBallsOnTable();
    // True whether or not the host still lists the ball just pocketed: a list holding only that
    // ball and an empty list both count as a cleared table.
    const bool won = std::all_of(onTable.begin(), onTable.end(), [&](int id) { return id == ball; });
    if (won) {
        canTriggerWin.Set(true);
        SetAboutToEnd(true);
    }
    if (pocket == MarkedBonusPocket()) {
        SendScore(scoreConfig.BallInPocketPoints, 0, at, ball, won, true, scoreConfig.BonusPocketPoints, false);
    } else if (pocket == MarkedPenaltyPocket()) {
        // The win flag is set before this branch, so a last ball dropped here still finishes the
        // game, though it earns no points and ends the streak.
        host.Notify({NotificationType::Penalty, 0, 0, ball, "Penalty pocket! No points!", "", false});
        tracker.AddPenaltyPocketCount();
        ResetStreakBonus();
    } else {
        SendScore(scoreConfig.BallInPocketPoints, 0, at, ball, won, true, 0, false);
    }
}

void PoolChaosGameMode::BallsStartedMoving() {
    GameMode::BallsStartedMoving();
    SetHadFoul(false);
    host.SetPauseGameClock(true);
    pocketDrawTurn.Add(1);
}

void PoolChaosGameMode::BallsStoppedMoving() {
    ResetShotTimerBonus();
    pocketsMarked.Set(false);
    host.PocketsMoved(-1, -1);
    if (gameEnded) {
        return;
    }
    // A pocketed cue ball has had its foul in BallInPocket, so it is left out here and one shot is
    // not judged twice. Otherwise hitting no ball is a foul, as is a hit with neither a rail nor a
    // pocketed ball after it; a rail alone only ends the streak.
    if (turnType != TurnTypes::BreakTurn && !cueBallInPocket) {
        if (!hitOtherBall) {
            if (TriggerFoul(FoulReason::NoBallHit)) {
                SendScore(0, scoreConfig.FoulPenalty, host.BallPosition(0), 0, false, false, 0, false);
            }
        } else if (hitRail && !pocketedBall) {
            ResetStreakBonus();
        } else if (!hitRail && !pocketedBall) {
            if (TriggerFoul(FoulReason::NorPocketOrRailHit)) {
                SendScore(0, scoreConfig.FoulPenalty, host.BallPosition(0), 0, false, false, 0, false);
            }
        }
    }
    if (wereBallsSmashed) {
        SetBreakTurn(false);
    }
    if (FinishGame()) {
        return;
    }
    ReturnBallsToTable();
    // Has to follow the foul test above, which still needs the type of the turn just played, and
    // precede StartTurn, which acts on the new one.
    turnType = turnType == TurnTypes::BreakTurn ? TurnTypes::AfterBreakTurn : TurnTypes::NormalTurn;
    StartTurn();
}

bool PoolChaosGameMode::FinishGame() {
    if (gameEnded) {
        return true;
    }
    // BallInPocket raises this flag while balls may still be rolling; the end waits until they
    // stop, so later fouls of the same shot are judged first.
    if (!canTriggerWin) {
        return false;
    }
    EndWith(GameEndReason::Finished);
    host.ShowCue(false);
    return true;
}

void PoolChaosGameMode::DisplayFoulMessage(FoulReason reason) {
    // The lines of the base, without the lost-life mark: this mode counts no lives.
    if (reason == FoulReason::None || gameEnded) {
        return;
    }
    const GameNotification line = FoulLine(reason, false);
    // A reason that has no text is passed over in silence.
    if (!line.message.empty()) {
        host.Notify(line);
    }
}

}  // namespace Tivra3PrimePool
