// The rules one at a time: settings, the board and its fill, falls, swaps, matches, scores, levels, clocks and
// the powerup, on boards painted after the intro.

#include <gtest/gtest.h>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"
#include "legacy/halvex_math.h"

namespace Tivra3PrimeMatch3 {
namespace {

// A cause for a match detection that holds nothing; a fall's matches count as cascades.
class CauseGA : public GameAction {
public:
    explicit CauseGA(bool fall = false) : fall(fall) {}
    std::string GetName() const override { return "Cause"; }
    int GetDuration() override { return 0; }
    bool IncrementsComboScoreOnMatch() override { return fall; }
    bool fall;
};

// A test that paints the board first waits until it rests, then writes colours and types straight
// into the model and runs detection or sends an input. The wait matters: GemAt gives null for a
// space that holds no gem, as can happen while gems are falling.
class RulesTest : public testing::Match3Fixture {
protected:
    // Changes the colour alone: the gem keeps its id, place and type. Painting does not turn a
    // special gem plain, so tests set special types after they paint.
    void Paint(int x, int y, GemColor c) { GemAt(x, y)->gemColor = c; }
    // No move anywhere: along a row the colour steps by 1, along a column by 3 (of 7).
    void PaintBase() {
        for (int x = 0; x < Constants().BOARD_COLUMNS; ++x) {
            for (int y = 0; y < Constants().BOARD_ROWS; ++y) {
                // Row 0 reads 0 to 6 and then 0 again; column 0 reads 0, 3, 6, 2, 5, 1, 4, 0. A
                // swap can line up three only if two gems of one colour already stand within two
                // spaces of each other in a row or column, and here equal colours in a line are
                // seven apart.
                Paint(x, y, GemColor((x + 3 * y) % 7));
            }
        }
    }
    // Runs one match detection on the spot, with no swap and no game time passing. The default
    // cause is not a fall, so the matches score without the cascade bonus.
    void Detect() {
        CauseGA cause;
        Play()._matchProcess->PerformMatchDetection(&cause);
    }
    // The end of this 1 ms action brings the checks made on a resting board, such as a level-up
    // that is due or a reshuffle when no move is left. The 200 ms of frames give them time to run.
    void Nudge() {
        GameActionPerformer::Perform<GeneralPurposeGA>(0, 1, nullptr);
        for (int i = 0; i < 10; ++i) {
            Frame(20);
        }
    }
};

TEST_F(RulesTest, SettingsAreDerivedAndClamped) {
    // The pairs behind join and start belong to the local array of cases, not to the Keys members,
    // so a Case must not be copied out of this test.
    struct Case {
        Keys join;
        Keys start;
        // Limits at work in the cases: 12 columns become 10 and 3 rows become 5; MMC "7,9" lifts 6
        // columns to 7. One colour becomes 3, or 2 when MMG asks for a range of 1 to 1. PT of 90
        // stops at 60000 ms and PTC of 9 at 4, but without PT the colours to remove stay 0. MMB is
        // in seconds, and "0.2,30" is held to 500 to 20000 ms.
        int columns, rows, colors, partyMs, colorsToRemove, minRate, maxRate, maxLevel;
        // Entries are limited one by one: 200 comes down to 64, the number of spaces on an 8 by 8
        // board, while 15 and 25 beside it stay.
        std::vector<int> blocks;
    } cases[] = {
        {{}, {}, 8, 8, 7, 0, 0, 2000, 10000, 6, {15, 20, 25}},
        {{{"L", "0"}}, {{"C", "12"}, {"R", "3"}}, 10, 5, 7, 0, 0, 2000, 10000, 5, {15, 20, 25}},
        {{}, {{"MMC", "7,9"}, {"C", "6"}}, 7, 8, 7, 0, 0, 2000, 10000, 6, {15, 20, 25}},
        {{}, {{"GC", "1"}}, 8, 8, 3, 0, 0, 2000, 10000, 6, {15, 20, 25}},
        {{}, {{"MMG", "1,1"}, {"GC", "1"}}, 8, 8, 2, 0, 0, 2000, 10000, 6, {15, 20, 25}},
        {{}, {{"PT", "90"}, {"PTC", "9"}}, 8, 8, 7, 60000, 4, 2000, 10000, 6, {15, 20, 25}},
        {{}, {{"GC", "3"}, {"PTC", "9"}}, 8, 8, 3, 0, 0, 2000, 10000, 6, {15, 20, 25}},
        {{}, {{"MMB", "0.2,30"}, {"BS", "15,200,25"}}, 8, 8, 7, 0, 0, 500, 20000, 6, {15, 64, 25}},
    };
    // StartGame adds its join keys to the SDK's record without clearing it, and creates another
    // model object. Each case therefore needs a fixture of its own, or keys of an earlier case
    // would leak into it.
    for (const Case& c : cases) {
        SetUp();
        StartGame(c.join, c.start);
        GameModelConstants& k = model->Constants();
        EXPECT_EQ(k.BOARD_COLUMNS, c.columns);
        EXPECT_EQ(k.BOARD_ROWS, c.rows);
        EXPECT_EQ(int(k.GEM_COLORS), c.colors);
        EXPECT_EQ(k.PARTY_TIME_DURATION, c.partyMs);
        EXPECT_EQ(k.PARTY_TIME_COLORS_TO_REMOVE, c.colorsToRemove);
        EXPECT_EQ(k.MIN_BLOCK_SPAWN_RATE, c.minRate);
        EXPECT_EQ(k.MAX_BLOCK_SPAWN_RATE, c.maxRate);
        EXPECT_EQ(k.MAX_LEVEL, c.maxLevel);
        EXPECT_EQ(k.BLOCKS_SEQUENCE, c.blocks);
        EXPECT_EQ(k.EDGE_BLOCK_SPAWN_CHANCE, 0.2f);
        TearDown();
    }
    // The loop's last pass ended in TearDown, so this run needs its own SetUp. One key, HS at 0,
    // turns on both flags.
    SetUp();
    StartGame({}, {{"HS", "0"}});
    EXPECT_TRUE(model->Constants().PREVENT_MOVES_UNTIL_IDLE_BOARD);
    EXPECT_TRUE(model->Constants().PREVENT_FILL_UNTIL_STATIC_BOARD);
}

TEST_F(RulesTest, TheFirstBoardHoldsNoMatchAndIsAnnouncedBottomUp) {
    sdk->gameName = "match3tivra3prime";
    // StartGame would start the run at once and the creation events would be over before a test
    // could listen. The steps are done by hand here so that the recorder is in place between
    // MakeRuntime and Start.
    model = &scene->CreateObject(Model::kObjectName)->AddComponent<ModelHost>()->GetModel();
    MakeRuntime();
    testing::Recorder<GemCreationEvent> created;
    created.Listen(*runtime, GemCreationEvent::ID);
    tivra::Value record = tivra::Value::MakeObject();
    record["Seed"] = 99;
    Start(record);
    ASSERT_EQ(created.seen.size(), 64u);
    // Events come column by column, each from row 0 up, so gem (x, y) has index 8x + y: index 7 is
    // the top of column 0 and index 8 the bottom of column 1. The ids run the other way within a
    // column, as the last check shows.
    EXPECT_EQ(created.seen[0]._gemId, GemAt(0, 0)->GemID);
    EXPECT_EQ(created.seen[7]._gemId, GemAt(0, 7)->GemID);
    EXPECT_EQ(created.seen[8]._gemId, GemAt(1, 0)->GemID);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            GemColor c = GemAt(x, y)->gemColor;
            // Looking only right and up is enough, since each run of three has a leftmost or
            // lowest gem from which it is found. The bound keeps GemAt on the board.
            if (x + 2 < 8) {
                EXPECT_FALSE(GemAt(x + 1, y)->gemColor == c && GemAt(x + 2, y)->gemColor == c);
            }
            if (y + 2 < 8) {
                EXPECT_FALSE(GemAt(x, y + 1)->gemColor == c && GemAt(x, y + 2)->gemColor == c);
            }
        }
    }
    // The top of column 0 is the first gem made: the serial starts at 0 with every run.
    EXPECT_EQ(GemAt(0, 7)->GemID, "0");
}

