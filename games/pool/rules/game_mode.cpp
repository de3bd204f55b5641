/*
 * Keeps the bookkeeping that the pool modes share and turns table events into fouls, points and an
 * end reason. Events set facts about the current shot, which are cleared when the balls next start
 * moving. A foul goes through TriggerFoul, which takes a life and breaks the streak, while points
 * and penalties go through SendScore to the tracker, the score event and the host's flyouts.
 * hadFoul and gameEnded are the gates: the first stops a second foul and the bonuses, the second
 * stops further scoring. The quick-shot value runs down with the game clock until the shot starts
 * and is then held for the balls it pockets.
 */
#include "games/pool/rules/game_mode.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimePool {

const char* FoulReasonName(FoulReason reason) {
    switch (reason) {
        case FoulReason::None:
            return "None";
        case FoulReason::Scratch:
            return "Scratch";
        case FoulReason::CueInPocekt:
            return "CueInPocekt";
        case FoulReason::NoBallHit:
            return "NoBallHit";
        case FoulReason::NorPocketOrRailHit:
            return "NorPocketOrRailHit";
        case FoulReason::WrongBallHit:
            return "WrongBallHit";
        case FoulReason::RailHitNotPocket:
            return "RailHitNotPocket";
        case FoulReason::FoulOn8Ball:
            return "FoulOn8Ball";
        case FoulReason::CueSunkOn8Ball:
            return "CueSunkOn8Ball";
    }
    return "None";
}

// The score configuration must be filled before the quick-shot window is read from it. Lives are
// stored directly instead of through SetLives: no callbacks are published yet, and a virtual call
// made here would not reach the derived mode's hook.
GameMode::GameMode(const PoolGameDataLockerConfig& config, ScoreSO& score, TableHost& host, uint32_t seed)
    : config(config), score(score), tracker(score), host(host), random(seed) {
    scoreConfig.InitializeValues(config);
    score.StreakBonusCounterValue.Set(-1);
    shotTimerBonusTime.Set(double(scoreConfig.MaxQuickShotTime.Get()));
    lives.Set(config.Lives);
}

// Like the setters below, it stores the value before publishing it, so a watcher that asks the
// rules sees the new state. The callback is tested first because calling an empty std::function
// throws.
void GameMode::SetBreakTurn(bool value) {
    isBreakTurn.Set(value);
    if (flags.breakTurn) {
        flags.breakTurn(value);
    }
}

void GameMode::SetAboutToEnd(bool value) {
    gameIsAboutToEnd.Set(value);
    if (flags.aboutToEnd) {
        flags.aboutToEnd(value);
    }
}

void GameMode::SetHadFoul(bool value) {
    hadFoul.Set(value);
    if (flags.hadFoul) {
        flags.hadFoul(value);
    }
}

void GameMode::SetCueScratched(bool value) {
    cueScratched.Set(value);
    if (flags.cueScratched) {
        flags.cueScratched(value);
    }
}

void GameMode::ClearCueSpotted() {
    if (flags.cueSpotCleared) {
        flags.cueSpotCleared();
    }
}

void GameMode::SetLives(int value) {
    lives.Set(value);
    if (flags.lives) {
        flags.lives(value);
    }
    // The hook comes last, after the new count is stored and published.
    OnAmountOfLivesChanged(value);
}

// --- shot facts

void GameMode::BallsStartedMoving() {
    // These facts belong to one shot. wereBallsSmashed is left out because it holds for the rest
    // of the game, and hadFoul because the mode lowers it itself.
    for (DataLockerBool* f : {&hitOtherBall, &hitRail, &pocketedBall, &cueBallInPocket, &hitPocketRail,
                              &foulMessageAlreadySent, &isThisBallPocketedSecondOrMore}) {
        f->Set(false);
    }
    SetCueScratched(false);
    StopShotTimerBonus();
}

void GameMode::BallsCollision(int, int) {
    wereBallsSmashed.Set(true);
    hitOtherBall.Set(true);
}

void GameMode::BallRailCollision(int) {
    hitRail.Set(true);
}

void GameMode::BallPocketRailCollision(int) {
    hitPocketRail.Set(true);
}

void GameMode::BallInPocket(int ball, int) {
    if (ball == 0) {
        // It counts as a scratch here only when the cue ball went down without touching another
        // ball.
        if (!hitOtherBall) {
            SetCueScratched(true);
        }
        cueBallInPocket.Set(true);
    } else {
        pocketedBall.Set(true);
    }
}

