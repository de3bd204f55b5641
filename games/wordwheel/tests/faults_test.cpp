// Start records the game used to stall or overrun on, and the timers that charged time away wrongly.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

// Starts games from damaged or unusual records and checks that the model either reports a single
// error and does not play, or falls back to a default and plays on. A test fills a record, hands
// it to StartGame and, where timing matters, moves the fixture's clock with Frames, Await, RunTo
// or At before reading the model. The last two tests send input or lost time to a running game
// instead. Tests that loop over cases call Restart first, since the expected error counts and
// event positions hold for a new game only.
class WordWheelFaults : public WordWheelFixture {
protected:
    // gtest has already run SetUp before the test body and runs TearDown after it, so this order
    // keeps the two paired.
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(WordWheelFaults, EveryBlockOfTheModeIsCheckedAtGameStart) {
    std::string good = Phrases::BuildDataBlock("FAIR PLAY", "PHRASE");
    std::string noSpaces = good;
    // The quoted key and its replacement are both 8 characters, and the rest of the block stays as
    // built. If the key were not found, replace would throw at npos instead of letting an
    // undamaged block through.
    noSpaces.replace(noSpaces.find("\"Spaces\""), 8, "\"Spacer\"");
    const struct {
        int gm;
        const char* key;
        std::string block;
    } cases[] = {
        {0, "B", "<absent>"},
        {0, "M", "not json"},
        {0, "M", "[1, 2]"},
        {0, "B", noSpaces},
        {0, "M", Phrases::BuildDataBlock("AN EXTRAORDINARILY LONG WORD", "THING")},
        {0, "M", Phrases::BuildDataBlock("Fair Play", "PHRASE")},
        {0, "M", Phrases::BuildDataBlock("FAIR PLAY; ALWAYS", "PHRASE")},
        {0, "M", Phrases::BuildDataBlock("", "PHRASE")},
        {2, "R2", Phrases::BuildDataBlock("A", "THING")},
        {2, "R3", "<absent>"},
    };
    for (const auto& c : cases) {
        Restart();
        tivra::Value record = tivra::Value::MakeObject();
        // Fills in the mode's blocks first, so the one erased or overwritten below is the only
        // fault in the record.
        Phrases::CompleteStartRecord(record, c.gm, 7);
        if (c.block == "<absent>") {
            record.AsObject().erase(c.key);
        } else {
            record[c.key] = c.block;
        }
        StartGame(c.gm, record, false);
        Frames(300, 20);
        // Counted after all 300 frames, so an error raised again on a later frame would fail here
        // too.
        EXPECT_EQ(words->errors.size(), 1u) << c.key << " " << c.block;
        EXPECT_FALSE(model->IsPlaying()) << c.block;
        EXPECT_TRUE(sdk->submissions.empty());
    }
}

TEST_F(WordWheelFaults, AGameModeOutsideTheFourIsAnError) {
    for (const char* gm : {"4", "-1", "x", "2.5"}) {
        Restart();
        words->joinRecord["GM"] = gm;
        StartGame(-1, tivra::Value::MakeObject());
        EXPECT_EQ(words->errors.size(), 1u) << gm;
        EXPECT_FALSE(model->IsPlaying());
    }
    // No GM is set here: unlike an unknown mode, this must start Classic without an error.
    Restart();
    StartGame(-1, tivra::Value::MakeObject());
    EXPECT_TRUE(words->errors.empty());
    EXPECT_EQ(model->CurrentGameMode(), GameModes::Classic);
}

TEST_F(WordWheelFaults, TimesThatAreNoWholeNumberTakeTheirDefaults) {
    // A ticked state reports its whole length first and ends a tick later: "ST" 10 loses the turn at 11 s.
    const std::pair<const char*, int> cases[] = {{"10", 11000}, {"5", 6000}, {"abc", 11000}, {"", 11000}};
    for (auto [st, lost] : cases) {
        Restart();
        tivra::Value record = tivra::Value::MakeObject();
        if (*st) {
            record["ST"] = st;
        }
        record["GT"] = "zz";
        // A fraction is refused, not cut down to 1: the solve state below must still last 30000
        // ms.
        record["LT"] = "1.5";
        record["BT"] = "";
        StartGame(0, record);
        int open = Await(turns, 0);
        // The turn change at index 0 comes before any turn is lost, so the first loss is at index
        // 1.
        int turnLost = Await(turnChanges, 1);
        EXPECT_EQ(turnLost - open, lost) << st;
        EXPECT_EQ(model->GetLetterSelectionState().GetDuration(), 15000);
        EXPECT_EQ(model->GetSolveState().GetDuration(), 30000);
        EXPECT_EQ(model->GetBonusRoundState().GetDuration(), 30000);
    }
}

TEST_F(WordWheelFaults, PuzzleDataOfFewerThanFourPartsLeavesTheRestEmpty) {
    tivra::Value record = tivra::Value::MakeObject();
    record["PuzzleData"] = "GOOD NEWS,PHRASE";
    StartGame(0, record);
    RotawordDataSafeConfig& config = model->GetDataSafeConfig();
    EXPECT_EQ(config.MockMainSolution(), "GOOD NEWS");
    EXPECT_EQ(config.MockMainHint(), "PHRASE");
    EXPECT_EQ(config.MockBonusSolution(), "");
    EXPECT_EQ(config.MockBonusHint(), "");
    EXPECT_TRUE(model->IsPlaying());
}

TEST_F(WordWheelFaults, AWrongAnswersLettersAreDroppedAndEarnNoLettersLeftBonus) {
    tivra::Value record = tivra::Value::MakeObject();
    record["M"] = Phrases::BuildDataBlock("FAIR PLAY", "PHRASE");
    StartGame(1, record);
    int turn = Await(turns, 0);
    At(turn + 3000, std::make_shared<SolveInputMessage>());
    At(turn + 3100, Letter('B', 0));
    At(turn + 3200, Letter('C', 2));
    At(turn + 3300, std::make_shared<SubmitInputMessage>());
    RunTo(turn + 3400);
    EXPECT_TRUE(model->GetSolveState().Entries().empty());
    EXPECT_TRUE(model->GetSolveState().GetUnrevealedConsonantIndices().empty());
    EXPECT_EQ(model->GetScoreModel().Turns(), 6);
}

TEST_F(WordWheelFaults, TimeAwayOutlastingTheSpeedBonusTakesAllOfItAndAPausedBonusLosesNothing) {
    StartGame(0, tivra::Value::MakeObject());
    int turn = Await(turns, 0);
    RunTo(turn + 2500);
    int speed = model->GetScoreModel().SpeedScore();
    EXPECT_EQ(speed, 5000 - 25 * 2);
    // Spinning: the speed bonus waits, and time away while it waits costs it nothing.
    At(turn + 3000, std::make_shared<SpinInputMessage>());
    EXPECT_FALSE(model->GetBonusTimer().IsScheduled());
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(600));
    // Ticks are 1000 ms apart, so the third falls at turn + 3000, just before the spin pauses the
    // bonus: 5000 - 75 = 4925.
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 5000 - 25 * 3);
    EXPECT_FALSE(model->GetBonusTimer().IsScheduled());
    // Calling a letter, it counts again; a long absence takes every tick it had left.
    Await(keyboards, 0);
    ASSERT_TRUE(model->GetBonusTimer().IsScheduled());
    // 4925 points at 25 a tick are 197 ticks, or 197 s. An absence of 250 s outlasts them, and the
    // score must stop at 0, not go below it.
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(250000));
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), 0);
    EXPECT_EQ(model->GetBonusTimer().RemainingTicks(), 0);
    EXPECT_FALSE(model->GetBonusTimer().IsActive());
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