TEST_F(RulesTest, RocketsPointToTheLongestStretchOfBoard) {
    StartGame({}, {});
    WaitIdle();
    // The stretches in spaces: (0, 5) has 7 to the right against 5 down, (6, 4) has 6 to the left
    // against 4 down, (1, 3) has 6 to the right against 4 up. In the corners (0, 0) and (7, 7) two
    // directions tie at 7, and the vertical one wins.
    struct Case {
        int x, y;
        RocketDirection d;
    } cases[] = {{0, 0, RocketDirection::Up},   {7, 7, RocketDirection::Down}, {0, 5, RocketDirection::Right},
                 {2, 7, RocketDirection::Down}, {6, 4, RocketDirection::Left}, {1, 3, RocketDirection::Right}};
    for (const Case& c : cases) {
        GemAt(c.x, c.y)->ConvertGemToType(GemType::Rocket);
        EXPECT_EQ(GemAt(c.x, c.y)->rocketDirection, c.d) << c.x << "," << c.y;
    }
}

TEST_F(RulesTest, ASpaceDestroysOnlyTheGemStandingInIt) {
    StartGame({}, {});
    WaitIdle();
    SpaceModel* top = TheBoard().GetSpace(0, 7);
    SpaceModel* below = TheBoard().GetSpace(0, 6);
    GemModel* falling = top->Gem;
    GemModel* gone = below->Gem;
    // The lower space must be emptied before it can take the gem above. A destroyed gem is gone
    // from the warehouse, where looking up its id then gives null.
    below->DestroyGem(false);
    EXPECT_EQ(GemsWarehouseModel::GetWarehouse().GetGem(gone->GemID), nullptr);
    // The gem now stands in row 6 and row 7 is empty. If the upper space still held on to it, the
    // next DestroyGem would remove a gem that has moved on, and the lookup by id would show it.
    below->TakeGem(*top);
    // The emptied space has nothing left to destroy; the gem is now its new space's.
    top->DestroyGem(false);
    EXPECT_EQ(GemsWarehouseModel::GetWarehouse().GetGem(falling->GemID), falling);
    // The right to destroy the gem has to move along with it, or the new space could not remove it
    // below.
    EXPECT_EQ(below->gemDestructorHolder.context, falling);
    below->DestroyGem(false);
    EXPECT_EQ(GemsWarehouseModel::GetWarehouse().GetGem(falling->GemID), nullptr);
    EXPECT_EQ(below->Gem, nullptr);
    EXPECT_EQ(falling->CurrentSpace, nullptr);
}

