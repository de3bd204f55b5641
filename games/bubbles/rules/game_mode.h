#pragma once
// The game modes: the rule set of one game. The match makes one mode object as each round starts, from the
// record's "GM", and hands it the frame, the shot and the landing; the mode decides what a landing scores, when
// rows drop and how the round ends. `StandardMode` is the quota game the other seven build on: beginner and time
// play it with their own tuning, blitz drops rows on a shrinking timer, sudden death after every shot, and the
// puzzle family plays one hopper load on a fixed board, scored by the share cleared.

#include <memory>
#include <optional>

#include "games/bubbles/rules/board.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBubblePopper {

class Match;

class GameMode {
public:
    // Beginner, sudden death, puzzle, blitz, time, daily and turbo daily have their own kinds; any other value
    // plays the standard mode. Made in the match's round start, which then runs `InitMode`.
    static std::unique_ptr<GameMode> Create(EGameMode mode, Match& match);
    virtual ~GameMode() = default;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // The mode's stream (hopper loads and quotas): a new one from the shared stream's seed, made with the mode.
    Tivra3PrimeRandom random;
    // The popup-or-tutorial check has run (once a mode object, so once a round), and whether the mode's popup
    // stood in for the tutorial.
    bool seenPopup = false;
    bool showPopupInsteadOfTutorial = false;

    // The mode's own values, then the clock starts and the round number goes up.
    virtual void InitMode();
    // The intro is over: the drop line, the first hopper load and its quota.
    virtual void IntroFinished() = 0;
    // Each frame of play.
    virtual void Update() {}
    // A bubble has left the launcher along `direction`.
    virtual void OnBubbleShot(BubbleId bubble, glm::vec2 direction);
    // The shot that ends the game whatever it does: a cleared board, or one fired before the timeout.
    virtual bool IsLastShot(const ShotResolution& resolution) const;
    // A shot has come to rest where `moveEndResult` says: it attaches, and what it popped scores; then the game
    // ends (an overflow among the ways) or the hopper moves on.
    virtual void OnBubbleReachedGrid(BubbleId bubble, const MoveEndResult& moveEndResult) = 0;
    virtual void OnColorCleared(int colorId, bool replacedOnHopper) = 0;
    // The mode's part of the end: its end-of-game points, before the clock stops.
    virtual void EndGame() {}
    // The key statistics and sub-scores submitted with the score.
    virtual void PopulateExpandedResults();

protected:
    explicit GameMode(Match& match);
    Match& match;  // the match makes the mode and drops it before it goes
};

// The quota game: hopper rounds, each with a drawn load and a quota of popping shots; a failed quota pushes rows.
class StandardMode : public GameMode {
public:
    explicit StandardMode(Match& match) : GameMode(match) {}

    void InitMode() override;
    void IntroFinished() override;
    void OnBubbleReachedGrid(BubbleId bubble, const MoveEndResult& moveEndResult) override;
    void OnColorCleared(int colorId, bool replacedOnHopper) override;
    void EndGame() override;
    virtual void HandleHopperAfterBubbleReachedGrid(bool quotaCompletedThisShot);
    // The load of the next hopper round; draws its quota.
    int PrepareRound();
    void HandleColorClearPoints();

protected:
    // Attaches the shot and hands what it did to the hit reactions; none when it overflowed, which ends the game.
    std::optional<ShotResolution> ResolveLanding(BubbleId bubble, const MoveEndResult& moveEndResult);
    // The powerups a matching shot collected; returns how many overflow into points.
    int CollectShotPowerups(const ShotResolution& resolution, bool last);
    void CountQuota(const ShotResolution& resolution, bool& metThisShot);
    // After a shot has landed: its bubbles freed, then the game ends or the hopper moves on.
    void EndShot(const ShotResolution& resolution, bool metThisShot);
    void FinishGame();
    void QuotaNow();
    void ReloadQuotaNow(int hopperSlots, int drop);
    void ReloadPrevQuota(int hopperSlots, int drop, float delay);
    void ReloadQuotaFail(int hopperSlots, int drop, int rowsToDrop);
    void SequenceComplete(int rows);
};

class BeginnerMode : public StandardMode {
public:
    using StandardMode::StandardMode;
};

class TimeMode : public StandardMode {
public:
    using StandardMode::StandardMode;
};

// Rows drop on a timer that starts at "SBST" seconds and shortens by "SBSCA" every "SBSCT" seconds, to "SBSTC".
class BlitzMode : public StandardMode {
public:
    explicit BlitzMode(Match& match);

    void Update() override;
    void HandleHopperAfterBubbleReachedGrid(bool quotaCompletedThisShot) override;
    // The seconds to the next forced drop and the share of the interval gone.
    float SecondsToDrop() const;
    float Fraction() const;

private:
    void ForceLineDrop();

    double timeBetweenDrops = 0;
    double nextDropTime = 0;
    double lastDropTime = 0;
    double nextChangeTime = 0;
    bool timeCapReached = false;
};

// Rows drop after every shot.
class SuddenDeathMode : public StandardMode {
public:
    explicit SuddenDeathMode(Match& match);

    void HandleHopperAfterBubbleReachedGrid(bool quotaCompletedThisShot) override;

private:
    void DropLineAfterShoot(int drop, int rows);
    void AllowInputAfterDrop(int drop, float delay);
};

// One hopper load on a fixed board: the share cleared scores, a cleared board earns its leftovers and a time bonus.
class PuzzleMode : public StandardMode {
public:
    explicit PuzzleMode(Match& match);

    void IntroFinished() override;
    void OnColorCleared(int colorId, bool replacedOnHopper) override;
    bool IsLastShot(const ShotResolution& resolution) const override;
    void OnBubbleReachedGrid(BubbleId bubble, const MoveEndResult& moveEndResult) override;
    void HandleHopperAfterBubbleReachedGrid(bool quotaCompletedThisShot) override;
    void EndGame() override;
    void PopulateExpandedResults() override;

protected:
    void AddTimeBonus();

    int startingHopperBubbles = 0;
    int startingGridBubbles = 0;
};

// The puzzle rules; a cleared board scores its share alone: no leftovers, no time bonus, no results of its own.
class DailyMode : public PuzzleMode {
public:
    using PuzzleMode::PuzzleMode;

    void EndGame() override {}
    void PopulateExpandedResults() override {}
};

// The puzzle rules with a time bonus on every end but a timeout, and no results of its own.
class TurboDailyMode : public PuzzleMode {
public:
    using PuzzleMode::PuzzleMode;

    void EndGame() override;
    void PopulateExpandedResults() override {}
};

}  // namespace Tivra3PrimeBubblePopper