void GameMode::BallsStoppedMoving() {
    ResetShotTimerBonus();
}

void GameMode::OnBallOutOfTable(int ball) {
    if (gameEnded) {
        return;
    }
    // Queued before the foul and regardless of its answer, so the ball comes back even if this
    // shot already had a foul.
    AddBallToBeReturned(ball);
    TriggerFoul(FoulReason::Scratch);
}

void GameMode::GameTimeout() {
    if (gameEnded) {
        return;
    }
    tivra::Log::Info("Player run out of time.");
    // Ends the game at once, without waiting for the balls to rest.
    EndWith(GameEndReason::Timeout);
}

void GameMode::WantToAbort() {
    if (gameEnded) {
        return;
    }
    tivra::Log::Info("Player aborted the game.");
    // Passing false leaves the controls up while the host is told of the end; they are hidden two
    // lines below.
    EndWith(GameEndReason::Abort, false);
    host.ShowCue(false);
    host.ShowCueControls(false);
}

// --- fouls and lives

bool GameMode::TriggerFoul(FoulReason reason) {
    // At most one foul counts until hadFoul is lowered. Callers charge the penalty and show the
    // lost life only on true, so a shot that hits the wrong ball first and then sinks the cue ball
    // pays once.
    if (reason == FoulReason::None || hadFoul || gameEnded) {
        return false;
    }
    tivra::Log::Info(tivra::Format("[{0}] Foul reason: {1}", ModeName(), FoulReasonName(reason)));
    RemoveLive();
    // From here on the shot earns no streak or quick-shot bonus, since both calculations in
    // SendScore check this flag.
    SetHadFoul(true);
    if (flags.foul) {
        flags.foul(reason);
    }
    DisplayFoulMessage(reason);
    ResetStreakBonus();
    ResetShotTimerBonus();
    return true;
}

void GameMode::RemoveLive() {
    SetLives(lives - 1);
}

// An empty message means there is nothing to show, and DisplayFoulMessage relies on that.
GameNotification GameMode::FoulLine(FoulReason reason, bool showHeart) const {
    GameNotification line;
    line.notificationType = NotificationType::LoseLife;
    line.showHeart = showHeart;
    switch (reason) {
        case FoulReason::Scratch:
        case FoulReason::CueInPocekt:
            line.message = "Cue in pocket!";
            line.points = scoreConfig.SinkCueBallPenalty;
            break;
        case FoulReason::NoBallHit:
            line.message = "No balls hit!";
            line.points = scoreConfig.FoulPenalty;
            break;
        case FoulReason::NorPocketOrRailHit:
            line.message = "No Rail hit after contact!";
            line.points = scoreConfig.FoulPenalty;
            break;
        case FoulReason::WrongBallHit:
            line.message = "Hit wrong ball first!";
            line.points = scoreConfig.FoulPenalty;
            break;
        // A miss leaves the points at 0: it takes a life but no score.
        case FoulReason::RailHitNotPocket:
            line.message = "Miss!";
            break;
        default:
            break;
    }
    return line;
}

void GameMode::DisplayFoulMessage(FoulReason reason) {
    if (reason == FoulReason::None || gameEnded) {
        return;
    }
    const GameNotification line = FoulLine(reason, true);
    if (!line.message.empty()) {
        host.Notify(line);
    }
}

// A pair whose first ball is not the cue ball passes, so a caller that doesn't know the order must
// ask both ways round.
bool GameMode::CheckCorrectHittedBall(int a, int b) const {
    if (a != 0 || CanHitBall(b)) {
        return true;
    }
    tivra::Log::Info(tivra::Format("[{0}] Removed Points!", ModeName()));
    return false;
}

void GameMode::WrongBallFirst(int a, int b) {
    // The ball that is not the cue ball: 5 for both (0, 5) and (5, 0).
    const int culprit = a == 0 ? b : a;
    if (TriggerFoul(FoulReason::WrongBallHit)) {
        SendScore(0, scoreConfig.FoulPenalty, host.BallPosition(culprit), 0, false, false, 0, true);
        host.LifeFlyout(host.BallPosition(culprit), false);
    }
}

// --- scoring

int GameMode::QuickFor() const {
    // A foul voids the bonus. Otherwise the first ball of a shot earns what the timer held, and
    // later balls in the same shot earn the full amount.
    if (hadFoul) {
        return 0;
    }
    return isThisBallPocketedSecondOrMore ? scoreConfig.MaxQuickShotPoints.Get() : GetShotTimerBonus();
}