TEST_F(RulesTest, FallsFollowIntegerKinematics) {
    // From rest the time is the square root of 2d/a, rounded to the nearest millisecond. With 1000
    // units to a space and 70000 units per second squared, one space takes sqrt(2000 / 70000) =
    // 0.16903 s, or 169 ms; three take 292.8, so 293.
    const int expected[] = {169, 239, 293, 338, 378, 414, 447, 478, 507, 535, 561};
    for (int spaces = 1; spaces <= 11; ++spaces) {
        EXPECT_EQ(FallGA::GetMaxTimeInMilliseconds(spaces * 1000, 0, 70000), expected[spaces - 1]) << spaces;
    }
    // The speed after that first space: 169 ms at 70000 gives 11830 units per second, in whole
    // numbers.
    EXPECT_EQ(Tivra3PrimeLegacy::HalvexMath::Div(169 * 70000, 1000), 11830);
    // The second space, entered at that speed, takes 70 ms. 169 + 70 = 239, the time for two
    // spaces in one fall, so a fall timed space by space agrees with one timed as a whole.
    EXPECT_EQ(FallGA::GetMaxTimeInMilliseconds(1000, 11830, 70000), 70);
}

TEST_F(RulesTest, ASwapThatMatchesNothingGoesBack) {
    StartGame({}, {});
    WaitIdle();
    // The swapped gems have colours 0 and 1, and on this pattern no single swap makes a match.
    PaintBase();
    GemModel* a = GemAt(0, 0);
    GemModel* b = GemAt(1, 0);
    testing::Recorder<GemSwapEvent> swaps;
    swaps.Listen(*runtime, GemSwapEvent::ID);
    int start = Time();
    Swap(0, 0, 1, 0);
    // By now the way back has begun but not ended: both events are in, and the gems stay locked so
    // that no other action can take them. The lock goes only when the second swap is over.
    PlayUntil(start + 200);
    ASSERT_EQ(swaps.seen.size(), 2u);
    EXPECT_FALSE(swaps.seen[0].isSwapBack);
    EXPECT_TRUE(swaps.seen[1].isSwapBack);
    EXPECT_TRUE(a->IsLocked());
    PlayUntil(start + 400);
    EXPECT_EQ(GemAt(0, 0), a);
    EXPECT_EQ(GemAt(1, 0), b);
    EXPECT_FALSE(a->IsLocked());
    // -1 means that nothing was submitted: the run is still going.
    EXPECT_EQ(SubmittedScore(), -1);
    EXPECT_EQ(model->GetScoreModel().GetScore(), 0);
}

TEST_F(RulesTest, LargerShapesWinAndMakeTheirSpecialGems) {
    StartGame({}, {});
    WaitIdle();
    PaintBase();
    const GemColor R = GemColor::Red;
    // Six in a row: a hypercube from the first five, on the one nearest their centre; the sixth stays.
    for (int x = 0; x < 6; ++x) {
        Paint(x, 0, R);
    }
    // An L in the top left corner (column 0 down from the top, the top row to the right): a star on the gem nearest
    // the centre of its five, (0.6, 6.4): (0, 6) and (1, 7) are as near, and (0, 6) comes first.
    Paint(0, 7, GemColor::Blue);
    Paint(0, 6, GemColor::Blue);
    Paint(0, 5, GemColor::Blue);
    Paint(1, 7, GemColor::Blue);
    Paint(2, 7, GemColor::Blue);
    GemModel* sixth = GemAt(5, 0);
    testing::Recorder<MatchEvent> matches;
    matches.Listen(*runtime, MatchEvent::ID);
    // Detection works at once, so the matches, the new gem types, the locks and the score can all
    // be read without playing a frame.
    Detect();
    ASSERT_EQ(matches.seen.size(), 2u);
    // The order counts: the five in a row is found before the L. Columns 0 to 4 have their centre
    // at column 2, which is where the hypercube appears.
    EXPECT_EQ(matches.seen[0].gemsInvolvedInMatch.size(), 5u);
    EXPECT_STREQ(matches.seen[0].matchPattern->Name(), "Match5Case");
    EXPECT_STREQ(matches.seen[1].matchPattern->Name(), "LShapeCase");
    EXPECT_EQ(GemAt(2, 0)->gemType, GemType::Hypercube);
    EXPECT_EQ(GemAt(0, 6)->gemType, GemType::Star);
    // The same gem as before, not a new one of the same colour, and free to be moved or matched.
    EXPECT_EQ(GemAt(5, 0), sixth);
    EXPECT_FALSE(sixth->IsLocked());
    // Level 1 from no cascade: 10 + 20 for the five, 10 + 20 for the L.
    EXPECT_EQ(model->GetScoreModel().GetScore(), 60);
}

