/*
 * The player's state holds a reference to the game's state, so score, clocks and shot counts exist
 * once and both objects see the same numbers. Play moves through the racks by index: SetRackIndex
 * picks the descriptor, SetShotIndex picks the shot within it, and the queries combine the two. A
 * powerup passes through the slot from assigned to enabled to active and back to empty, with one
 * event raised at each step. The fields are public, so a direct write to one skips the event that
 * its setter would raise.
 */
#pragma once
// The numbers of one game. BBGameState keeps the protected counters (score and its parts, the clock, the pause
// budget, shots, the rack and shot in play) with the racks; BBPlayerState keeps the tallies by kind of shot, the
// shown score, the queue of released shots, the one powerup slot, the bank-bonus flag and the needle's ratio, and
// sets the protected counters through properties that announce each change.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/data_locker_type.h"
#include "games/basketball/play/bb_powerups.h"
#include "games/basketball/play/bb_records.h"

namespace Tivra3PrimeBasketball {

using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;

class BBGameState {
public:
    DataLockerInt Score{0};
    DataLockerInt TwoPointerScore{0};
    DataLockerInt ThreePointerScore{0};
    DataLockerInt BonusScore{0};
    DataLockerDouble TimeRemaining{0.0};
    DataLockerDouble PauseTimeRemaining{0.0};
    DataLockerInt ShotsTaken{0};
    DataLockerInt ShotsMade{0};
    DataLockerInt ShotsMissed{0};
    // Change this through SetRackIndex, which also refreshes CurrentRackDescr; setting the counter
    // alone would leave the two disagreeing.
    DataLockerInt CurrentRackIndex{0};
    // Counts within the current rack, starting at 0, and may stand one past the last shot once the
    // rack is used up.
    DataLockerInt CurrentShotIndex{0};
    DataLockerInt CurrentStartPointIndex{0};
    DataLockerInt CurrentShotStreak{0};
    int NormalRackCount = 0;
    int PowerballRackCount = 0;
    bool IntroCompleted = false;
    std::vector<std::shared_ptr<RackDescr>> Racks;
    tivra::Event<const std::vector<std::shared_ptr<RackDescr>>&> RackDescrsChanged;
    int normalRackIndex = 0;
    tivra::Event<int> RackIndexChanged;
    // Looked up from Racks only when SetRackIndex runs. After Racks is refilled it still points to
    // the old descriptor, kept alive by the shared pointer, until the index is set again.
    std::shared_ptr<RackDescr> CurrentRackDescr;
    tivra::Event<int> ShotIndexChanged;
    tivra::Event<int> ShotsRemainingChanged;

    int RackIndex() const { return CurrentRackIndex.Get(); }
    void SetRackIndex(int value);
    int ShotIndex() const { return CurrentShotIndex.Get(); }
    void SetShotIndex(int value);
    // Tests the upper end only: with no racks, index 0 gives false, while a negative index gives
    // true.
    bool HasCurrentRack() const { return RackIndex() < int(Racks.size()); }
    // With five racks this is true at index 4.
    bool IsLastRack() const { return int(Racks.size()) == RackIndex() + 1; }
    bool HasCurrentShot() const;
    std::shared_ptr<ShotDescr> CurrentShotDescr() const;
    int ShotsRemainingInSet() const;
    // Does not stop at the end of the rack: from the last of five shots it moves to index 5, where
    // HasCurrentShot is false and no shots remain.
    void AdvanceShotIndex() { SetShotIndex(ShotIndex() + 1); }
    // Racks is a plain vector that cannot announce its own changes, so code that edits it calls
    // this afterwards.
    void EmitRackDescrsChanged() { RackDescrsChanged.Raise(Racks); }
};

class BBPlayerState {
public:
    // Holds one powerup at a time. Assigning another replaces the type and tuning and starts the
    // timer again from zero.
    class PowerupSlot {
    public:
        // The usual order is the numeric one, but SetState accepts any value and does not check
        // the step taken.
        enum class EState { Unassigned = 0, Assigned = 1, Enabled = 2, Active = 3 };
        tivra::Event<> StateChanged;
        // A copy taken from the library at Assign, so later changes to the library do not reach a
        // powerup already in the slot. Clear leaves it in place; go by the type or state to tell
        // whether the slot is filled.
        BBPowerupLibrary::PowerupTuning Tuning;
        // Unscaled seconds the powerup has been active.
        float TimeAccum = 0;
        bool IsDeactivationPending = false;

        EState State() const { return state; }
        void SetState(EState value) {
            state = value;
            StateChanged.Raise();
        }
        EPowerupType Type() const { return type; }
        void Assign(EPowerupType kind, const BBPowerupLibrary& library);
        void Enable() { SetState(EState::Enabled); }
        void Activate() { SetState(EState::Active); }
        void Clear();

