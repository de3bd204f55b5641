/*
 * Runs the mini game rules from the points that unlock a game to the payout that closes it, with
 * no screen attached. Table joins a game to the running state: what the game earns goes through
 * its reward callback to MinigameGameState, which scores points on the Host at once and holds
 * power-ups back until the outro is over. A forced abort goes round a loop, from the state through
 * the Host into the game and back as the game's end. Where totals depend on a random count, equal
 * minimum and maximum tunings pin it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/bingo/rules/mini_games.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/run_state.h"

namespace Tivra3PrimeLoteria {
namespace {

PowerUpTuningLibrary PowerUps() {
    PowerUpTuningLibrary lib;
    // The types share one tuning, so nothing but the type tells one power-up from another in the
    // slots.
    for (PowerUpType type : {PowerUpType::FREE_IMAGE, PowerUpType::INSTANT_CALLS, PowerUpType::TIME_FREEZE}) {
        PowerUpTuning t;
        t.Type = type;
        t.Board_1 = {1, 5};
        lib.PowerUpTunings.push_back(t);
    }
    return lib;
}

// Counts what the state asks of its surroundings, so a test can tell a call made twice from one
// made once.
struct Host : MiniGameStateHost {
    int score = 0;
    int aborts = 0;
    int leaves = 0;
    std::vector<std::string> logs;
    std::function<void()> onAbort;
    void MiniGameScore(int points) override { score += points; }
    void ForceMiniGameAbort() override {
        ++aborts;
        // A Table whose test wires no game leaves this empty, and calling an empty std::function
        // would throw.
        if (onAbort) {
            onAbort();
        }
    }
    void LeaveMiniGame() override { ++leaves; }
    void Log(const std::string& message) override { logs.push_back(message); }
};

// The state, the slots and one game wired as the container wires them.
struct Table {
    // Members are built in the order they are declared, so the library must stand before the
    // manager that takes it, and the state must come last, after all four of the objects it is
    // given.
    MiniGamesTuningLibrary lib;
    PowerUpTuningLibrary powerUpLib = PowerUps();
    PowerUpManager powerUps{powerUpLib};
    Host host;
    MiniGameRewards currentMiniGameRewards;  // the run state's record
    MinigameGameState state{lib, powerUps, host, currentMiniGameRewards};
    int ends = 0;
    Table() {
        powerUps.Start(99);
        powerUps.Initialize(true);
    }
    // The callbacks keep the Table's address and a reference to the game, so neither may be moved
    // or destroyed while the state can still be updated. The end is counted before the state hears
    // of it, which lets a test catch a game that reports its end twice.
    void Wire(MiniGameScreenBase& game) {
        game.Init([this](int p, int n, PowerUpType t) { state.OnMiniGameRewardEarned(p, n, t); },
                  [this](bool aborted) {
                      ++ends;
                      state.OnCompleteMiniGameRunning(aborted);
                  });
        host.onAbort = [&game] { game.Abort(); };
        state.OnPrepare();
        state.OnEnter();
    }
};

TEST(MiniGames, TheStartListPicksTheGamesAndPointsFillTheMeterOnce) {
    struct Case {
        const char* text;
        std::vector<EMiniGameType> types;
    };
    // Names match by exact case, so "pinata" picks nothing. Empty entries are skipped, repeats
    // stay in their order, and "All" stands for the whole set instead of adding to it:
    // "Pinata,All" gives three games, not four.
    const std::vector<Case> cases = {
        {"None", {}},
        {"", {}},
        {"pinata", {}},
        {"Pinata,All", {EMiniGameType::Pinata, EMiniGameType::Sombrero, EMiniGameType::WhackAMole}},
        {"Sombrero,,Pinata,Sombrero", {EMiniGameType::Sombrero, EMiniGameType::Pinata, EMiniGameType::Sombrero}},
    };
    MiniGamesTuningLibrary lib;
    Tivra3PrimeAPI::Tivra3PrimeRandom random(7);
    for (const auto& c : cases) {
        MiniGameManager m(lib, random);
        m.Initialize(c.text);
        EXPECT_EQ(m.Types(), c.types) << c.text;
    }

    // Bound to the run state, whose listeners hear the progress, the readiness and the choice.
    GameState state;
    std::vector<float> fills;
    std::vector<bool> ready;
    std::vector<EMiniGameType> chosen;
    state.MiniGameFillProgress.AddListener([&](float f) { fills.push_back(f); });
    state.MiniGameAvailable.AddListener([&](bool a) { ready.push_back(a); });
    state.MiniGameSelected.AddListener([&](EMiniGameType t) { chosen.push_back(t); });
    // The listeners are in place before the manager is built, so the lists below would also show
    // anything announced during its setup.
    MiniGameManager m(lib, random, state.MiniGameAvailable, state.MiniGameFillProgress, state.MiniGameSelected);
    m.Initialize("Sombrero");
    // Neither the negative points nor the 900 flagged true move the meter, and neither is
    // announced to the listeners.
    m.AddFillProgress(-50, false, 1);
    m.AddFillProgress(900, true, 1);
    EXPECT_FLOAT_EQ(m.FillProgress(), 0);
    m.AddFillProgress(950, false, 1);
    EXPECT_FALSE(m.MiniGameAvailable());
    // The meter fills at 1000 points here: 950 gives 0.95, and 100 more would make 1.05 but is
    // capped at 1.
    m.AddFillProgress(100, false, 1);
    EXPECT_TRUE(m.MiniGameAvailable());
    EXPECT_FLOAT_EQ(m.FillProgress(), 1);
    // The trigger spends the full meter, dropping it to 0 and withdrawing the readiness, which is
    // why the attempt after EndMiniGame fails until points are gathered again.
    ASSERT_TRUE(m.TryTriggerMiniGame());
    EXPECT_EQ(m.MiniGameSelected(), EMiniGameType::Sombrero);
    m.AddFillProgress(500, false, 1);  // nothing fills while it runs
    EXPECT_FLOAT_EQ(m.FillProgress(), 0);
    m.EndMiniGame();
    EXPECT_FALSE(m.TryTriggerMiniGame());
    // Five additions and one trigger leave three announcements: 950 points, the cap, and the
    // emptying. The three refused additions are silent.
    EXPECT_EQ(fills, (std::vector<float>{0.95f, 1.0f, 0.0f}));
    EXPECT_EQ(ready, (std::vector<bool>{true, false}));
    EXPECT_EQ(chosen, (std::vector<EMiniGameType>{EMiniGameType::Sombrero}));
    EXPECT_FALSE(state.MiniGameAvailable.Value());
    EXPECT_THROW(lib.GetPointsToUnlockMiniGame(0), std::out_of_range);
    EXPECT_THROW(lib.GetMiniGameTitle(EMiniGameType::_INVALID), std::out_of_range);
}

// A reward is measured against the slots free at that moment, not against the power-ups already
// waiting. Three single rewards therefore all pass with two slots free, and the list holds three.
// At payout two of them fill the free slots beside the one taken earlier, which makes three
// unlocked, and the third is lost.
TEST(MiniGames, RewardsSeeTheFreeSlotsBeforeThemAndTheSurplusIsDroppedAtPayout) {
    Table run;
    run.powerUps.ForceUnlockPowerUp(PowerUpType::FREE_IMAGE, false, false);  // two slots left
    run.state.OnPrepare();
    for (int i = 0; i < 3; ++i) {
        // A count of 0 with a named type still records that one power-up.
        run.state.OnMiniGameRewardEarned(0, 0, PowerUpType::TIME_FREEZE);
    }
    // With a count of 0 and no valid type the reward is points alone, so the list stays at three.
    run.state.OnMiniGameRewardEarned(25, 0, PowerUpType::_INVAlID);
    EXPECT_EQ(run.state.Rewards().PowerUp.size(), 3u);
    EXPECT_EQ(run.state.Rewards().Score, 25);
    EXPECT_EQ(run.currentMiniGameRewards.Score, 25);
    EXPECT_EQ(run.currentMiniGameRewards.PowerUp.size(), 3u);
    EXPECT_EQ(run.host.score, 25);  // points count at once
    // Payout takes both calls in this order: the first moves the state from the running game to
    // its outro, the second fills the slots and leaves.
    run.state.OnCompleteMiniGameRunning(false);
    run.state.OnCompleteMiniGameOutro();
    EXPECT_EQ(run.powerUps.UnlockedPowerUpsCount(), 3);
    EXPECT_EQ(run.powerUps.Slots()[2].Type, PowerUpType::TIME_FREEZE);
    EXPECT_EQ(run.host.leaves, 1);

    // Two drawn power-ups with one slot free list one; with none free the whole reward is dropped.
    Table one;
    one.powerUps.ForceUnlockPowerUp(PowerUpType::FREE_IMAGE, false, false);
    one.powerUps.ForceUnlockPowerUp(PowerUpType::FREE_IMAGE, false, false);
    one.state.OnPrepare();
    // Two are asked for without naming a type, so they are drawn, and the single free slot cuts
    // the draw to one.
    one.state.OnMiniGameRewardEarned(0, 2, PowerUpType::_INVAlID);
    EXPECT_EQ(one.state.Rewards().PowerUp.size(), 1u);
    one.powerUps.ForceUnlockPowerUp(PowerUpType::FREE_IMAGE, false, false);
    one.state.OnMiniGameRewardEarned(0, 1, PowerUpType::TIME_FREEZE);
    EXPECT_EQ(one.state.Rewards().PowerUp.size(), 1u);
}

TEST(MiniGames, AForcedAbortStopsTheGameSoItEarnsNothingMoreAndEndsOnce) {
    Table run;
    PinataGame pinatas(run.lib.PinataMiniGameTuning);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(5);
    run.Wire(pinatas);
    pinatas.Prepare(random);
    pinatas.Open(random);
    pinatas.Break(0);
    // Points reach the Host as they are earned, so this value is already final for the first
    // pinata and any later rise would come from touches after the abort.
    const int before = run.host.score;
    EXPECT_GT(before, 0);

    // One step of exactly the maximum is enough, as the limit itself counts as exceeded. The whole
    // abort runs inside this call, so the outro has begun by the time it returns.
    run.state.Update(run.lib.MiniGameMaxDuration);  // past the limit: forced to an end
    EXPECT_EQ(run.host.aborts, 1);
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(run.state.InOutro());
    EXPECT_FALSE(pinatas.IsActive());
    EXPECT_EQ(run.host.logs, std::vector<std::string>{"[MinigameGameState] Something went wrong. Max time exceed."});

    // The player keeps touching the pinatas still on screen, and they all fall.
    for (int i = 1; i < int(pinatas.Running().size()); ++i) {
        pinatas.Break(i);
    }
    EXPECT_EQ(run.host.score, before);
    EXPECT_EQ(run.ends, 1);
    // The first call pays out and leaves. The repeat and the outro's own time limit must both find
    // nothing left to do, or the Host would be told to leave again.
    run.state.OnCompleteMiniGameOutro();
    run.state.OnCompleteMiniGameOutro();
    run.state.Update(run.lib.OutroMiniGameMaxDuration);
    EXPECT_EQ(run.host.leaves, 1);
}

TEST(MiniGames, AnOutroThatNeverEndsIsPaidOutAtItsLimitAndEachPhaseHasItsOwnLimit) {
    Table run;
    // The limits are changed after the state was built and still take effect, so the state reads
    // them from the library as it runs.
    run.lib.MiniGameMaxDuration = 4;
    run.lib.OutroMiniGameMaxDuration = 2;
    run.state.OnPrepare();
    run.state.OnMiniGameRewardEarned(0, 0, PowerUpType::INSTANT_CALLS);
    run.state.Update(3);
    run.state.OnCompleteMiniGameRunning(false);
    // The outro's clock starts at its end: the running game's three seconds don't count towards it.
    run.state.Update(1.5f);
    EXPECT_EQ(run.host.leaves, 0);
    EXPECT_TRUE(run.host.logs.empty());
    // Brings the outro to 1.5 + 0.5 = 2 seconds, exactly its limit. Had the running game's 3
    // seconds been carried over, the step before would already have reached 4.5 and left too
    // early.
    run.state.Update(0.5f);
    EXPECT_EQ(run.host.leaves, 1);
    // Running out of time in the outro pays and leaves without an abort, since the game itself has
    // already finished.
    EXPECT_EQ(run.host.aborts, 0);
    EXPECT_EQ(run.host.logs, std::vector<std::string>{"[MinigameGameState] Something went wrong. Max time exceed."});
    EXPECT_EQ(run.powerUps.Slots()[0].Type, PowerUpType::INSTANT_CALLS);
    EXPECT_TRUE(run.powerUps.Slots()[0].Filled());
    // The outro's end reported late pays nothing a second time.
    run.state.OnCompleteMiniGameOutro();
    EXPECT_EQ(run.host.leaves, 1);
    EXPECT_EQ(run.powerUps.UnlockedPowerUpsCount(), 1);
}

TEST(MiniGames, PinatasShinyCountsAndTheirPowerUp) {
    Table run;
    PinataMiniGameTuning tuning;
    tuning.MinShinyCount = tuning.MaxShinyCount = 5;
    PinataGame pinatas(tuning);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(11);
    run.Wire(pinatas);
    pinatas.Prepare(random);
    pinatas.Open(random);
    ASSERT_EQ(pinatas.Shiny().size(), 17u);
    EXPECT_EQ(std::count(pinatas.Shiny().begin(), pinatas.Shiny().end(), true), 5);

    int shinyBroken = 0;
    // Takes each of the 17 pinatas off the field once. All the shiny ones are broken whatever
    // their index, while of the ordinary ones the even are broken and the odd fall, which earns
    // nothing.
    for (int i = 0; i < 17; ++i) {
        if (pinatas.Shiny()[size_t(i)]) {
            pinatas.Break(i);
            ++shinyBroken;
        } else if (i % 2 == 0) {
            pinatas.Break(i);
        } else {
            pinatas.ReachFloor(i);
        }
    }
    EXPECT_EQ(shinyBroken, 5);
    EXPECT_EQ(run.state.Rewards().PowerUp.size(), 1u);  // three shiny earn one; the count starts again
    int ordinaryBroken = 0;
    // Which pinatas are shiny depends on the draw, so the ordinary ones broken are counted from
    // the flags. There are nine even indices: if two of them were shiny, seven would remain and
    // the score would be 50 + 35 = 85.
    for (int i = 0; i < 17; ++i) {
        ordinaryBroken += !pinatas.Shiny()[size_t(i)] && i % 2 == 0;
    }
    EXPECT_EQ(run.state.Rewards().Score, 5 * 10 + ordinaryBroken * 5);
    EXPECT_EQ(run.ends, 1);  // the last pinata gone ends the game
}

TEST(MiniGames, WhackAMoleSequenceHoldsEverySpecialMoleAndAChiliEndsAtOnce) {
    WhacAMoleMiniGameTuning tuning;
    tuning.MinChili = tuning.MaxChili = 2;
    tuning.MinShiny = tuning.MaxShiny = 4;
    // A flat curve keeps the shiny chance at 0.3 throughout, yet the exact counts below must hold
    // for each seed.
    tuning.ShinyChanceOverTime = tivra::AnimationCurve::Constant(0, 1, 0.3f);
    for (uint32_t seed : {1u, 2u, 3u}) {
        WhackAMoleGame moles(tuning);
        Tivra3PrimeAPI::Tivra3PrimeRandom random(seed);
        moles.Prepare(random);
        const auto& seq = moles.Sequence();
        EXPECT_EQ(std::count(seq.begin(), seq.end(), EMuleTargetType::Chili), 2);
        EXPECT_EQ(std::count(seq.begin(), seq.end(), EMuleTargetType::Shiny), 4);
        EXPECT_GE(seq.size(), 16u);
    }

    Table run;
    WhackAMoleGame moles(tuning);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(4);
    run.Wire(moles);
    moles.Prepare(random);
    moles.Open();
    // Hits are reported by type alone, so the test needn't follow the drawn sequence.
    for (int i = 0; i < 4; ++i) {
        moles.OnMoleHit(EMuleTargetType::Shiny);
    }
    moles.OnMoleHit(EMuleTargetType::Default);
    EXPECT_EQ(run.state.Rewards().PowerUp.size(), 1u);
    EXPECT_EQ(run.state.Rewards().Score, 4 * 20 + 10);
    moles.OnMoleHit(EMuleTargetType::Chili);
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(run.state.InOutro());
    // Once the chili has ended the game, a late hit adds no points to the 90 and the sequence
    // running out doesn't end it again.
    moles.OnMoleHit(EMuleTargetType::Default);
    moles.SequenceDone();
    EXPECT_EQ(run.state.Rewards().Score, 90);
    EXPECT_EQ(run.ends, 1);
    // An unknown target type throws even though the game is over, so the type is checked whether
    // or not the hit could still count.
    EXPECT_THROW(moles.OnMoleHit(EMuleTargetType(7)), std::out_of_range);
}

TEST(MiniGames, SombrerosOpenOnlyAfterTheShuffleAndPayWhatLiesBeneath) {
    Table run;
    SombreroMiniGameTuning tuning;
    // With a single pattern to choose from, any draw lays out these three rewards.
    tuning.RewardPatterns = {{{{SombreroRewardType::Score, 40, PowerUpType::_INVAlID},
                               {SombreroRewardType::PowerUp, 0, PowerUpType::INSTANT_CALLS},
                               {SombreroRewardType::None, 0, PowerUpType::_INVAlID}}}};
    int next = 0;
    // Counts upwards in place of a random draw and wraps to stay within 0 to count - 1. The
    // counter is held by reference, so it must outlive the game.
    SombreroGame hats(tuning, [&next](int count) { return next++ % count; });
    Tivra3PrimeAPI::Tivra3PrimeRandom random(3);
    run.Wire(hats);
    ASSERT_TRUE(hats.Open(random));
    EXPECT_EQ(hats.Hats().size(), 3u);
    // A refused pick must not use up the player's one choice: the pick after the shuffle still
    // succeeds.
    EXPECT_FALSE(hats.Pick(0));  // still closed and swapping
    hats.Shuffle();
    ASSERT_TRUE(hats.CanBeInteracted());
    // The shuffle may have moved the rewards, so the hat with the points is looked up instead of
    // assumed to be the first.
    const auto it = std::find_if(hats.Hats().begin(), hats.Hats().end(),
                                 [](const SombreroReward& r) { return r.RewardType == SombreroRewardType::Score; });
    EXPECT_TRUE(hats.Pick(int(it - hats.Hats().begin())));
    EXPECT_FALSE(hats.Pick(0));  // one pick only
    EXPECT_EQ(run.host.score, 40);
    hats.End();
    EXPECT_EQ(run.ends, 1);

    // A pattern of fewer than two hats has nothing to play.
    SombreroMiniGameTuning lone;
    lone.RewardPatterns = {{{{SombreroRewardType::Score, 40, PowerUpType::_INVAlID}}}};
    // No callbacks are wired here, as Open must refuse the pattern before there is anything to
    // earn.
    SombreroGame single(lone, [](int) { return 0; });
    EXPECT_FALSE(single.Open(random));
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