TEST_F(RulesTest, APlusSignIsTwoMatchesOrOneArrowShape) {
    for (const char* arrows : {"0", "1"}) {
        SetUp();
        StartGame({}, {{"AK", arrows}});
        WaitIdle();
        PaintBase();
        // A plus at (3, 3): the row 2..4 and the column 2..4.
        for (int i = 2; i <= 4; ++i) {
            Paint(i, 3, GemColor::Purple);
            Paint(3, i, GemColor::Purple);
        }
        testing::Recorder<MatchEvent> matches;
        matches.Listen(*runtime, MatchEvent::ID);
        Detect();
        // Without the arrow shape the row and the column are separate matches of three that share
        // the gem at (3, 3). Each scores 10, as neither comes from a cascade.
        if (arrows[0] == '0') {
            ASSERT_EQ(matches.seen.size(), 2u);
            EXPECT_EQ(model->GetScoreModel().GetScore(), 20);
        } else {
            ASSERT_EQ(matches.seen.size(), 1u);
            EXPECT_STREQ(matches.seen[0].matchPattern->Name(), "Match4ArrowKeysCase");
            EXPECT_EQ(GemAt(3, 3)->gemType, GemType::Rocket);
            // The arrow shape is the row of three with the gem above its middle. The gem below the
            // crossing is not part of it, so it must not be locked.
            EXPECT_FALSE(GemAt(3, 2)->IsLocked());
        }
        TearDown();
    }
}

TEST_F(RulesTest, ComboScoresClimbTheTableAndStopAtTheTop) {
    StartGame({}, {});
    WaitIdle();
    testing::Recorder<ScoreUpdatedEvent> scores;
    scores.Listen(*runtime, ScoreUpdatedEvent::ID);
    // Only a cause that counts as a fall climbs the combo table; with the default cause, matches
    // stay at the base score.
    CauseGA fall(true);
    for (int i = 0; i < 10; ++i) {
        Score().OnMatch(&fall, 3);
    }
    std::vector<int> increments;
    for (const auto& e : scores.seen) {
        increments.push_back(e.increment);
    }
    EXPECT_EQ(increments, (std::vector<int>{10, 20, 30, 40, 60, 80, 110, 160, 210, 210}));
    EXPECT_EQ(scores.seen.back().combo, 8);
    ScoreReport& report = Score().GetScoreReport();
    EXPECT_EQ(report.MatchesScore(), 100);
    // The ten increments add up to 930. Each match books its base 10 as match score, 100 in all,
    // and the remaining 830 goes to combos.
    EXPECT_EQ(report.CombosScore(), 930 - 100);
    // Four special gems in one match: 20, 40, 50, 60.
    Score().ResetMatchContext();
    int specials[4];
    for (int& s : specials) {
        // The base of 20 is multiplied by 1, 2, 2.5 and 3 in turn. The count runs on from call to
        // call, hence the reset before the loop.
        s = Score().OnSpecialGemDetonatedDuringMatch(20);
    }
    EXPECT_EQ(std::vector<int>(specials, specials + 4), (std::vector<int>{20, 40, 50, 60}));
}

TEST_F(RulesTest, LevelsScaleScoresAndTheHintNeverTakesALevelBack) {
    for (int level = 1; level <= 6; ++level) {
        const int expected[] = {15, 22, 30, 37, 45, 52};
        // Each level adds half of the base, and fractions are dropped: at level 2, 15 x 1.5 = 22.5
        // gives 22; at level 6, 15 x 3.5 = 52.5 gives 52.
        EXPECT_EQ(LevelCompleteDetector::AdjustScoreByLevel(level, 15), expected[level - 1]);
    }
    StartGame({}, {});
    WaitIdle();
    testing::Recorder<ScoreUpdatedEvent> scores;
    scores.Listen(*runtime, ScoreUpdatedEvent::ID);
    // A hint costs 50 but the score stops at 0, so only the 30 points really taken are booked as
    // hint score. The event still carries the full -50. At 0 a further hint changes nothing and
    // sends no event.
    Score().IncrementScore(30, ScoreUpdateSource::Gem);
    Send(std::make_shared<HintPressedInputMessage>());
    EXPECT_EQ(Score().GetScore(), 0);
    EXPECT_EQ(Score().GetScoreReport().HintScore(), 30);
    EXPECT_EQ(scores.seen.back().increment, -50);
    size_t seen = scores.seen.size();
    Send(std::make_shared<HintPressedInputMessage>());
    EXPECT_EQ(scores.seen.size(), seen);
    // To level 3 at 1500; a hint stops at its start, 1475.
    Score().IncrementScore(1500, ScoreUpdateSource::Gem);
    // The level does not change as the points come in; it moves once the board rests, which Nudge
    // brings about. Level 2 is skipped, so the whole 1500 is booked to level 1.
    Nudge();
    LevelCompleteDetector& levels = *Play()._levelCompleteDetector;
    ASSERT_EQ(levels.GetCurrentLevel(), 3);
    EXPECT_EQ(Score().GetScoreReport().scorePerLevel.at(1), 1500);
    Send(std::make_shared<HintPressedInputMessage>());
    // The full cost would leave 1450, below the level's start, so only 25 points go. With the 30
    // from before, the hint score is 55.
    EXPECT_EQ(Score().GetScore(), 1475);
    EXPECT_EQ(Score().GetScoreReport().HintScore(), 55);
    // Level 3 runs from 1475 to 3075, a span of 1600. 160 points short of the end is a tenth of
    // it, so 90 percent.
    EXPECT_EQ(levels.GetLevelProgress(3075 - 160), 90);
    // A 5-gem swap match at level 3: adj(10) + adj(20) = 20 + 40.
    CauseGA swap;
    int before = Score().GetScore();
    Score().OnMatch(&swap, 5);
    EXPECT_EQ(Score().GetScore() - before, 60);
}