// Nonzero points mean a pocketed ball; zero means the penalty is booked and passed on with its
// configured sign. With 100 points, a streak bonus of 50, a quick-shot bonus of 30 and no pocket
// bonus, the total is 180.
void GameMode::SendScore(int points, int penalty, Vec3 position, int ballID, bool won, bool pocket, int bonusPoints,
                         bool showHeart) {
    if (gameEnded) {
        return;
    }
    // Must come before isThisBallPocketedSecondOrMore is raised below; otherwise the message would
    // quote the full quick-shot bonus for a first ball that was paid less.
    ShowPocketingMessage(ballID, points, showHeart, bonusPoints);
    int total = 0;
    if (points != 0) {
        tracker.AddPoints(points);
        const int streak = hadFoul ? 0 : CalculateStreakBonusPoints();
        const int quick = QuickFor();
        isThisBallPocketedSecondOrMore.Set(true);
        tracker.AddStreakBonusPoints(streak);
        tracker.AddQuickShotBonus(quick);
        tracker.AddBonusPocketPoints(bonusPoints);
        total = points + bonusPoints + streak + quick;
    } else {
        tracker.AddPenalty(penalty);
        total = penalty;
    }
    score.PlayerScoreEvent.Raise(ScoreSO::ScoreEventScore{total, bonusPoints}, position, won, pocket);
    if (pocket) {
        host.PocketScoreFlyout(total, position);
    } else {
        host.ScoreFlyout(total, position);
    }
}

void GameMode::ShowPocketingMessage(int ballID, int points, bool showHeart, int bonusPocketPoints) {
    // Penalties arrive with 0 points and get no pocketing line; their text comes from the foul
    // message.
    if (points == 0) {
        return;
    }
    const int streak = hadFoul ? 0 : CalculateStreakBonusPoints();
    const int quick = QuickFor();
    GameNotification line;
    line.points = points;
    line.ballID = ballID;
    line.message = "Pocketed: ";
    line.showHeart = showHeart;
    if (streak < 1) {
        line.notificationType = NotificationType::Good;
    } else {
        line.notificationType = NotificationType::GoodDoublePoints;
        line.points2 = streak;
        line.message2 = tivra::Format("{0}{1}:", "Streak x", streakBonus + 1);
    }
    host.Notify(line);
    if (bonusPocketPoints > 0) {
        host.Notify({NotificationType::Good, bonusPocketPoints, 0, ballID, "Bonus pocket!", "", false});
    }
    if (quick >= 1) {
        host.Notify({NotificationType::Good, quick, 0, 0, "Quick Shot Bonus: ", "", showHeart});
    }
}

// --- streak and quick shot

void GameMode::IncrementStreakBonus() {
    streakBonus.Add(1);
    score.StreakBonusCounterValue.Set(streakBonus);
}

void GameMode::ResetStreakBonus() {
    // The run is recorded before it is wiped. The counter returns to -1, so the next ball pocketed
    // again earns no streak bonus.
    score.SetLongestStreakBonus(streakBonus);
    streakBonus.Set(-1);
    score.StreakBonusCounterValue.Set(-1);
}

// Capped at nine steps: with a step of 50, a counter of 3 gives 150, while 9 and 12 both give 450.
// The counter itself is not capped.
int GameMode::CalculateStreakBonusPoints() const {
    const int step = scoreConfig.StreakBonusPoints;
    const int cap = step * MAX_STREAK_BONUS_COUNT;
    return streakBonus * step >= cap ? cap : streakBonus * step;
}

void GameMode::StartShotTimerBonus() {
    shotTimerRemain.Set(shotTimerBonusTime);
    startedShotTimerBonus.Set(true);
}

// Averages the time used, so 7.5 seconds left of 10 counts as 2.5; the break is left out. It must
// run before ResetShotTimerBonus, which zeroes the remainder and would make the shot look as if it
// took the whole window. The bonus value stays untouched for the balls about to fall.
void GameMode::StopShotTimerBonus() {
    startedShotTimerBonus.Set(false);
    if (!isBreakTurn) {
        score.CalculateAvgQuickShotTime(float(std::max(0.0, shotTimerBonusTime - shotTimerRemain)));
    }
}

void GameMode::ResetShotTimerBonus() {
    shotTimerRemain.Set(0);
    // Back to the full amount, ready for the next shot; after a foul QuickFor still answers 0.
    score.ShotTimerBonusValue.Set(scoreConfig.MaxQuickShotPoints);
    startedShotTimerBonus.Set(false);
}

