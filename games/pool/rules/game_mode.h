#pragma once
// The rules of the pool modes. They are pure reactions to what the table reports (balls started and stopped,
// contacts, rails, pockets, the clock) and speak to the table and the interface through TableHost. They never
// step the simulation. GameMode holds what the modes share: shot facts, fouls and lives, streak and quick-shot
// bonuses, scoring and its messages, end conditions, ball-in-hand areas and the return of balls.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "framework/core/data_locker_type.h"
#include "games/pool/rules/config.h"
#include "games/pool/rules/score.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimePool {

using TivProto::DataLockerBool;
using tivra::Vec3;

enum class GameEndReason {
    None = 0,
    Finished = 1,
    FoulOn8Ball = 2,
    Abort = 3,
    Timeout = 4,
    Lose = 5,
    LoseHalfPoints = 6,
    Sunk8BallEarly = 7,
    NoLivesLeft = 8,
    TooManyFouls = 9,
};

enum class FoulReason {
    None = 0,
    Scratch = 1,
    CueInPocekt = 2,
    NoBallHit = 3,
    NorPocketOrRailHit = 4,
    WrongBallHit = 5,
    RailHitNotPocket = 6,
    FoulOn8Ball = 7,
    CueSunkOn8Ball = 8,
};
const char* FoulReasonName(FoulReason reason);

enum class TurnTypes { BreakTurn = 0, AfterBreakTurn = 1, NormalTurn = 2 };
enum class NotificationType { Good = 0, Foul = 1, Penalty = 2, LoseLife = 3, Neutral = 4, GoodDoublePoints = 5 };
enum class MoveAreaType { General = 0, Initial = 1 };
enum class PlayerBallType { None = 0, Solid = 1, Stripes = 2 };

struct GameNotification {
    NotificationType notificationType = NotificationType::Good;
    int points = 0;
    int points2 = 0;
    int ballID = 0;
    std::string message;
    std::string message2;
    bool showHeart = false;
};

// What the rules see of the table and ask of the table and the interface.
class TableHost {
public:
    virtual ~TableHost() = default;
    // Object balls on the table (the cue ball left out), ascending.
    virtual std::vector<int> ObjectBallsOnTable() const = 0;
    virtual Vec3 BallPosition(int id) const = 0;  // id 0 is the cue ball
    virtual Vec3 PocketPosition(int pocket) const = 0;
    virtual int PocketCount() const = 0;
    virtual bool IsTopView() const = 0;

    virtual void StartAutomaticBreak() = 0;  // calls GameMode::OnFinishBreak when it is over
    virtual void EnableBallInHand(MoveAreaType area) = 0;
    virtual void ShowCue(bool visible) = 0;
    virtual void ChangeToTopView() = 0;
    virtual void ReturnBallToTable(int id) = 0;  // on the spot, or beside a ball lying there
    // The cue ball goes from the table's view until it is put in hand.
    virtual void HideCueBall() {}
    virtual void MoveCueBallClearOfBalls() = 0;  // a cue ball lying against a ball is moved aside
    virtual void SetPauseGameClock(bool held) = 0;
    virtual void ShowCueControls(bool visible) = 0;
    // The top view's cue controls `delay` seconds of real time from now, and then `then`; nothing once the game has
    // gone.
    virtual void Show2DCueControlsDelayed(float delay, std::function<void()> then) {
        ShowCueControls(true);
        then();
    }
    // `then` once the camera has settled: when its flight ends, or half a second on when it is not flying.
    virtual void WaitToFinishCameraBlend(std::function<void()> then) { then(); }
    // The HUD's pause button takes taps again; the intro turns it off until the first turn.
    virtual void EnableSettingsButton() {}