TEST_F(RulesTest, ALockHeldByAnUnfinishedActionGoesStaleAfter5001Ms) {
    StartGame({}, {});
    WaitIdle();
    CauseGA holder;
    CauseGA other;
    GemModel* gem = GemAt(4, 4);
    gem->Lock(&holder, nullptr);
    // While one action holds the lock, another cannot take it. Naming the present holder as the
    // second argument, as the next line does, allows the lock to be taken again.
    EXPECT_THROW(gem->Lock(&other, nullptr), std::logic_error);
    gem->Lock(&holder, &holder);
    int locked = Time();
    PlayUntil(locked + 5000);
    gem->Unlock(&other);
    // The limit is compared with the time really reached, as play moves in frames of 20 ms. At
    // 5000 ms the foreign Unlock must leave the lock in place; one frame later the lock is stale
    // and the same call opens it.
    EXPECT_EQ(gem->IsLocked(), Time() - locked < 5001);
    PlayUntil(locked + 5001);
    gem->Unlock(&other);
    EXPECT_FALSE(gem->IsLocked());
}

TEST_F(RulesTest, ACancelledActionNeverEndsAndItsNeighboursStillDo) {
    StartGame({}, {});
    PlayUntil(3000);
    // Declared before the actions, because their end callbacks write to it by reference.
    std::vector<std::string> ended;
    auto cancelled = GameActionPerformer::PerformAction(
        std::make_shared<GeneralPurposeGA>(0, 200, nullptr, [&ended] { ended.push_back("cancelled"); }));
    auto kept = GameActionPerformer::PerformAction(
        std::make_shared<GeneralPurposeGA>(50, 100, nullptr, [&ended] { ended.push_back("kept"); }));
    ASSERT_TRUE(cancelled->IsScheduled());
    // An action wakes at its delay plus its duration: 0 + 200 for this one, 50 + 100 for the
    // other.
    EXPECT_EQ(cancelled->GetWakeupTime(), Time() + 200);
    EXPECT_EQ(kept->GetWakeupTime(), Time() + 150);
    cancelled->CancelAction();
    EXPECT_FALSE(cancelled->IsScheduled());
    cancelled->CancelAction();  // a second cancel finds nothing to take out
    // Well past both wake-up times, so a cancelled action that was still scheduled would have
    // shown up by now.
    PlayUntil(Time() + 1000);
    EXPECT_EQ(ended, std::vector<std::string>{"kept"});
}

TEST_F(RulesTest, TheTurboTimeBonusIsReportedInSeconds) {
    StartGame({{"GM", "2"}}, {{"ETT", "0"}});
    PlayUntil(4000);
    model->GetModelTimer().AddTime(7500);
    ScoreReport& report = Score().GetScoreReport();
    auto stats = report.GetKeyStats(false);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[2].name, "TOTAL TIME BONUS");
    EXPECT_EQ(stats[2].value, "7.5");
    model->GetModelTimer().AddTime(4500);
    // The stats are asked for again, since the earlier list keeps its old text. The total is now
    // 7500 + 4500 = 12000 ms, and whole seconds are written without a decimal point.
    EXPECT_EQ(report.GetKeyStats(false)[2].value, "12");
}

TEST_F(RulesTest, ScorePerLevelBooksEachLevelsOwnPoints) {
    StartGame({}, {});
    ScoreReport& report = Score().GetScoreReport();
    // The second argument is the run's total score, not the level's own points. Level 2 gets 1500
    // - 520 = 980, and a second call for it is ignored; level 3 gets 1600 - 1500 = 100.
    report.AddScoreForLevel(1, 520);
    report.AddScoreForLevel(2, 1500);
    report.AddScoreForLevel(2, 1700);
    report.AddScoreForLevel(3, 1600);
    EXPECT_EQ(report.scorePerLevel, (std::map<int, int>{{1, 520}, {2, 980}, {3, 100}}));
}

TEST_F(RulesTest, TheCountdownAndTheClockTickAndGiveWayToLostTime) {
    StartGame({{"L", "0"}}, {{"MT", "200"}});
    testing::Recorder<GeneralTimerUpdateEvent> go;
    go.Listen(*runtime, GeneralTimerUpdateEvent::ID);
    PlayUntil(4600);
    std::vector<int> left;
    for (const auto& e : go.seen) {
        left.push_back(e.timeLeft);
    }
    EXPECT_EQ(left, (std::vector<int>{2000, 1000, 0}));
    EXPECT_TRUE(model->GetModelTimer().HasStarted());
    PlayUntil(5600);
    // The clock goes down in steps of a second, and one step of the 180000 ms has passed.
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 179000);
    // Lost time beyond what is left leaves 1 ms, and the clock ends at its next tick... unless time comes back.
    model->GetModelTimer().AddTime(30000);
    // 179000 + 30000 would be 209000, but MT caps the clock at 200 seconds. Only the 21000 ms that
    // fitted count as extra time.
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 200000);
    EXPECT_EQ(model->GetModelTimer().TotalExtraTime, 21000);
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(500000));
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 1);
    PlayUntil(7000);
    EXPECT_TRUE(model->GameIsOver());
}

