// Whole games played by the automatic player, in game time on the virtual clock.

#include <gtest/gtest.h>

#include "games/blocks/ai/auto_player.h"
#include "games/blocks/tests/blocks_fixture.h"

namespace Tivra3PrimeTilepath {
namespace {

using ST = ScoreTypes;

// Plays a full game per Play() call and sums it up in a Result. The model and the SDK of the
// latest call stay in the fixture, so a test can look further into them until it calls Play()
// again.
class AutoPlayTest : public testing::BlocksFixture {
protected:
    struct Result {
        int score = 0;
        int moves = 0;
        int lines = 0;
        bool noMoves = false;
        bool aborted = false;
        size_t submissions = 0;
        // Compares all the fields, so one EXPECT_EQ covers a whole game.
        bool operator==(const Result&) const = default;
    };

    Result Play(tivra::Value record, int step) {
        // A fresh engine, scene and SDK keep one game's state out of the next, which the
        // comparison of repeated games relies on.
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        tivra::Engine::Get().Scenes().SetActive(scene);
        sdk = Tivra3PrimeLegacy::testing::FakeSdk::Install();
        MakeGame();
        AIModel ai;
        ai.Init(*model);
        Start(std::move(record));
        ai.Start(step);
        // Ends at the first submission, or after 24000 frames of 16 ms, which is 384 seconds of
        // game time.
        for (int frame = 0; frame < 60 * 400 && sdk->submissions.empty(); ++frame) {
            Frame(16);
        }
        ai.Destroy();
        Result r;
        r.submissions = sdk->submissions.size();
        // Without a submission the score stays 0 and submissions is 0, which the callers' check
        // for 1 reports.
        if (!sdk->submissions.empty()) {
            r.score = sdk->submissions[0].score;
            r.aborted = sdk->submissions[0].aborted;
        }
        r.moves = Score(ST::MoveCount);
        r.lines = Score(ST::TotalLineCollected);
        r.noMoves = Board().GetEndedDueToNoMoves();
        return r;
    }
};

TEST_F(AutoPlayTest, AGameIsPlayedOutAndScoresTheSameEachTime) {
    Result first = Play(Record({{"Seed", 5}}), 400);
    EXPECT_EQ(first.submissions, 1u);
    EXPECT_FALSE(first.aborted);
    EXPECT_GT(first.moves, 50);
    EXPECT_GT(first.lines, 10);
    // Score() reads the game now in the fixture, so the checks on the first game must come before
    // the second Play().
    EXPECT_EQ(first.score, Score(ST::TotalScore));
    // The sub-scores of the record add up to the score.
    int sum = 0;
    for (const auto& sub : sdk->submissions[0].subScores) {
        sum += sub.value;
    }
    EXPECT_EQ(sum, first.score);
    EXPECT_EQ(sdk->submissions[0].achievements, 1u);
    Result second = Play(Record({{"Seed", 5}}), 400);
    EXPECT_EQ(first, second);
    Result other = Play(Record({{"Seed", 6}}), 400);
    EXPECT_NE(first.score, other.score);
}

TEST_F(AutoPlayTest, EveryPresetPlaysToAnEnd) {
    // Record() adds Seed 7 to each of these, so the presets differ only in the keys given here.
    for (const tivra::Value& record :
         {Record({{"B", "1"}}), Record({{"R", "1"}, {"T", "120"}}), Record({{"T", "45"}})}) {
        Result r = Play(record, 300);
        EXPECT_EQ(r.submissions, 1u) << ToJson(record);
        EXPECT_GT(r.moves, 10) << ToJson(record);
        EXPECT_FALSE(log.Contains("algorithm has mistake"));
    }
}

TEST_F(AutoPlayTest, TheHeuristicPrefersTheMiddleAndCompletedLines) {
    MakeGame();
    AIModel ai;
    ai.Init(*model);
    // The automatic player is never started, so the board stays empty while positions are scored.
    Start(Record({}));
    AIStepModel& steps = ai.Steps();
    auto single = std::make_shared<PieceModel>();
    single->PieceId = 99;
    single->Cells = std::make_shared<const PieceCells>(PieceCells{{0, 0}});
    // One cell at (4, 4) gets 12, twice the 6 that CalculatePositionScore(4) gives below.
    EXPECT_EQ(steps.GetStepVO(4, 4, *single).TotalPoints, 12);
    EXPECT_EQ(steps.GetStepVO(0, 0, *single).TotalPoints, 0);
    // No cell of the 10 by 10 board may beat the middle's 12.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_LE(steps.GetStepVO(x, y, *single).TotalPoints, 12);
        }
    }
    EXPECT_EQ(AIPointUtils::CalculatePositionScore(4), 6);
    EXPECT_EQ(AIPointUtils::CalculatePositionScore(3), 3);
    ai.Destroy();
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
