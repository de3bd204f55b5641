// Runs that used to wait for ever, throw or divide by nothing, each with the sound behaviour.

#include <gtest/gtest.h>

#include <climits>

#include "games/match3/match3_game_data.h"
#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

using Tivra3PrimeLegacy::GameEndType;

// Holds one gem, as a match or a fall would.
class HoldGA : public GameAction {
public:
    // The lock is taken while the action is being built, so the gem is already held when Perform
    // returns and the test can go straight on to its input.
    explicit HoldGA(GemModel* gem) { gem->Lock(this, nullptr); }
    std::string GetName() const override { return "Hold"; }
    int GetDuration() override { return 1000; }
};

class FaultsTest : public testing::Match3Fixture {
protected:
    // An action that ends at once, so that the next fill pass finds the board at rest.
    void Nudge() {
        GameActionPerformer::Perform<GeneralPurposeGA>(0, 1, nullptr);
        for (int i = 0; i < 10; ++i) {
            Frame(20);
        }
    }
    // No frame runs here. A test that needs the fill pass to react to the cleared board has to
    // call Nudge or play on afterwards.
    void ClearBlocks() {
        for (const auto& column : TheBoard().Spaces()) {
            for (SpaceModel* space : column) {
                space->DestroyBlock();
            }
        }
    }
};

TEST_F(FaultsTest, ALegacyLevelUpAfterPartyTimeLetsTheClockEnd) {
    StartGame({}, {{"D", "1"}, {"PT", "1"}, {"T", "20"}});
    WaitIdle();
    // Without blocks at the start, ClearBlocks would change nothing and the checks below would not
    // be about a cleared board.
    ASSERT_GT(Play()._blocksWarehouseModel->GetNumberOfBlocks(), 0);
    ClearBlocks();
    Nudge();
    EXPECT_TRUE(Play().IsPartyTimeActive);
    EXPECT_TRUE(Play().IsPendingLevelUp);
    // The level-up stays pending while the party time runs. It has to be carried out, and its flag
    // dropped, before the run is played on to its time-out.
    PlayUntil(Time() + 6000);
    EXPECT_EQ(Play()._levelCompleteDetector->GetCurrentLevel(), 2);
    EXPECT_FALSE(Play().IsPendingLevelUp);
    PlayByHints(200000);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
}

TEST_F(FaultsTest, APartyTimeThatCompletesNoLevelLetsTheClockEnd) {
    StartGame({{"BBW", "1"}}, {{"BB", "1"}, {"ML", "0"}, {"PT", "1"}, {"T", "15"}});
    WaitIdle();
    // Queued by hand with the blocks left in place, so the party time comes and goes with no level
    // completed, and the level is still 1 at the end.
    Play().QueuePartyTime();
    Nudge();
    EXPECT_TRUE(Play().IsPartyTimeActive);
    PlayUntil(Time() + 2000);
    EXPECT_FALSE(Play().IsPendingLevelUp);
    PlayToEnd(60000);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(Play()._levelCompleteDetector->GetCurrentLevel(), 1);
}

TEST_F(FaultsTest, APartyTimeThatNothingStartsDoesNotHoldTheTimeOut) {
    for (const char* partySeconds : {"10", "0"}) {
        // The framework already calls SetUp before the body and TearDown after it, so the fixture
        // has to bear both being called again for each pass.
        SetUp();
        StartGame({}, {{"B", "5"}, {"PT", partySeconds}, {"T", "10"}});
        WaitIdle();
        ASSERT_EQ(Play()._blocksWarehouseModel->GetNumberOfBlocks(), 5);
        // There is no Nudge after this, on purpose: nothing brings the board to a new rest, so the
        // party time stays queued instead of starting.
        ClearBlocks();
        EXPECT_TRUE(Play().IsPartyTimeQueued());
        // T is in seconds, so 14000 ms lies past the 10 second clock. The time-out must get queued
        // even though the party time was still waiting.
        PlayUntil(14000);
        EXPECT_TRUE(model->IsTimeoutQueued) << partySeconds;
        // The next move's resting board runs the time-out.
        PlayByHints(60000);
        ASSERT_EQ(ends.seen.size(), 1u) << partySeconds;
        EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
        TearDown();
    }
}