TEST_F(RulesTest, LostTimeDuringTheCountdownComesOffItFirst) {
    StartGame({{"L", "0"}}, {});
    PlayUntil(3000);
    ASSERT_EQ(model->GetGoTimeLeft(), 2000);
    // Of the 5000 ms, 2000 use up the rest of the countdown, and the other 3000 come off the
    // clock.
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(5000));
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 180000 - 3000);
}

TEST_F(RulesTest, NineMatchesFillTheMeterAndTheUpgradeClimbsTheRanks) {
    StartGame({}, {{"PU", "1"}});
    WaitIdle();
    testing::Recorder<PowerUpMeterFillEvent> fills;
    fills.Listen(*runtime, PowerUpMeterFillEvent::ID);
    testing::Recorder<PowerUpStateChangeEvent> states;
    states.Listen(*runtime, PowerUpStateChangeEvent::ID);
    PowerUpModel& powerUps = *Play()._powerUpModel;
    Match3Case three;
    // A match of three fills 30 of the meter's 250. Eight make 240; the ninth would make 270 and
    // is cut to a full meter. The tenth finds it full and sends no event, hence nine fills and a
    // single change of state.
    for (int i = 0; i < 10; ++i) {
        powerUps.OnMatch(three);
    }
    ASSERT_EQ(fills.seen.size(), 9u);
    EXPECT_FLOAT_EQ(fills.seen[7].fillProgress, 240.0f / 250.0f);
    EXPECT_FLOAT_EQ(fills.seen[8].fillProgress, 1.0f);
    EXPECT_EQ(fills.seen[8].powerUp, PowerUpType::GemUpgrade);
    ASSERT_EQ(states.seen.size(), 1u);
    // Pressed with nothing selected it waits; a swap returns it; selecting a power gem then upgrades it to a rocket.
    Send(std::make_shared<PowerUpPressedInputMessage>());
    EXPECT_EQ(powerUps.GetCurrentPowerUpState(), PowerUpState::Queued);
    // In this test it is a press of the hint that returns the waiting powerup to Ready.
    Send(std::make_shared<HintPressedInputMessage>());
    EXPECT_EQ(powerUps.GetCurrentPowerUpState(), PowerUpState::Ready);
    Send(std::make_shared<PowerUpPressedInputMessage>());
    GemModel* gem = GemAt(4, 4);
    // The rank is set by hand, so that the upgrade has a known next step, from Power to Rocket.
    gem->gemType = GemType::Power;
    testing::Recorder<GemUpgradeEvent> upgrades;
    upgrades.Listen(*runtime, GemUpgradeEvent::ID);
    auto select = std::make_shared<GemSelectInputMessage>();
    select->Init(gem->GemID, std::make_shared<PointerEventData>());
    Send(select);
    ASSERT_EQ(upgrades.seen.size(), 1u);
    EXPECT_EQ(upgrades.seen[0].oldRank, GemType::Power);
    EXPECT_EQ(upgrades.seen[0].newRank, GemType::Rocket);
    EXPECT_EQ(gem->gemType, GemType::Rocket);
    EXPECT_EQ(powerUps.GetNumberOfActivations(), 1);
    // Using the powerup empties the meter, and this last fill event no longer names a powerup.
    EXPECT_FLOAT_EQ(fills.seen.back().fillProgress, 0.0f);
    EXPECT_EQ(fills.seen.back().duration, 100);
    EXPECT_EQ(fills.seen.back().powerUp, PowerUpType::NONE);
}

TEST_F(RulesTest, SpecialGemsGoOffAtTimesUpOutsideTheLegacyRules) {
    for (const char* legacy : {"0", "1"}) {
        SetUp();
        StartGame({{"L", legacy}}, {{"T", "5"}});
        WaitIdle();
        // Nobody swaps in this run and the pattern holds no match, so any points must come from
        // the power gem going off at the end. Under the legacy rules it does not, and the score
        // stays 0.
        PaintBase();
        // Away from the edge, so that all eight neighbours exist: 20 + 8 x 5 = 60.
        GemAt(4, 4)->gemType = GemType::Power;
        testing::Recorder<TimesUpEvent> timesUp;
        timesUp.Listen(*runtime, TimesUpEvent::ID);
        testing::Recorder<PowerExplodeMainGemEvent> blasts;
        blasts.Listen(*runtime, PowerExplodeMainGemEvent::ID);
        PlayToEnd(60000);
        ASSERT_EQ(timesUp.seen.size(), 1u);
        ASSERT_EQ(sdk->submissions.size(), 1u);
        if (legacy[0] == '0') {
            ASSERT_EQ(blasts.seen.size(), 1u);
            // The power gem (20) and the eight gems of its square (5 each), and whatever falls after.
            EXPECT_GE(SubmittedScore(), 60);
            EXPECT_EQ(SubScore("POWER SHAPES"), 60);
        } else {
            EXPECT_TRUE(blasts.seen.empty());
            EXPECT_EQ(SubmittedScore(), 0);
        }
        TearDown();
    }
}