    virtual void Notify(const GameNotification& line) = 0;
    // A line kept until the balls come to rest.
    virtual void AddMessage(const GameNotification& line) { Notify(line); }
    virtual void Message(const std::string& text, bool good, bool keep) = 0;
    virtual void ScoreFlyout(int total, Vec3 at) = 0;
    // A lost life's icon rises where it went: at a ball, or at the pocket that took the cue ball.
    virtual void LifeFlyout(Vec3 at, bool pocketFlyout) = 0;
    // Points made at a pocket, which start a little higher than others.
    virtual void PocketScoreFlyout(int total, Vec3 at) { ScoreFlyout(total, at); }
    virtual void MarkTargetBalls(const std::vector<int>& ids) = 0;
    virtual void PlayerGroupDecided(PlayerBallType group) = 0;
    virtual void EightBallIsTarget() = 0;
    virtual void PocketsMoved(int bonusPocket, int penaltyPocket) = 0;
    virtual void BallPocketedLight(int ball, int pocket, bool legal) = 0;
    virtual void EndConditionTriggered(GameEndReason reason) = 0;
};

// Where the rules publish their flags and fouls for the rest of the game to watch: the break turn, the decided
// outcome, the foul, the scratch, the cleared spot of the cue ball and the lives left. One left empty is kept to the
// rules.
struct RulesFlags {
    std::function<void(bool)> breakTurn;
    std::function<void(bool)> aboutToEnd;
    std::function<void(bool)> hadFoul;
    std::function<void(bool)> cueScratched;
    std::function<void()> cueSpotCleared;
    std::function<void(FoulReason)> foul;
    std::function<void(int)> lives;
};

class GameMode {
public:
    static constexpr int MAX_STREAK_BONUS_COUNT = 9;

    GameMode(const PoolGameDataLockerConfig& config, ScoreSO& score, TableHost& host, uint32_t seed);
    virtual ~GameMode() = default;

    virtual const char* ModeName() const = 0;
    // Unset, the rules keep their flags and fouls to themselves.
    void PublishFlags(RulesFlags to) { flags = std::move(to); }
    virtual bool IsChaos() const { return false; }
    virtual SummaryPanelKind SummaryPanel() const { return SummaryPanelKind::EightBallSolitaire; }

    virtual void StartGame() {}
    virtual bool FinishGame() { return false; }
    virtual void OnFinishBreak() {}
    virtual void LeftBallInHandMode() {}

    // Table events.
    virtual void BallsStartedMoving();
    virtual void BallsStoppedMoving();
    virtual void BallsCollision(int a, int b);
    virtual void BallRailCollision(int ball);
    virtual void BallPocketRailCollision(int ball);
    virtual void BallInPocket(int ball, int pocket);
    virtual void CueBallReturnedToTable() {}
    void OnBallOutOfTable(int ball);
    void GameTimeout();
    void WantToAbort();
    void OnRemainGameTimeChange(double t);

    // Questions of aiming, ball in hand and the interface.
    virtual bool CanHitBall(int ball) const { return true; }
    virtual bool CanHitBallNextTurn(int ball) const { return CanHitBall(ball); }
    virtual bool WasBallCorrectlySunk(int ball) const { return CanHitBall(ball); }
    MoveAreaType GetMoveArea() const { return wereBallsSmashed ? MoveAreaType::General : MoveAreaType::Initial; }
    bool CanMoveOverArea(MoveAreaType area) const { return area == GetMoveArea(); }
    virtual int GetCompletionBonus() const { return scoreConfig.CompletionBonus; }
    virtual float GetLoseScalar() const { return 1.0f; }
    virtual int GetLiveRemainBonus() { return 0; }
    float GetQuickShotBonusMaxPoints() const { return float(scoreConfig.MaxQuickShotPoints.Get()); }
    void DisplayEndReasonMessage(GameEndReason reason);
    static std::string EndReasonText(GameEndReason reason, bool& good);