    private:
        EState state = EState::Unassigned;
        EPowerupType type = EPowerupType::NONE;
    };

    // Keeps a reference to `game`, which must outlive this object.
    explicit BBPlayerState(BBGameState& game) : game(game) {}

    bool queuePowerupActivation = false;
    tivra::Event<int> ScoreChanged;
    tivra::Event<int> ScoreDisplayedChanged;
    int BaseShotPoints = 0, BackboardBonusPoints = 0, BackboardBonusCount = 0, BackboardBonusPossible = 0;
    int SwishCount = 0, CurrentSwishCount = 0;
    int MoneyballMadeCount = 0, MoneyballAttempts = 0, MoneyballPoints = 0;
    int PowerballMadeCount = 0, PowerballAttempts = 0, PowerballPoints = 0;
    int TotalShotPoints = 0, ShotStreakLongest = 0;
    std::vector<int> ShotStreaks;
    int ShotStreakPoints = 0, MissedStreak = 0, PerfectRackBonusPoints = 0, PerfectRacks = 0, TimeBonusPoints = 0;
    int TwoPointersMade = 0, TwoPointersMissed = 0, TwoPointersTaken = 0;
    int ThreePointersMade = 0, ThreePointersMissed = 0, ThreePointersTaken = 0;
    int PowerUpBonusPointsCollected = 0, NumberOfTimesPowerupExtended = 0, SuddenDeathPerfectGamePoints = 0;
    bool QuitEarly = false;
    tivra::Event<int> ShotsTakenChanged, ShotsMadeChanged, ShotsMissedChanged;
    tivra::Event<float> TimeRemainingChanged, PauseTimeRemainingChanged;
    std::deque<BBShotParams> ShotQueue;
    // The queue cannot raise this by itself; the code that pushes a shot has to do it.
    tivra::Event<const BBShotParams&> ShotEnqueued;
    PowerupSlot powerupSlot;
    float currentPowerupDuration = 0;
    tivra::Event<bool, int> IsBackboardBonusActiveChanged;
    tivra::Event<float> PowerBarRatioChanged;
    int FastPickupCount = 0;
    // Told the score each time it changes (the input log stamps later inputs with it).
    std::function<void(int)> reportScore;
    // The current spot's bank-bonus value, which the bonus flag's event carries.
    std::function<int()> currentBonusValue;

    int Score() const { return game.Score.Get(); }
    void SetScore(int value);
    // Kept apart from Score, which SetScore changes without touching this, so the number on show
    // can trail the real one.
    int ScoreDisplayed() const { return scoreDisplayed; }
    void SetScoreDisplayed(int value);
    int ShotsTaken() const { return game.ShotsTaken.Get(); }
    void SetShotsTaken(int value);
    int ShotsMade() const { return game.ShotsMade.Get(); }
    void SetShotsMade(int value);
    int ShotsMissed() const { return game.ShotsMissed.Get(); }
    void SetShotsMissed(int value);
    // The clock is stored as a double but set from a float, so the value read back is exactly the
    // one that was set.
    float TimeRemaining() const { return float(game.TimeRemaining.Get()); }
    void SetTimeRemaining(float value);
    float PauseTimeRemaining() const { return float(game.PauseTimeRemaining.Get()); }
    void SetPauseTimeRemaining(float value);
    float TimeRemainingUnprotected() const { return float(game.TimeRemaining.UnprotectedValue()); }
    int ShotsMadeUnprotected() const { return game.ShotsMade.UnprotectedValue(); }
    bool IsBackboardBonusActive() const { return isBackboardBonusActive; }
    void SetIsBackboardBonusActive(bool value);
    float PowerBarRatio() const { return powerBarRatio; }
    void SetPowerBarRatio(float value);
    // Adds four separate kinds, so a made shot belongs under just one of them: a moneyball also
    // entered as a three-pointer would count twice.
    int TotalShotsMade() const { return TwoPointersMade + ThreePointersMade + MoneyballMadeCount + PowerballMadeCount; }
    int TotalShots() const { return TwoPointersTaken + ThreePointersTaken + MoneyballAttempts + PowerballAttempts; }
    // The mean of the finished streaks, 0 without one.
    double StreakAverage() const;

    bool IsPowerupActive(EPowerupType type) const {
        // A powerup that is assigned or enabled but not yet started gives false.
        return powerupSlot.Type() == type && powerupSlot.State() == PowerupSlot::EState::Active;
    }
    EPowerupType GetActivePowerupType() const {
        return powerupSlot.State() == PowerupSlot::EState::Active ? powerupSlot.Type() : EPowerupType::NONE;
    }
    // Resets every tally for a new game.
    void ResetTallies();

private:
    BBGameState& game;
    int scoreDisplayed = 0;
    bool isBackboardBonusActive = false;
    float powerBarRatio = 0;
};

}  // namespace Tivra3PrimeBasketball