TEST_F(RulesTest, TheReminderFollowsTheGamesFinished) {
    for (int games : {2, 4}) {
        SetUp();
        // Stored before StartGame, so that the run finds the count from its beginning.
        sdk->storage.ints["gamesFinished"] = games;
        StartGame({}, {{"PU", "1"}, {"B", "3"}});
        WaitIdle();
        PowerUpModel& powerUps = *Play()._powerUpModel;
        Match5Case five;
        for (int i = 0; i < 5; ++i) {
            powerUps.OnMatch(five);
        }
        testing::Recorder<ShowReminderEvent> shown;
        shown.Listen(*runtime, ShowReminderEvent::ID);
        // Fourteen swaps must show nothing in either case. The fifteenth brings the reminder for a
        // player with 2 finished games and not for one with 4.
        for (int i = 0; i < 14; ++i) {
            Play()._reminderModel->OnSwap();
        }
        EXPECT_TRUE(shown.seen.empty());
        Play()._reminderModel->OnSwap();
        EXPECT_EQ(shown.seen.size(), games == 2 ? 1u : 0u);
        // Long enough for a reminder that was shown to have gone away by itself.
        PlayUntil(Time() + 6100);
        EXPECT_FALSE(Play()._reminderModel->IsReminderVisible);
        TearDown();
    }
}

TEST_F(RulesTest, TheHintNamesTheGemToSwapAndItsDirection) {
    StartGame({}, {});
    WaitIdle();
    PaintBase();
    // Red, red, green along the bottom with a red above the green: that red, down. The pattern's red at (1, 2) makes
    // the same red a second move (left, into column 1), which the legacy rules do not list twice.
    Paint(0, 0, GemColor::Red);
    Paint(1, 0, GemColor::Red);
    Paint(2, 0, GemColor::Green);
    Paint(2, 1, GemColor::Red);
    auto hint = model->GetHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GemId, GemAt(2, 1)->GemID);
    EXPECT_EQ(hint->Column, 2);
    EXPECT_EQ(hint->Row, 1);
    EXPECT_EQ(hint->SwapDirection, SuggestedSwapDirection::Down);
    MoveDetectionProcess detection;
    const auto& moves = detection.DetectMoves(false);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].MoveType, PotentialMoveType::Match3);
    // A hypercube is always a move, and costs the board's stream one draw.
    PaintBase();
    // PaintBase has just wiped out the red move from above, so the single move found is the
    // hypercube's. It needs no match to count.
    GemAt(5, 5)->gemType = GemType::Hypercube;
    EXPECT_EQ(detection.DetectMoves(false).size(), 1u);
    EXPECT_EQ(detection.DetectMoves(false)[0].MoveType, PotentialMoveType::Hypercube);
}

TEST_F(RulesTest, TwoRocketsSwappedUpAndDownClearTheirColumnAndBothEdgeRows) {
    StartGame({}, {{"SC", "1"}});
    WaitIdle();
    PaintBase();
    // SC is set for this run, so swapping the two rockets is a combo. They stand one above the
    // other, and the swap along the column decides which lines are cleared.
    GemAt(3, 3)->ConvertGemToType(GemType::Rocket);
    GemAt(3, 4)->ConvertGemToType(GemType::Rocket);
    testing::Recorder<ComboSwapEvent> combos;
    combos.Listen(*runtime, ComboSwapEvent::ID);
    testing::Recorder<RocketExplodeGemEvent> explosions;
    explosions.Listen(*runtime, RocketExplodeGemEvent::ID);
    Swap(3, 3, 0, 1);
    PlayUntil(Time() + 1500);
    ASSERT_EQ(combos.seen.size(), 1u);
    // Both rockets, the six other gems of column 3, and the fourteen other gems of rows 0 and 7.
    EXPECT_EQ(explosions.seen.size(), 22u);
    ScoreReport& report = Score().GetScoreReport();
    // Each blown gem scores 5, doubled by the combo; the combo itself 40.
    EXPECT_EQ(report.RocketGemScore, 200);
    // The two rockets add nothing to the 200, which is 20 other gems x 5 x 2; with 40 for the
    // combo that makes 240. Gems set off later can only raise the total, so this is a lower bound.
    EXPECT_GE(report.PowerUpsScore(), 240);
}