    int Lives() const { return lives; }
    bool GameEnded() const { return gameEnded; }
    bool GameIsAboutToEnd() const { return gameIsAboutToEnd; }
    bool IsBreakTurn() const { return isBreakTurn; }
    bool WereBallsSmashed() const { return wereBallsSmashed; }
    bool HadFoul() const { return hadFoul; }
    int StreakCounter() const { return streakBonus; }
    const ScoreConfig& Scores() const { return scoreConfig; }
    // For the ball-in-hand and the return rules of the physics.
    bool CueScratched() const { return cueScratched; }

protected:
    virtual bool TriggerFoul(FoulReason reason);
    virtual void RemoveLive();
    virtual void DisplayFoulMessage(FoulReason reason);
    virtual void ShowPocketingMessage(int ballID, int points, bool showHeart, int bonusPocketPoints);
    virtual void OnAmountOfLivesChanged(int remaining) {}
    virtual void ReturnBallsToTable();

    void SendScore(int points, int penalty, Vec3 position, int ballID, bool won, bool pocket, int bonusPoints,
                   bool showHeart);
    // Whether the cue ball (a) may strike b first; logs the lost points when it may not.
    bool CheckCorrectHittedBall(int a, int b) const;
    // The first contact struck the wrong ball: a foul, the penalty and a lost-life flyout at the culprit.
    void WrongBallFirst(int a, int b);
    // The line a foul shows: its message and the points of its penalty (none for a reason without a message).
    GameNotification FoulLine(FoulReason reason, bool showHeart) const;
    void AddBallToBeReturned(int ball);
    void EndWith(GameEndReason reason, bool hideControls = true);
    void SetLives(int value);
    void SetBreakTurn(bool value);
    void SetAboutToEnd(bool value);
    void SetHadFoul(bool value);
    void SetCueScratched(bool value);
    void ClearCueSpotted();

    void StartShotTimerBonus();
    void StopShotTimerBonus();
    void ResetShotTimerBonus();
    void ResetStreakBonus();
    void IncrementStreakBonus();
    int CalculateStreakBonusPoints() const;
    int GetShotTimerBonus() const { return score.ShotTimerBonusValue; }
    int QuickFor() const;

    const PoolGameDataLockerConfig& config;
    ScoreSO& score;
    ScoreTracker tracker;
    TableHost& host;
    ScoreConfig scoreConfig;
    Tivra3PrimeAPI::Tivra3PrimeRandom random;

    DataLockerBool wereBallsSmashed{false};
    DataLockerBool hitRail{false};
    DataLockerBool hitOtherBall{false};
    DataLockerBool pocketedBall{false};
    DataLockerBool cueBallInPocket{false};
    DataLockerBool hitPocketRail{false};
    DataLockerBool startedShotTimerBonus{false};
    DataLockerBool foulMessageAlreadySent{false};
    DataLockerBool isThisBallPocketedSecondOrMore{false};
    DataLockerBool hadFoul{false};
    DataLockerBool cueScratched{false};
    DataLockerBool isBreakTurn{false};
    DataLockerBool gameEnded{false};
    DataLockerBool gameIsAboutToEnd{false};
    DataLockerDouble shotTimerBonusTime{0.0};
    DataLockerDouble shotTimerRemain{0.0};
    DataLockerInt streakBonus{0};
    DataLockerInt lives{0};
    RulesFlags flags;
    double beforeGameTime = 0;
    std::vector<int> ballsToReturn;
    TurnTypes turnType = TurnTypes::BreakTurn;
};

// Solo 8-ball: the group is decided by the first ball pocketed after an automatic break.
class Pool8SolitaireGameMode : public GameMode {
public:
    using GameMode::GameMode;
    const char* ModeName() const override { return "Pool8SolitaireGameModeSO"; }
    void StartGame() override;
    bool FinishGame() override;
    void OnFinishBreak() override;
    void LeftBallInHandMode() override;
    void BallsStartedMoving() override;
    void BallsStoppedMoving() override;
    void BallsCollision(int a, int b) override;
    void BallInPocket(int ball, int pocket) override;
    void CueBallReturnedToTable() override;
    bool CanHitBall(int ball) const override;
    float GetLoseScalar() const override { return 0.5f; }
    int GetLiveRemainBonus() override;
    PlayerBallType Group() const { return playerBallType; }
    bool EightBallListed() const { return playerBallListHaveEightBall; }

protected:
    bool TriggerFoul(FoulReason reason) override;
    void RemoveLive() override;
    void DisplayFoulMessage(FoulReason reason) override;
    void ShowPocketingMessage(int ballID, int points, bool showHeart, int bonusPocketPoints) override;
    void ReturnBallsToTable() override;

private:
    void StartTurn();
    void ShowEightBallOnBallList();
    void EnableUnderBallCircle();

