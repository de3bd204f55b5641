#pragma once
// One game of the bubble shooter as rules: the board, the hopper, the inventory and the score, played by the
// mode the record names. The mode runs in hopper rounds: each round loads the hopper and draws a quota of
// popping shots; a met quota reloads freely, a failed one first pushes rows in at the top. Every timed step of
// the rules waits on the match's own game-time queue, which the world advances with the game clock, so a test
// plays a whole game with no scene at all.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/bubbles/rules/board.h"
#include "games/bubbles/rules/bubble_mover.h"
#include "games/bubbles/rules/game_mode.h"
#include "games/bubbles/rules/hopper.h"
#include "games/bubbles/rules/powerups.h"
#include "games/bubbles/rules/score.h"

namespace Tivra3PrimeBubblePopper {

// The game clock as the rules see it.
class MatchClock {
public:
    virtual ~MatchClock() = default;
    virtual void StartGameTimer() = 0;
    virtual void StopGameTimer() = 0;
    virtual double RemainingGameTime() const = 0;
    virtual void SetRemainingGameTime(double seconds) = 0;
    virtual double Overtime() const = 0;
    virtual void SkipPreGameTimer() = 0;
    // Seconds taken from the game time (negative: given).
    virtual void TimePenalty(double seconds) = 0;
};

// What the presentation hears. Every hook is optional.
struct MatchEvents {
    std::function<void(BubbleId)> bubbleChanged;
    std::function<void(BubbleId)> bubbleFreed;
    std::function<void(glm::vec2)> wallBounce;
    std::function<void(BubbleId, glm::vec2)> shot;
    // A shot reached the board, before it attaches: the board's answer to the hit is worked out on the board as
    // it was.
    std::function<void(BubbleId, const MoveEndResult&)> reaching;
    // Before the popped and dropped bubbles go back to the pool.
    std::function<void(BubbleId, const ShotResolution&, const MoveEndResult&)> landed;
    std::function<void(const std::vector<Flyout>&)> flyouts;
    std::function<void(int)> points;
    std::function<void(int)> scoreChanged;
    std::function<void(int rows, float seconds)> rowsPushed;
    std::function<void()> hopperReloaded;
    std::function<void()> hopperRotated;
    std::function<void(const char*)> quota;  // "success", "failed", "reload", "drop"
    std::function<void(int rows, bool instantly)> dropLine;
    std::function<void(const std::vector<int>& colors, int points)> colorsCleared;
    std::function<void(int slot, int definitionId, glm::vec2 from)> powerupStored;
    std::function<void(int definitionId, int level)> powerupActivated;
    // A projectile powerup took a hopper bubble over: its old colour is thrown away from the rack.
    std::function<void(int hopperSlot, int oldColor)> bubbleReplaced;
    // A powerup put on a bubble that already carries its kind: the announcement of the level it reached.
    std::function<void(const std::string&)> message;
    // The collected powerups of a shot that found no slot, the points they brought and the text their announcements
    // begin with: one announcement each, each bringing its share of the points to the score display as it goes.
    std::function<void(int overflowCount, int points, const std::string& messagePrefix)> overflowMessages;
    // A collected powerup that acts at once rather than going to a slot (the clock): its name, announced as it acts.
    std::function<void(const std::string&)> appliedAtOnce;
    std::function<void(const char*)> sound;
    std::function<void(EPowerup, float strength)> shake;
    // A powerup's effect placed at a world point at a scale, and a lightning's bolt through world points.
    std::function<void(const ParticleEffectTemplate&, glm::vec2 at, float scale)> placeEffect;
    std::function<void(const LineEffectTemplate&, const std::vector<glm::vec2>& points)> placeLine;
    std::function<void(GameEndReason)> ended;
};

class Match {
public:
    Match(BubblePopperDataLocker& settings, const GameModeTuningSO& tuning, Frame frame, uint32_t seed,
          MatchClock& clock);

    MatchEvents events;

    // ---- The flow of a round ----
    // Builds the round's starting board (the set-up before every round).
    void SetUpRound();
    // The mode starts: the clock, the round number. Then the intro; IntroFinished loads the hopper.
    void BeginRound();
    void IntroFinished();
    // The popup or tutorial is done: play starts (the inventory's start stock).
    void StartPlay();
    // The inventory's start stock: the whole share "IPSC" (at most all) of the slots, filled in order, each with a
    // storable powerup drawn by weight.
    void PreSpawnPowerups();
    bool IntroDone() const { return introDone; }
    bool Playing() const { return playing; }

    // Game time passes (scaled: nothing while paused). Runs the queued steps, the flight and the blitz timer.
    void Tick(float dt);