void GameMode::OnRemainGameTimeChange(double t) {
    if (startedShotTimerBonus) {
        // Zero stands for no earlier reading, so the first step takes nothing off the timer.
        if (beforeGameTime == 0) {
            beforeGameTime = t;
        }
        shotTimerRemain.Set(shotTimerRemain - (beforeGameTime - t));
        if (shotTimerRemain <= 0) {
            startedShotTimerBonus.Set(false);
            score.ShotTimerBonusValue.Set(0);
        } else {
            // The window is one second short, which keeps the bonus full for the first second.
            // With 11 seconds and 100 points, 10.5 left is clamped to 100 and 5 left gives 50. A
            // setting of 1 makes the window 0, and the full share then holds until time runs out,
            // avoiding a division by zero.
            const double window = double(scoreConfig.MaxQuickShotTime.Get()) - 1;
            const float share = window > 0 ? std::clamp(float(shotTimerRemain / window), 0.0f, 1.0f) : 1.0f;
            score.ShotTimerBonusValue.Set(int(float(scoreConfig.MaxQuickShotPoints.Get()) * share));
        }
    }
    // Updated even while the timer is idle, so time that passes between shots is not charged to
    // the next one.
    beforeGameTime = t;
}

// --- ends

void GameMode::EndWith(GameEndReason reason, bool hideControls) {
    // The first reason wins; later calls change nothing.
    if (gameEnded) {
        return;
    }
    // A streak still running has not been through ResetStreakBonus, so it is recorded here.
    score.SetLongestStreakBonus(streakBonus);
    // Raised before the host is told, so a call back into the rules already finds the game over.
    gameEnded.Set(true);
    if (hideControls) {
        host.ShowCueControls(false);
    }
    host.EndConditionTriggered(reason);
}

std::string GameMode::EndReasonText(GameEndReason reason, bool& good) {
    good = false;
    switch (reason) {
        case GameEndReason::None:
            return "";
        case GameEndReason::Finished:
            good = true;
            return "Table\nCleared!";
        case GameEndReason::FoulOn8Ball:
            return "Game Over!\nFoul on the 8 Ball!";
        case GameEndReason::Abort:
        case GameEndReason::Lose:
            return "Game Over!";
        case GameEndReason::Timeout:
            return "Out of Time!";
        case GameEndReason::LoseHalfPoints:
            return "Game Over!\nLost half points!";
        case GameEndReason::Sunk8BallEarly:
            return "Game Over!\nSunk 8 Ball Early!";
        case GameEndReason::NoLivesLeft:
            return "Game Over!\nNo Lives Left!";
        case GameEndReason::TooManyFouls:
            return "Game Over!\nToo Many Fouls\nin a Row";
    }
    // Reached only by a value outside the enumeration, as the cases above all return.
    good = true;
    return "Win!";
}

void GameMode::DisplayEndReasonMessage(GameEndReason reason) {
    bool good = false;
    const std::string text = EndReasonText(reason, good);
    if (!text.empty()) {
        host.Message(text, good, true);
    }
}

// --- returning balls

void GameMode::AddBallToBeReturned(int ball) {
    // A ball reported twice is still returned once.
    if (std::find(ballsToReturn.begin(), ballsToReturn.end(), ball) == ballsToReturn.end()) {
        ballsToReturn.push_back(ball);
    }
}

void GameMode::ReturnBallsToTable() {
    // Balls go back in the order they were queued. The host must not cause another ball to be
    // queued during this loop, because growing the vector would invalidate the iteration.
    for (int ball : ballsToReturn) {
        host.ReturnBallToTable(ball);
    }
    ballsToReturn.clear();
}

// The mode keeps references to the configuration, the score and the host, so all three must
// outlive it. Names are matched exactly, and an empty one also takes the warning path to solo
// 8-ball.
std::unique_ptr<GameMode> MakeGameMode(const std::string& name, const PoolGameDataLockerConfig& config, ScoreSO& score,
                                       TableHost& host, uint32_t seed) {
    if (name == kNineBallMode) {
        return std::make_unique<Pool9GameMode>(config, score, host, seed);
    }
    if (name == kChaosMode) {
        return std::make_unique<PoolChaosGameMode>(config, score, host, seed);
    }
    if (name != kEightBallMode) {
        tivra::Log::Warning(tivra::Format(
            "[GameModesLibrarySO] There is no game mode with name '{0}' in this library. Returning default mode: {1}.",
            name, kEightBallMode));
    }
    return std::make_unique<Pool8SolitaireGameMode>(config, score, host, seed);
}

}  // namespace Tivra3PrimePool