TEST_F(RulesTest, AStarInTheCornerSweepsItsTwoArmsOnSchedule) {
    StartGame({}, {});
    WaitIdle();
    PaintBase();
    GemModel* star = GemAt(0, 0);
    star->gemType = GemType::Star;
    std::vector<std::pair<int, int>> timeline;  // (event id, game time)
    // Keeps the id and the game time of each event, so that the schedule can be checked and not
    // just the count. The inner lambda copies id, as the parameter is gone once note returns, but
    // refers to timeline, which lasts as long as the test.
    auto note = [&](int id) {
        runtime->AddEventListener(
            id, Tivra3PrimeLegacy::IEventListener(
                    this, std::to_string(id),
                    [&timeline, this, id](const Tivra3PrimeLegacy::IEvent&) { timeline.emplace_back(id, Time()); }));
    };
    testing::Recorder<StarGemBeginEvent> begins;
    begins.Listen(*runtime, StarGemBeginEvent::ID);
    note(StarExplodeRegularGemEvent::ID);
    note(StarGemEndEvent::ID);
    int start = Time();
    auto context = std::make_shared<SpecialGemsActivationContext>();
    // Sets the star off directly, without a match, so nothing else explodes by way of a match
    // around it.
    ASSERT_TRUE(Play()._specialGemsActivator->ActivateLockableGemIfSpecial(0, star->gemColor, star, nullptr, context));
    PlayUntil(start + 2100);
    ASSERT_EQ(begins.seen.size(), 1u);
    // From the corner each arm is 7 gems long: 7 x 150 + 800 = 1850 ms.
    EXPECT_EQ(begins.seen[0].duration, 7 * 150 + 800);
    // Fourteen gems on the two arms; the farthest explodes 150 x 6 + 800 ms in, and the star ends at 2000.
    int exploded = 0;
    int lastExplosion = 0;
    int end = -1;
    for (auto [id, at] : timeline) {
        if (id == StarExplodeRegularGemEvent::ID) {
            ++exploded;
            lastExplosion = std::max(lastExplosion, at - start);
        } else {
            end = at - start;
        }
    }
    EXPECT_EQ(exploded, 14);
    EXPECT_EQ(lastExplosion, 1700);
    EXPECT_EQ(end, 2000);
}

TEST_F(RulesTest, AHypercubeSwappedWithAGemTakesThatGemsColour) {
    for (const char* legacy : {"1", "0"}) {
        SetUp();
        StartGame({{"L", legacy}}, {});
        WaitIdle();
        PaintBase();
        GemModel* cube = GemAt(3, 3);
        cube->gemType = GemType::Hypercube;
        // With no colour of its own the cube is left out of the count below.
        cube->gemColor = GemColor::None;
        GemColor color = GemAt(4, 3)->gemColor;
        // Counted before the swap, while all the gems are still there. The neighbour that is
        // swapped has the colour too, so it is among those expected to be highlighted.
        int sameColour = 0;
        for (GemModel* gem : TheBoard().Gems()) {
            sameColour += gem->gemColor == color ? 1 : 0;
        }
        testing::Recorder<GemSwapEvent> swaps;
        swaps.Listen(*runtime, GemSwapEvent::ID);
        testing::Recorder<HypercubeHighlightGemEvent> highlights;
        highlights.Listen(*runtime, HypercubeHighlightGemEvent::ID);
        testing::Recorder<HypercubeStartEvent> starts;
        starts.Listen(*runtime, HypercubeStartEvent::ID);
        // The neighbour is dragged onto the cube, from column 4 to column 3. After a real swap the
        // cube therefore stands in column 4, while the legacy rules leave it in column 3.
        Swap(4, 3, -1, 0);
        PlayUntil(Time() + 2000);
        ASSERT_EQ(starts.seen.size(), 1u) << legacy;
        // The legacy rules set it off where it stands, without a swap; the others after the swap.
        EXPECT_EQ(swaps.seen.size(), legacy[0] == '1' ? 0u : 1u);
        EXPECT_EQ(starts.seen[0].col, legacy[0] == '1' ? 3 : 4);
        EXPECT_EQ(int(highlights.seen.size()), sameColour);
        TearDown();
    }
}

TEST_F(RulesTest, ABoardWithoutAMoveIsReshuffled) {
    StartGame({}, {});
    WaitIdle();
    PaintBase();
    testing::Recorder<ReshuffleExplodeGemsEvent> explode;
    explode.Listen(*runtime, ReshuffleExplodeGemsEvent::ID);
    testing::Recorder<ReshuffleFillBoardEvent> refill;
    refill.Listen(*runtime, ReshuffleFillBoardEvent::ID);
    // Unlike a hypercube, a star is no move by itself, so the board still has none. It is there to
    // show that special gems survive the reshuffle.
    GemAt(2, 2)->gemType = GemType::Star;
    EXPECT_EQ(model->GetHint(), nullptr);
    // Painting alone sets nothing off. The missing move is noticed when the board is next checked
    // at rest, and then all 64 gems are cleared.
    Nudge();
    ASSERT_EQ(explode.seen.size(), 1u);
    EXPECT_EQ(explode.seen[0].gemIds.size(), 64u);
    PlayUntil(Time() + 3000);
    ASSERT_EQ(refill.seen.size(), 1u);
    int stars = 0;
    for (GemModel* gem : TheBoard().Gems()) {
        stars += gem->gemType == GemType::Star ? 1 : 0;
    }
    // One star as before: none lost and none added. The new board must also offer a move, or it
    // would need another reshuffle.
    EXPECT_EQ(stars, 1);
    EXPECT_NE(model->GetHint(), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