TEST_F(FaultsTest, ALegacyLevelUpWaitsForTheBoardAResizeHolds) {
    StartGame({}, {{"BB", "1"}});
    WaitIdle();
    Play().QueueBoardExtension = true;
    Score().IncrementScore(600, ScoreUpdateSource::Gem);
    ASSERT_TRUE(Play()._levelCompleteDetector->IsLevelUp());
    Nudge();
    // Nine columns show that the resize has gone through while the level-up from the score was
    // also due. The level must still reach 2 afterwards.
    EXPECT_EQ(model->Constants().BOARD_COLUMNS, 9);
    PlayUntil(Time() + 6000);
    // The last log line goes into the failure message. The empty check is needed because back() on
    // an empty list is undefined.
    EXPECT_EQ(ErrorLines(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(Play()._levelCompleteDetector->GetCurrentLevel(), 2);
}

TEST_F(FaultsTest, ThePowerupRefusesAGemThatAnActionHolds) {
    StartGame({}, {{"PU", "1"}});
    WaitIdle();
    PowerUpModel& powerUps = *Play()._powerUpModel;
    Match5Case five;
    for (int i = 0; i < 5; ++i) {
        powerUps.OnMatch(five);
    }
    ASSERT_EQ(powerUps.GetCurrentPowerUpState(), PowerUpState::Ready);
    GemModel* gem = GemAt(3, 3);
    // The press acts on the last selected gem, so the gem is selected first and locked second. A
    // refusal must cost nothing: the powerup stays Ready, no activation is counted and the gem
    // keeps its type.
    Play()._gemSelection->LastSelection = gem;
    GameActionPerformer::Perform<HoldGA>(gem);
    Send(std::make_shared<PowerUpPressedInputMessage>());
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_EQ(powerUps.GetCurrentPowerUpState(), PowerUpState::Ready);
    EXPECT_EQ(powerUps.GetNumberOfActivations(), 0);
    EXPECT_EQ(gem->gemType, GemType::Normal);
}

TEST_F(FaultsTest, PartyTimeTakesNoColourWhenTwoAreInPlay) {
    StartGame({}, {{"GC", "2"}, {"MMG", "2,7"}, {"PT", "5"}});
    WaitIdle();
    Play().ActivatePartyTime();
    EXPECT_EQ(Play().GetPartyTimeColorsAvailable().size(), 2u);
    EXPECT_EQ(int(model->Constants().GEM_COLORS), 2);
    // With three, the most frequent colour still goes while the count stays.
    SetUp();
    StartGame({}, {{"GC", "3"}, {"PT", "5"}});
    WaitIdle();
    // Read before the activation, which takes this colour out of play and so changes the counts.
    GemColor most = TheBoard().GetColorWithMostOccurrences();
    Play().ActivatePartyTime();
    ASSERT_EQ(Play().GetPartyTimeColorsAvailable().size(), 2u);
    EXPECT_EQ(Play().GetPartyTimeColorsRemoved().back(), most);
    EXPECT_EQ(int(model->Constants().GEM_COLORS), 3);
    // The gems already on the board need some frames to lose the removed colour, so they are
    // checked only after 200 ms.
    PlayUntil(Time() + 200);
    for (GemModel* gem : TheBoard().Gems()) {
        EXPECT_NE(gem->gemColor, most);
    }
}

TEST_F(FaultsTest, MissingTurboEntriesGrantNothing) {
    // Three block sets for five levels, and a set too small to divide: thresholds 3, 5, 8, 0, 0.
    StartGame({{"L", "0"}, {"GM", "2"}}, {{"D", "1"}, {"BS", "15,20,25"}});
    // The first three equal 15/5, 20/4 and 25/3 in whole numbers. The two levels without a block
    // set get 0 instead of a read past the end of the list.
    EXPECT_EQ(Play()._levelCompleteDetector->BlockThresholds(), (std::vector<int>{3, 5, 8, 0, 0}));
    SetUp();
    StartGame({{"L", "0"}, {"GM", "2"}}, {{"D", "1"}, {"BS", "2"}});
    WaitIdle();
    ClearBlocks();
    EXPECT_EQ(model->GetModelTimer().TotalExtraTime, 0);
    // The legacy rules keep score thresholds, and no block list to index.
    SetUp();
    StartGame({{"GM", "2"}}, {{"D", "1"}});
    WaitIdle();
    ClearBlocks();
    EXPECT_EQ(ErrorLines(), 0);
    // One message entry (and no time for score thresholds): a move of 130 earns nothing, one of 80 the first entry.
    SetUp();
    StartGame({{"GM", "2"}}, {{"ETM", "2"}, {"ETT", "0"}});
    WaitIdle();
    Score().IncrementScore(130, ScoreUpdateSource::Gem);
    Score().OnIdleBoardBeforeGameOverAttempt();
    EXPECT_EQ(model->GetModelTimer().TotalExtraTime, 0);
    // The idle call closes a move, so this one is judged on its own 80 points and not on the total
    // of 210. The entry of 2 seconds then shows up as 2000 ms.
    Score().IncrementScore(80, ScoreUpdateSource::Gem);
    Score().OnIdleBoardBeforeGameOverAttempt();
    EXPECT_EQ(model->GetModelTimer().TotalExtraTime, 2000);
}

TEST_F(FaultsTest, AHoldLeavesAClockThatHasNotStartedAlone) {
    StartGame({}, {{"D", "1"}}, true);
    WaitIdle();
    // A hold reported before the clock has started must neither schedule it nor change its time:
    // after 60000 ms the full 180000 is still left.
    model->GetModelTimer().OnGameAction(2875);
    EXPECT_FALSE(model->GetModelTimer().IsScheduled());
    PlayUntil(60000);
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 180000);
    EXPECT_FALSE(model->GetModelTimer().HasStarted());
}

TEST_F(FaultsTest, HugeTimesAreKeptInsideAnInt) {
    // 3000000 seconds are 3000000000 ms, more than the 2147483647 an int can hold, so both times
    // are cut to INT_MAX instead of wrapping round to a negative value.
    StartGame({}, {{"T", "3000000"}, {"MT", "1e12"}});
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), INT_MAX);
    EXPECT_EQ(model->GetModelTimer().maxTime, INT_MAX);
    PlayUntil(10000);
    model->GetModelTimer().AddTime(5000);
    EXPECT_LE(model->GetModelTimer().GameTimeLeft(), INT_MAX);
}

