/*
 * Drives the power-up bar's rules through PowerUpManager alone, with no scene or UI. Each test
 * builds a small tuning library and a manager started from a fixed seed, then feeds it points,
 * forced unlocks, presses and state changes. Results are read back from the slots and from a
 * recorder that receives the manager's events. Press times are passed in as plain seconds, so
 * cooldowns are tested without waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/rules/power_ups.h"

namespace Tivra3PrimeLoteria {
namespace {

// Durations rise by one second per board, so a looked-up value tells which board's entry was read:
// a base of 5 gives 5, 6 and 7.
PowerUpTuning MakeTuning(PowerUpType type, int weight, float duration) {
    PowerUpTuning t;
    t.Type = type;
    t.Board_1 = {weight, duration};
    t.Board_2 = {weight, duration + 1};
    t.Board_3 = {weight, duration + 2};
    return t;
}

// Equal weights favour no type in a draw. FREE_IMAGE must stay first, since a test reads its
// durations through index 0.
PowerUpTuningLibrary Library() {
    PowerUpTuningLibrary lib;
    lib.PowerUpTunings = {MakeTuning(PowerUpType::FREE_IMAGE, 1, 5), MakeTuning(PowerUpType::INSTANT_CALLS, 1, 6),
                          MakeTuning(PowerUpType::TIME_FREEZE, 1, 4)};
    return lib;
}

// Keeps events in arrival order, so tests can check sequence as well as count; the second argument
// of an unlock is dropped.
struct Recorder : PowerUpEvents {
    std::vector<PowerUpType> unlocked;
    std::vector<PowerUpType> clicked;
    std::vector<bool> callouts;  // whether each unlock asked for its callout
    void PowerUpUnlocked(PowerUpType type, bool, bool callout) override {
        unlocked.push_back(type);
        callouts.push_back(callout);
    }
    void PowerUpClicked(PowerUpType type) override { clicked.push_back(type); }
};

// Members are built in declaration order, so lib and events must stay above the manager that is
// constructed from them.
struct Bar {
    PowerUpTuningLibrary lib = Library();
    Recorder events;
    PowerUpManager manager{lib, &events};
    explicit Bar(uint32_t seed = 77) {
        manager.Start(seed);
        manager.Initialize(true);
    }
};

TEST(PowerUps, PointsFillOneSlotAtMostAndCarryTheOverflowOn) {
    Bar bar;
    auto& m = bar.manager;
    m.FillPowerUp(2500, false);  // clamped to one slot's worth: no overflow
    EXPECT_EQ(m.UnlockedPowerUpsCount(), 1);
    EXPECT_TRUE(m.Slots()[1].Empty());
    EXPECT_EQ(bar.events.unlocked.size(), 1u);

    m.FillPowerUp(800, false);
    EXPECT_FLOAT_EQ(m.Slots()[1].FillAmount, 0.8f);
    // 800 + 500 = 1300 points: the first 200 complete slot 1 and the other 300 start slot 2 at
    // 0.3.
    m.FillPowerUp(500, false);
    EXPECT_EQ(m.UnlockedPowerUpsCount(), 2);
    EXPECT_FALSE(m.Slots()[2].Empty());
    EXPECT_FLOAT_EQ(m.Slots()[2].FillAmount, 0.3f);
    EXPECT_EQ(m.EmptySlotsAmount(), 1);  // a part-filled slot counts as empty

    // Late daubs, negative points and a bar that is not filled by points leave everything as it is.
    m.FillPowerUp(900, true);
    m.FillPowerUp(-100, false);
    EXPECT_FLOAT_EQ(m.Slots()[2].FillAmount, 0.3f);
    m.Initialize(false);
    m.FillPowerUp(900, false);
    EXPECT_FLOAT_EQ(m.Slots()[2].FillAmount, 0.3f);
    // Neither Initialize call clears the slots: the two unlocked ones and the 0.3 carry over, so
    // one more fill completes the third.
    m.Initialize(true);
    m.FillPowerUp(1000, false);
    m.FillPowerUp(1000, false);  // three full slots take nothing more
    EXPECT_EQ(m.UnlockedPowerUpsCount(), 3);
    EXPECT_EQ(bar.events.unlocked.size(), 3u);
}

TEST(PowerUps, SameSeedSameDrawsAndBoardCountsOutsideOneToThreeThrow) {
    Bar a(1234), b(1234);
    for (int i = 0; i < 3; ++i) {
        a.manager.FillPowerUp(1000, false);
        b.manager.FillPowerUp(1000, false);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.manager.Slots()[size_t(i)].Type, b.manager.Slots()[size_t(i)].Type);
    }
    a.manager.SetBoardCount(2);
    EXPECT_THROW(a.lib.GetPointsToUnlockPowerUp(4), std::out_of_range);
    EXPECT_THROW(a.lib.PowerUpTunings[0].GetPowerUpDuration(0), std::out_of_range);
    EXPECT_FLOAT_EQ(a.lib.PowerUpTunings[0].GetPowerUpDuration(3), 7);

    // Weights of 0 everywhere draw nothing, and the slot stays empty.
    PowerUpTuningLibrary none = Library();
    // Only Board_1 needs zeroing, because this manager's board count is never set and the draw
    // then uses the one-board weights.
    for (auto& t : none.PowerUpTunings) {
        t.Board_1.Weight = 0;
    }
    PowerUpManager m(none);
    m.Start(5);
    m.Initialize(true);
    m.FillPowerUp(500, false);
    EXPECT_TRUE(m.Slots()[0].Empty());
    EXPECT_EQ(m.UnlockedPowerUpsCount(), 0);
}

TEST(PowerUps, PressesCooldownAndConsumptionShiftTheSlotsForward) {
    Bar bar;
    auto& m = bar.manager;
    m.ForceUnlockPowerUp(PowerUpType::FREE_IMAGE, false, false);
    m.ForceUnlockPowerUp(PowerUpType::TIME_FREEZE, false, false);
    m.ForceUnlockPowerUp(PowerUpType::INSTANT_CALLS, false, false);
    ASSERT_EQ(m.UnlockedPowerUpsCount(), 3);

    m.OnPowerUpSelected(0, 10.0);  // accepted
    m.OnPowerUpSelected(1, 10.2);  // a freeze ignores the cooldown
    m.OnPowerUpSelected(2, 10.5);  // inside the restarted cooldown: ignored
    // Index 7 is past the three slots; at 20.0 the cooldown is long over, so the index alone makes
    // this press do nothing.
    m.OnPowerActionRequested(7, 20.0);
    EXPECT_EQ(bar.events.clicked, (std::vector<PowerUpType>{PowerUpType::FREE_IMAGE, PowerUpType::TIME_FREEZE}));
    EXPECT_FALSE(m.Slots()[2].IsActive);

    // Using up a power-up removes its slot and moves the later ones down one place, each keeping
    // its state: the freeze arrives in slot 0 still active.
    m.OnPowerUpActive(PowerUpType::FREE_IMAGE);
    EXPECT_EQ(m.Slots()[0].Type, PowerUpType::TIME_FREEZE);
    EXPECT_TRUE(m.Slots()[0].IsActive);
    EXPECT_TRUE(m.Slots()[0].Interactable);  // a start gives every button back
    EXPECT_EQ(m.Slots()[1].Type, PowerUpType::INSTANT_CALLS);
    EXPECT_TRUE(m.Slots()[2].Empty());

    m.OnPowerUpActive(PowerUpType::TIME_FREEZE);
    EXPECT_EQ(m.Slots()[0].Type, PowerUpType::INSTANT_CALLS);
    EXPECT_EQ(m.UnlockedPowerUpsCount(), 1);

    // A press on a part-filled slot is ignored.
    m.FillPowerUp(400, false);
    // The 400 points went to slot 1, behind the remaining full slot, and 30.0 is clear of the
    // cooldown, so only the partial fill can block this press.
    m.OnPowerUpSelected(1, 30.0);
    EXPECT_EQ(bar.events.clicked.size(), 2u);
}

TEST(PowerUps, ARewardReplacesAHalfFilledSlotAndTheCountdownEmptiesTheBar) {
    Bar bar;
    auto& m = bar.manager;
    m.FillPowerUp(500, false);
    m.ForceUnlockPowerUp(PowerUpType::TIME_FREEZE, false, false);
    EXPECT_EQ(m.Slots()[0].Type, PowerUpType::TIME_FREEZE);
    EXPECT_TRUE(m.Slots()[0].Filled());
    EXPECT_TRUE(m.Slots()[0].IsUnlocked);
    // The half fill was overwritten, not pushed along to the next slot.
    EXPECT_TRUE(m.Slots()[1].Empty());
    EXPECT_FLOAT_EQ(m.Slots()[0].TotalDuration, 4);
    EXPECT_EQ(m.LastPowerUpUnlocked(), PowerUpType::TIME_FREEZE);

    // A reward of no particular power-up is drawn.
    m.ForceUnlockPowerUp(PowerUpType::_INVAlID, false, false);
    EXPECT_FALSE(m.Slots()[1].Empty());
    // A slot filled by points announces itself with a callout; a mini-game's payout does not.
    m.FillPowerUp(1000, false);
    EXPECT_EQ(bar.events.callouts, (std::vector<bool>{false, false, true}));
    // All three slots are unlocked by now, so the search falls back to the last index, 2, even
    // from a start beyond the bar.
    EXPECT_EQ(m.GetNextLockedPowerUp(0), 2);
    EXPECT_EQ(m.GetNextLockedPowerUp(4), 2);

    m.OnGameStateChanged(EGameState::Core, EGameState::CountDown);
    EXPECT_EQ(m.EmptySlotsAmount(), 3);
    for (const auto& slot : m.Slots()) {
        EXPECT_TRUE(slot.Empty());
        EXPECT_FALSE(slot.Interactable);
    }
    // Returning to Core gives the buttons back although the slots are still empty.
    m.OnGameStateChanged(EGameState::CountDown, EGameState::Core);
    EXPECT_TRUE(m.Slots()[0].Interactable);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