    // ---- Input ----
    // Still true in the overtime after a timeout, for the aim the player holds; false once the game has ended.
    bool IsInputAllowed() const { return inputAllowed; }
    bool IsBubbleMoving() const { return mover.IsMoving(); }
    std::optional<BubbleId> CurrentBubble(bool autoCycle) { return hopper.GetCurrentBubble(autoCycle); }
    // Fires the hopper's current bubble from the muzzle; false when nothing was fired.
    bool Fire(glm::vec2 muzzle, glm::vec2 direction);
    // A tap on the rack turns it to the slot.
    void TapHopperSlot(int slot);
    // Uses the inventory slot's powerup on the hopper slot's bubble; false when it cannot go there.
    bool UsePowerup(int inventorySlot, int hopperSlot);
    bool CanAttach(int inventorySlot, int hopperSlot);
    void Abort();
    // The clock ran out. A shot in flight ends the game when it lands; an aim the player still holds gets its
    // overtime, and EndOvertime ends the game once that aim is let go without a shot.
    void Timeout(bool playerAiming = false);
    void EndOvertime();
    // While the player holds an aim at the timeout, the shot flies once the overtime passes "OT".
    bool OvertimeExpired() const;

    // ---- What the presentation reads ----
    GameGrid& GetBoard() { return board; }
    const GameGrid& GetBoard() const { return board; }
    Hopper& GetHopper() { return hopper; }
    const Hopper& GetHopper() const { return hopper; }
    ScoreTracker& GetScore() { return score; }
    // The component of a powerup kind.
    Powerup& PowerupFor(EPowerup kind) { return powerups.For(kind); }
    const GridConfigSO& Config() const { return config; }
    BubblePopperDataLocker& Settings() { return settings; }
    EGameMode Mode() const { return mode; }
    int Round() const { return round; }
    int HopperRound() const { return hopperRound; }
    int RoundQuota() const { return roundQuota; }
    int RoundQuotaCounter() const { return quotaCounter; }
    bool QuotaCompleted() const { return isQuotaCompleted; }
    GameEndReason EndReason() const { return endReason; }
    std::optional<BubbleId> FlyingBubble() const { return mover.bubble; }
    const std::vector<std::optional<int>>& Inventory() const { return inventory; }
    // The powerups used this round by display name, in the order first used, with their counts.
    const std::vector<std::pair<std::string, int>>& UsedPowerups() const { return usedPowerups; }
    int CalculateDrop() const;
    // Blitz: the seconds to the next forced drop and the share of the interval gone.
    float BlitzSecondsToDrop() const;
    float BlitzFraction() const;
    bool UnlimitedQuota() const { return unlimitedQuota; }
    // Whether the mode announces itself with a popup before its first shot.
    bool HasModePopup() const {
        const ModePopup* popup = nullptr;
        return tuning.TryGetModePopup(mode, popup);
    }
    // The round's mode object, once a round has started.
    const GameMode* CurrentGameMode() const { return gameMode.get(); }
    GameMode* CurrentGameMode() { return gameMode.get(); }

    static constexpr float kLongestFlight = BubbleMover::kLongestFlight;

private:
    // The modes play the round on the match's state.
    friend class GameMode;
    friend class StandardMode;
    friend class BlitzMode;
    friend class SuddenDeathMode;
    friend class PuzzleMode;
    friend class TurboDailyMode;

    void After(float seconds, std::function<void()> step);
    void OnBubbleReachedGrid(BubbleId id, const MoveEndResult& result);
    // The collected powerups go to free inventory slots (the clock acts at once); returns how many found none.
    int HandleCollectedPowerups(const std::vector<std::pair<glm::vec2, int>>& powerups);
    void OverflowGame();
    void EndGame();
    void Sound(const char* key) {
        if (events.sound) {
            events.sound(key);
        }
    }
    void FreeBubbles(const std::vector<BubbleId>& ids);

    BubblePopperDataLocker& settings;
    const GameModeTuningSO& tuning;
    EGameMode mode;
    GridConfigSO config;
    MatchClock& clock;
    Tivra3PrimeRandom shared;
    // The round's mode, made as the round starts.
    std::unique_ptr<GameMode> gameMode;
    GameGrid board;
    Hopper hopper;
    PowerupSet powerups;
    ScoreTracker score;

    struct Step {
        double at;
        int order;
        std::function<void()> run;
    };
    std::vector<Step> queue;
    double now = 0;
    int stepOrder = 0;
    int generation = 0;  // bumped when a round ends, so the steps it queued never run

    int round = 0;
    int hopperRound = 0;
    int roundQuota = 0;
    int quotaCounter = 0;
    bool isQuotaCompleted = false;
    bool inputAllowed = false;
    bool introDone = false;
    bool playing = false;
    bool unlimitedQuota = false;
    int baseDrop = 1;
    GameEndReason endReason = GameEndReason::None;
    std::vector<int> colorsClearedPerShot;
    std::vector<std::optional<int>> inventory;
    std::vector<std::pair<std::string, int>> usedPowerups;

    BubbleMover mover;
};

}  // namespace Tivra3PrimeBubblePopper