    PlayerBallType playerBallType = PlayerBallType::None;
    DataLockerBool canTriggerWin{false}, canTriggerLoss{false}, canTriggerLoseHalfPoints{false},
        canTriggerSunk8BallTooEarly{false}, firstBallInPocket{false}, playerBallListHaveEightBall{false},
        pocketedCorrectBall{false}, canTriggerNoLivesLeft{false}, canTriggerFoulOn8Ball{false};
};

// Solo 9-ball: the player breaks from ball in hand; every shot must first meet the lowest ball.
class Pool9GameMode : public GameMode {
public:
    using GameMode::GameMode;
    const char* ModeName() const override { return "Pool9GameModeSO"; }
    SummaryPanelKind SummaryPanel() const override { return SummaryPanelKind::NineBall; }
    void StartGame() override;
    bool FinishGame() override;
    void LeftBallInHandMode() override;
    void BallsStartedMoving() override;
    void BallsStoppedMoving() override;
    void BallsCollision(int a, int b) override;
    void BallInPocket(int ball, int pocket) override;
    void CueBallReturnedToTable() override;
    bool CanHitBall(int ball) const override;
    bool WasBallCorrectlySunk(int ball) const override { return didHitCorrectBall; }
    int GetLiveRemainBonus() override;

    // Real seconds the table stands before the break's first ball in hand is offered.
    float timeDelayToShowUIFirstTime = 1.0f;

protected:
    void OnAmountOfLivesChanged(int remaining) override;

private:
    void StartTurn();
    void EnableUnderBallCircle();
    DataLockerBool canTriggerWin{false}, canTriggerLoss{false}, didHitCorrectBall{false};
};

// Chaos: any ball in any order; a bonus and a penalty pocket move every turn; fouls cost points only.
class PoolChaosGameMode : public GameMode {
public:
    using GameMode::GameMode;
    const char* ModeName() const override { return "PoolChaosGameModeSO"; }
    bool IsChaos() const override { return true; }
    SummaryPanelKind SummaryPanel() const override { return SummaryPanelKind::Chaos; }
    void StartGame() override;
    bool FinishGame() override;
    void OnFinishBreak() override;
    void BallsStartedMoving() override;
    void BallsStoppedMoving() override;
    void BallInPocket(int ball, int pocket) override;
    int BonusPocket() const { return bonusPocketID; }
    int PenaltyPocket() const { return penaltyPocketID; }
    // The bonus and penalty pockets while they are marked on the table (from their draw until the balls stop), else
    // -1: an unmarked pocket pays as any other.
    int MarkedBonusPocket() const { return pocketsMarked ? int(bonusPocketID) : -1; }
    int MarkedPenaltyPocket() const { return pocketsMarked ? int(penaltyPocketID) : -1; }
    // Draws until the value differs from `old`; a bounded number of draws, then the next value up.
    int GetRandomNumberFromRange(int max, int old);
    void RandomisePockets();

protected:
    void DisplayFoulMessage(FoulReason reason) override;

private:
    void StartTurn();
    DataLockerBool canTriggerWin{false}, pocketsMarked{false};
    DataLockerInt bonusPocketID{-1}, penaltyPocketID{-1};
    // Counts turn starts and shots: a draw asked for at a turn's start is due only while it stands.
    DataLockerInt pocketDrawTurn{0};
};

// The mode "GM" names; an unknown name logs a warning and plays the default, solo 8-ball.
std::unique_ptr<GameMode> MakeGameMode(const std::string& name, const PoolGameDataLockerConfig& config, ScoreSO& score,
                                       TableHost& host, uint32_t seed);

}  // namespace Tivra3PrimePool