TEST_F(FaultsTest, AMissingOrZeroSeedFailsTheStartBeforeTheRunExists) {
    for (tivra::Value seed : {tivra::Value(0), tivra::Value("x"), tivra::Value()}) {
        SetUp();
        sdk->gameName = "match3tivra3prime";
        // The host is built by hand instead of through StartGame, so that the test decides what
        // the start record holds.
        model = &scene->CreateObject(Model::kObjectName)->AddComponent<ModelHost>()->GetModel();
        MakeRuntime();
        tivra::Value record = tivra::Value::MakeObject();
        // The null value stands for a missing seed: the key is left out altogether, not written as
        // null.
        if (!seed.IsNull()) {
            record["Seed"] = seed;
        }
        EXPECT_THROW(Start(std::move(record)), std::invalid_argument);
        EXPECT_FALSE(model->HasGameplay());
        // Frames after the failed start must run without a gameplay object to work on.
        Frames(10);
        TearDown();
    }
}

TEST_F(FaultsTest, EqualBoardBoundsGiveFlatSlopes) {
    // With equal bounds the range is 8 - 8 = 0, and a slope worked out over it would divide by
    // zero. A slope of 0 keeps the colours and the spawn rate constant.
    StartGame({}, {{"MMC", "8,8"}, {"MMR", "8,8"}, {"BB", "1"}});
    EXPECT_EQ(TheBoard().gemColorSlope, 0.0f);
    EXPECT_EQ(TheBoard().blockSpawnRateSlope, 0.0f);
    EXPECT_EQ(TheBoard().CalculateGemColors(), 3);
    // At the one size there is, which is the largest, blocks come every 50 ms.
    EXPECT_EQ(TheBoard().CalculateBlockSpawnRate(), 50);
}

TEST_F(FaultsTest, AnUnknownSkinNamesTheGemsBundle) {
    // A null field means the key is left out of the join record. The cases also show that empty
    // entries in a bundle list are dropped, and that skin codes are case-sensitive: "spc" falls
    // back to the same bundle as an unknown skin.
    struct Case {
        tivra::Value sk;
        tivra::Value bundles;
        std::string expected;
    } cases[] = {
        {tivra::Value(), tivra::Value(), "match3tivra3prime_jwl"},
        {"SPC", tivra::Value(), "match3tivra3prime_spc"},
        {"XYZ", "a,,b", "a,b,match3tivra3prime_jwl"},
        {"spc", tivra::Value(), "match3tivra3prime_jwl"},
    };
    for (const Case& c : cases) {
        tivra::Value join = tivra::Value::MakeObject();
        if (!c.sk.IsNull()) {
            join["SK"] = c.sk;
        }
        if (!c.bundles.IsNull()) {
            join["BUNDLES"] = c.bundles;
        }
        Match3GameData data;
        data.SetGameData("match3tivra3prime");
        // The bundle list is written back into the same record, after the bundles it already
        // names, which is why the result is read from join.
        data.AppendJoinRecord(join);
        EXPECT_EQ(join["BUNDLES"].AsString(), c.expected);
    }
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
