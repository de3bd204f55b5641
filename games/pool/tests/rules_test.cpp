// The rules of the three modes, fed the events of shots: fouls, lives, groups, bonuses, pockets and ends.

#include <gtest/gtest.h>

#include "games/pool/rules/rack.h"
#include "games/pool/tests/rules_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;

TEST(PoolRecords, StartRecordDefaultsAndOverrides) {
    TestSdk sdk;
    PoolGameDataLockerConfig empty(Value::MakeObject());
    empty.OverrideStartRecordDefaults(Value::MakeObject());
    EXPECT_EQ(empty.Lives, 5);
    EXPECT_EQ(empty.Time, 300);
    EXPECT_EQ(empty.PauseTime, 1800);
    EXPECT_EQ(empty.MoveTime, 30);
    EXPECT_EQ(empty.BallInPocketPoints, 200);
    EXPECT_EQ(empty.SinkCueBallOnEightBallPenalty, -500);

    Value start = Value::MakeObject();
    start["P"] = "-300";
    start["L"] = "lots";  // not a number: the default stays
    PoolGameDataLockerConfig config(Value::MakeObject());
    config.OverrideStartRecordDefaults(start);
    ScoreConfig scores;
    scores.InitializeValues(config);
    EXPECT_EQ(scores.FoulPenalty, -300);
    EXPECT_EQ(scores.SinkCueBallPenalty, -300);
    EXPECT_EQ(scores.SinkCueBallOnEightBallPenalty, -500);
    EXPECT_EQ(config.Lives, 5);

    PoolGameJoinDataLockerConfig join(Value::MakeObject());
    EXPECT_EQ(join.GameMode.Get(), "Pool");
    EXPECT_EQ(join.TableClothColor, 0);
}

TEST(PoolScore, PartsTotalsAndSubScores) {
    TestSdk sdk;
    ScoreSO score;
    score.InitializeSO();
    ScoreTracker tracker(score);
    tracker.PrepareForNewGame();
    tracker.AddBonusPocketPoints(0);
    tracker.AddBonusPocketPoints(-50);
    EXPECT_EQ(score.BonusPocketCountValue, 0);
    tracker.AddBonusPocketPoints(200);
    EXPECT_EQ(score.BonusPocketCountValue, 1);
    EXPECT_EQ(score.BonusPocketPointsValue, 150);

    // 999 x 0.5 rounds up to a cut of 500; a negative total takes no cut.
    tracker.AddPoints(849);
    EXPECT_EQ(GameResult::From(score).TotalPlayerScore(), 999);
    tracker.SetLoseScalar(0.5f);
    EXPECT_EQ(score.PenaltyScoreValue, -500);
    tracker.AddPenalty(-1000);
    const int negative = GameResult::From(score).TotalPlayerScore();
    tracker.SetLoseScalar(0.5f);
    EXPECT_EQ(GameResult::From(score).TotalPlayerScore(), negative);

    score.SetLongestStreakBonus(3);
    EXPECT_EQ(score.LongestStreakBonusValue, 4);
    score.SetLongestStreakBonus(0);
    score.SetLongestStreakBonus(1);
    EXPECT_EQ(score.LongestStreakBonusValue, 4);

    tracker.AddCompletionBonus(1000);
    tracker.AddCompletionBonus(1000);
    EXPECT_EQ(score.CompleteBonusValue, 1000);

    const GameResult r = GameResult::From(score);
    const auto eight = BuildSubScores(r, score, false);
    const auto chaos = BuildSubScores(r, score, true);
    ASSERT_EQ(eight.size(), 6u);
    EXPECT_EQ(eight[0].name, "Balls Pocketed");
    EXPECT_EQ(eight[0].description, "1 x 849 pts");
    EXPECT_EQ(eight[1].name, "8-ball Score");
    EXPECT_EQ(eight[3].name, "Lives Bonus");
    EXPECT_EQ(eight[3].description, "");
    EXPECT_EQ(chaos[1].name, "Bonus Pocket");
    EXPECT_EQ(chaos[1].description, "1 x 150 pts");
    EXPECT_EQ(chaos[3].name, "Completion Bonus");
    EXPECT_EQ(chaos[5].name, "Quick Shot Bonus");
}

// Each mode's summary lines in its own order; a line that would count up from nothing is left out, the bonus
// lines always come, and the lines shown always add up to the total.
TEST(PoolScore, EachModesSummaryShowsItsLinesInItsOrder) {
    struct Case {
        const char* what;
        SummaryPanelKind panel;
        SummaryFigures figures;
        std::vector<std::string> lines;
    };
    GameResult won;
    won.PlayerScore = 700;
    won.BallPocketed = 7;
    won.CompleteBonus = 500;
    won.Penalty = -200;
    won.LiveRemainBonus = 400;
    won.StreakBonus = 150;
    won.QuickShotBonus = 90;
    won.BonusPocketPoints = 600;
    won.BonusPocketCount = 3;
    GameResult nothing;
    GameResult halved;  // lost half the points without a counted penalty
    halved.PlayerScore = 300;
    halved.BallPocketed = 3;
    halved.Penalty = -150;
    const std::vector<Case> cases = {
        {"8-ball, won with two fouls",
         SummaryPanelKind::EightBallSolitaire,
         {won, 2, 4, 2.6, 2, 200},
         {"Balls Pocketed", "8-ball Score", "Penalties", "Lives Bonus", "Streak Bonus", "Quick Shot Bonus"}},
        {"9-ball, won with two fouls",
         SummaryPanelKind::NineBall,
         {won, 2, 4, 2.6, 2, 200},
         {"Balls Pocketed", "Penalties", "Completion Bonus", "Lives Bonus", "Streak Bonus", "Quick Shot Bonus"}},
        {"chaos, won with two fouls",
         SummaryPanelKind::Chaos,
         {won, 2, 4, 2.6, 2, 200},
         {"Balls Pocketed", "Bonus Pocket", "Penalties", "Completion Bonus", "Streak Bonus", "Quick Shot Bonus"}},
        {"8-ball, nothing scored",
         SummaryPanelKind::EightBallSolitaire,
         {nothing},
         {"Lives Bonus", "Streak Bonus", "Quick Shot Bonus"}},
        {"chaos, nothing scored",
         SummaryPanelKind::Chaos,
         {nothing},
         {"Completion Bonus", "Streak Bonus", "Quick Shot Bonus"}},
        {"8-ball, half the points lost",
         SummaryPanelKind::EightBallSolitaire,
         {halved},
         {"Balls Pocketed", "Penalties", "Lives Bonus", "Streak Bonus", "Quick Shot Bonus"}},
    };
    for (const Case& c : cases) {
        const std::vector<SummaryLine> lines = BuildSummaryLines(c.panel, c.figures);
        std::vector<std::string> names;
        int sum = 0;
        for (const SummaryLine& line : lines) {
            names.push_back(line.name);
            sum += line.value;
        }
        EXPECT_EQ(names, c.lines) << c.what;
        const GameResult& r = c.figures.result;
        // Chaos pays no lives and the others have no bonus pocket; what they pay has a line.
        const int total = c.panel == SummaryPanelKind::Chaos ? r.TotalPlayerScore() - r.LiveRemainBonus
                                                             : r.TotalPlayerScore() - r.BonusPocketPoints;
        EXPECT_EQ(sum, total) << c.what;
    }
    // The figures beside the values: count and points each, the longest run, the average quick shot.
    const auto lines = BuildSummaryLines(SummaryPanelKind::EightBallSolitaire, {won, 2, 4, 2.6, 2, 200});
    EXPECT_EQ(lines[0].detail, "7 x 100 pts");
    EXPECT_TRUE(lines[0].counted);
    EXPECT_EQ(lines[1].value, 500);
    EXPECT_EQ(lines[2].detail, "2 x -100 pts");
    EXPECT_EQ(lines[3].detail, "2 x 200 pts");
    EXPECT_FALSE(lines[3].counted);
    EXPECT_EQ(lines[4].detail, "Longest streak 4");
    EXPECT_EQ(lines[5].detail, "Average 3 s");
}

TEST(PoolEightBall, TheFirstPotDecidesTheGroupAndBonusesFollowTheStreak) {
    Game g("Pool");
    ASSERT_EQ(g.host.breaks, 1);
    g.mode->OnFinishBreak();
    EXPECT_EQ(g.host.ballInHand, 1);
    g.mode->LeftBallInHandMode();
    // Two balls in one shot: 200 + 50 (quick) for the first, 200 + 50 (streak) + 50 (full quick) for the second.
    g.Shot(3, {{3, 0}, {5, 1}});
    EXPECT_EQ(dynamic_cast<Pool8SolitaireGameMode&>(*g.mode).Group(), PlayerBallType::Solid);
    EXPECT_EQ(g.host.flyouts, (std::vector<int>{250, 300}));
    EXPECT_EQ(g.Total(), 550);
    // A stripe first is a foul that costs a life and the penalty.
    g.Shot(12, {});
    EXPECT_EQ(g.mode->Lives(), 4);
    EXPECT_TRUE(g.host.HasLine("Hit wrong ball first!"));
    EXPECT_EQ(g.Total(), 350);
    // A legal contact, a rail and nothing down: a miss, a life and no points.
    g.Shot(1, {});
    EXPECT_EQ(g.mode->Lives(), 3);
    EXPECT_TRUE(g.host.HasLine("Miss!"));
    EXPECT_EQ(g.Total(), 350);
}

TEST(PoolModes, ThePauseButtonComesBackWithTheFirstTurnThePlayerPlays) {
    // 8-ball and chaos break by themselves and give the button back after the break; 9-ball's player breaks.
    struct Case {
        const char* mode;
        int atStart;
    };
    for (const Case& c : {Case{"Pool", 0}, Case{"_NINEBALL", 1}, Case{"_BONUSPOCKET", 0}}) {
        SCOPED_TRACE(c.mode);
        Game g(c.mode);
        EXPECT_EQ(g.host.settingsEnabled, c.atStart);
        if (c.atStart == 0) {
            g.mode->OnFinishBreak();
        } else {
            g.mode->LeftBallInHandMode();
            g.Shot(1, {});
        }
        EXPECT_EQ(g.host.settingsEnabled, 1);
    }
}

TEST(PoolEightBall, StreakBonusStopsGrowingAtNine) {
    Value start = Value::MakeObject();
    start["QSP"] = 0;
    Game g("Pool", start);
    g.mode->OnFinishBreak();
    g.mode->LeftBallInHandMode();
    const int order[] = {9, 10, 11, 12, 13, 14, 15};
    for (int ball : order) {
        g.Shot(ball, {{ball, 2}});
    }
    // Seven pots in a row: 200 each and 0, 50, ..., 300 of streak.
    EXPECT_EQ(g.score.StreakBonusScoreValue, 50 * (0 + 1 + 2 + 3 + 4 + 5 + 6));
    EXPECT_EQ(g.mode->StreakCounter(), 6);
    Game h("Pool", start);
    h.mode->OnFinishBreak();
    for (int i = 0; i < 12; ++i) {
        h.mode->BallsStartedMoving();
        h.mode->BallsCollision(0, 1 + i % 7);
        h.mode->BallInPocket(1 + i % 7, 0);
        h.mode->BallsStoppedMoving();
    }
    // The tenth pot and later earn 9 x 50.
    EXPECT_EQ(h.score.StreakBonusScoreValue, 50 * (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 9 + 9));
}

TEST(PoolEightBall, TheEightBallEndsTheGame) {
    {
        Game early("Pool");
        early.mode->OnFinishBreak();
        early.Shot(8, {{8, 0}});
        ASSERT_EQ(early.host.ends.size(), 1u);
        EXPECT_EQ(early.host.ends[0], GameEndReason::Sunk8BallEarly);
    }
    {
        Game win("Pool");
        win.mode->OnFinishBreak();
        win.host.balls = {2, 8, 9};
        win.Shot(2, {{2, 0}});
        win.Shot(8, {{8, 1}});
        ASSERT_EQ(win.host.ends.size(), 1u);
        EXPECT_EQ(win.host.ends[0], GameEndReason::Finished);
        // All five lives left: 5 x 100.
        EXPECT_EQ(win.mode->GetLiveRemainBonus(), 500);
        // A foul after the end changes nothing.
        const int total = win.Total();
        win.mode->OnBallOutOfTable(9);
        win.mode->BallsStoppedMoving();
        EXPECT_EQ(win.Total(), total);
        EXPECT_EQ(win.mode->Lives(), 5);
    }
    {
        Game scratch("Pool");
        scratch.mode->OnFinishBreak();
        scratch.host.balls = {2, 8};
        scratch.Shot(2, {{2, 0}});
        scratch.Shot(8, {{0, 3}});
        ASSERT_EQ(scratch.host.ends.size(), 1u);
        EXPECT_EQ(scratch.host.ends[0], GameEndReason::FoulOn8Ball);
        EXPECT_EQ(scratch.score.EightBallFoulValue, -500);
    }
}

// Every life the solo 8-ball game takes comes with a line that says why, in each way the last solid can go down:
// alone, with the cue ball, with the 8-ball, after a wrong first contact, with a ball off the table, or short of a
// rail on the next shot.
TEST(PoolEightBall, EveryLostLifeAroundTheLastSolidSaysWhy) {
    struct Case {
        const char* name;
        void (*play)(Game&);
        int livesLost;
        const char* line;
    };
    const Case cases[] = {
        {"last solid alone", [](Game& g) { g.Shot(2, {{2, 0}}); }, 0, ""},
        {"last solid and the cue ball", [](Game& g) { g.Shot(2, {{2, 0}, {0, 1}}); }, 1, "Cue in pocket!"},
        {"last solid after a stripe first", [](Game& g) { g.Shot(9, {{2, 0}}); }, 1, "Hit wrong ball first!"},
        {"last solid after the 8 first", [](Game& g) { g.Shot(8, {{2, 0}}); }, 1, "Hit wrong ball first!"},
        {"last solid and a ball off the table",
         [](Game& g) {
             g.mode->BallsStartedMoving();
             g.mode->BallsCollision(0, 2);
             g.mode->BallRailCollision(2);
             g.mode->BallInPocket(2, 0);
             g.host.Remove(2);
             g.mode->OnBallOutOfTable(9);
             g.mode->BallsStoppedMoving();
         },
         1, "Cue in pocket!"},
        {"last solid, then a miss at the 8",
         [](Game& g) {
             g.Shot(2, {{2, 0}});
             g.Shot(8, {});
         },
         1, "Miss!"},
        {"last solid, then no rail after the 8",
         [](Game& g) {
             g.Shot(2, {{2, 0}});
             g.Shot(8, {}, false);
         },
         1, "No Rail hit after contact!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value start = Value::MakeObject();
        start["L"] = 2;
        Game g("Pool", start);
        g.mode->OnFinishBreak();
        g.mode->LeftBallInHandMode();
        // Solids are the group, the 2 is the last of them, and the 8 and two stripes are left.
        g.Shot(1, {{1, 0}});
        g.host.balls = {2, 8, 9, 10};
        g.host.lines.clear();
        c.play(g);
        EXPECT_EQ(g.mode->Lives(), 2 - c.livesLost);
        int hearts = 0;
        for (const GameNotification& l : g.host.lines) {
            hearts += l.notificationType == NotificationType::LoseLife && l.showHeart ? 1 : 0;
        }
        EXPECT_EQ(hearts, c.livesLost);
        if (c.livesLost > 0) {
            EXPECT_TRUE(g.host.HasLine(c.line));
        }
        EXPECT_TRUE(g.host.ends.empty() || c.livesLost == 2);
    }
}

TEST(PoolEightBall, NoLivesLeftEndsAtTheEndOfTheShot) {
    Value start = Value::MakeObject();
    start["L"] = 1;
    Game g("Pool", start);
    g.mode->OnFinishBreak();
    g.Shot(0, {}, false);
    ASSERT_EQ(g.host.ends.size(), 1u);
    EXPECT_EQ(g.host.ends[0], GameEndReason::NoLivesLeft);
}

TEST(PoolNineBall, LowestBallFirstAndLivesBelowNothingEnd) {
    Game g("_NINEBALL", Value::MakeObject(), 9);
    EXPECT_EQ(g.host.ballInHand, 1);
    g.mode->LeftBallInHandMode();
    // The break: any ball first, and a ball it drops scores; the quick-shot bonus starts at nothing until the
    // clock has run.
    g.Shot(5, {{4, 0}});
    EXPECT_EQ(g.Total(), 200);
    EXPECT_FALSE(g.mode->IsBreakTurn());
    // Ball 1 is on the table: striking 3 first is a foul, and the 2 it pockets earns nothing.
    g.Shot(3, {{2, 1}});
    EXPECT_EQ(g.mode->Lives(), 4);
    EXPECT_EQ(g.score.BallPocketedCounterValue, 1);
    // A legal contact on the 1 that pockets the 9 scores it.
    g.Shot(1, {{9, 2}});
    EXPECT_EQ(g.score.BallPocketedCounterValue, 2);

    Value none = Value::MakeObject();
    none["L"] = 0;
    Game h("_NINEBALL", none, 9);
    h.mode->LeftBallInHandMode();
    h.Shot(0, {}, false);
    ASSERT_EQ(h.host.ends.size(), 1u);
    EXPECT_EQ(h.host.ends[0], GameEndReason::NoLivesLeft);
}

// What the rules publish for the presentation and the table: the break turn, one foul event a shot with its
// reason, the scratch, every score with where it came from, and the decided outcome.
TEST(PoolNineBall, TheRulesPublishTheirFlagsFoulsAndScoresThroughTheGroups) {
    Game g("_NINEBALL", Value::MakeObject(), 9);
    std::vector<FoulReason> fouls;
    std::vector<std::pair<int, bool>> scores;
    g.gameGroup.FoulTriggeredEvent.Add([&](FoulReason r) { fouls.push_back(r); });
    g.score.PlayerScoreEvent.Add([&](const ScoreSO::ScoreEventScore& s, tivra::Vec3, bool won, bool pocket) {
        scores.push_back({s.Score, pocket});
        EXPECT_EQ(won, g.host.balls.size() == 1) << s.Score;
    });
    EXPECT_TRUE(g.gameGroup.IsBreakTurnValue.Value());
    g.mode->LeftBallInHandMode();
    g.Shot(5, {{4, 0}});
    EXPECT_FALSE(g.gameGroup.IsBreakTurnValue.Value());
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], std::make_pair(200, true));
    EXPECT_TRUE(fouls.empty());

    // Striking 3 before the 1, and the cue ball following it down: one foul, the first.
    g.mode->BallsStartedMoving();
    g.mode->BallsCollision(0, 3);
    g.mode->BallInPocket(0, 2);
    EXPECT_TRUE(g.tableGroup.HadFoulValue.Value());
    EXPECT_FALSE(g.tableGroup.CueScratchedValue.Value());
    g.mode->BallsStoppedMoving();
    EXPECT_EQ(fouls, std::vector<FoulReason>{FoulReason::WrongBallHit});
    // The lost life rose at the ball struck wrongly, not at a pocket; the start record's group counts it.
    EXPECT_EQ(g.startGroup.LivesValue.Value(), 4);
    EXPECT_EQ(g.host.lifeFlyouts, 1);
    EXPECT_EQ(g.host.lifeFlyoutsAtPockets, 0);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1].first, g.mode->Scores().FoulPenalty);

    // A new shot clears the foul; the cue ball dropping before any contact is a scratch.
    g.mode->LeftBallInHandMode();
    g.mode->BallsStartedMoving();
    EXPECT_FALSE(g.tableGroup.HadFoulValue.Value());
    g.mode->BallInPocket(0, 1);
    EXPECT_TRUE(g.tableGroup.CueScratchedValue.Value());
    g.mode->BallsStoppedMoving();
    EXPECT_EQ(fouls.back(), FoulReason::Scratch);
    EXPECT_EQ(g.host.lifeFlyoutsAtPockets, 1);

    // The last ball going down decides the game before the balls stop.
    EXPECT_FALSE(g.gameGroup.GameIsAboutToEnd.Value());
    g.mode->LeftBallInHandMode();
    g.host.balls = {9};
    g.mode->BallsStartedMoving();
    g.mode->BallsCollision(0, 9);
    g.mode->BallInPocket(9, 3);
    EXPECT_TRUE(g.gameGroup.GameIsAboutToEnd.Value());
}

TEST(PoolNineBall, TheLastBallWinsEvenOnTheLastLife) {
    Value start = Value::MakeObject();
    start["L"] = 1;
    Game g("_NINEBALL", start, 9);
    g.mode->LeftBallInHandMode();
    g.host.balls = {7};
    g.mode->BallsStartedMoving();
    g.mode->BallsCollision(0, 7);
    g.mode->BallInPocket(7, 0);
    g.host.Remove(7);
    g.mode->BallInPocket(0, 1);
    g.mode->BallsStoppedMoving();
    ASSERT_EQ(g.host.ends.size(), 1u);
    EXPECT_EQ(g.host.ends[0], GameEndReason::Finished);
}

TEST(PoolChaos, PocketsMoveAndPayByTheirKind) {
    Game g("_BONUSPOCKET");
    g.mode->OnFinishBreak();
    auto& chaos = dynamic_cast<PoolChaosGameMode&>(*g.mode);
    const int bonus = chaos.BonusPocket(), penalty = chaos.PenaltyPocket();
    ASSERT_GE(bonus, 0);
    ASSERT_NE(bonus, penalty);
    // The bonus pocket: 200 + 200 and the quick-shot bonus.
    g.Shot(4, {{4, bonus}});
    EXPECT_EQ(g.host.flyouts.back(), 450);
    // Last turn's penalty pocket is now the bonus pocket, and the new penalty pocket is neither.
    EXPECT_EQ(chaos.BonusPocket(), penalty);
    EXPECT_NE(chaos.PenaltyPocket(), penalty);
    EXPECT_NE(chaos.PenaltyPocket(), chaos.BonusPocket());
    // The penalty pocket pays nothing and ends the streak.
    const int before = g.Total();
    g.Shot(6, {{6, chaos.PenaltyPocket()}});
    EXPECT_EQ(g.Total(), before);
    EXPECT_EQ(g.score.PenaltyPocketCountValue, 1);
    EXPECT_EQ(g.mode->StreakCounter(), -1);
    // A rail and nothing down: no foul, the streak ends.
    g.Shot(7, {});
    EXPECT_EQ(g.score.PenatlyCountValue, 0);

    // The same seed draws the same pockets.
    Game again("_BONUSPOCKET");
    again.mode->OnFinishBreak();
    EXPECT_EQ(dynamic_cast<PoolChaosGameMode&>(*again.mode).BonusPocket(), bonus);
}

// After the break the pockets are drawn at once; every later turn draws them when the camera has settled over the
// table, and a shot played before then leaves that turn without marks, the draw not coming mid-shot.
TEST(PoolChaos, LaterTurnsDrawTheirPocketsOnceTheCameraSettles) {
    Game g("_BONUSPOCKET");
    g.host.holdBlends = true;
    g.mode->OnFinishBreak();
    auto& chaos = dynamic_cast<PoolChaosGameMode&>(*g.mode);
    EXPECT_TRUE(g.host.marked);
    EXPECT_TRUE(g.host.blends.empty());
    const int penalty = chaos.PenaltyPocket();
    EXPECT_EQ(chaos.MarkedBonusPocket(), chaos.BonusPocket());

    g.Shot(4, {});
    // The next turn stands without marks until the camera is at rest; the cue does not aim at last turn's bonus.
    EXPECT_FALSE(g.host.marked);
    EXPECT_EQ(chaos.MarkedBonusPocket(), -1);
    ASSERT_EQ(g.host.blends.size(), 1u);
    g.host.Settle();
    EXPECT_TRUE(g.host.marked);
    EXPECT_EQ(chaos.BonusPocket(), penalty);
    EXPECT_EQ(chaos.MarkedBonusPocket(), penalty);

    // A shot before the camera settles: the pending draw comes to nothing, during the shot or after it, and last
    // turn's bonus pocket, unmarked, pays as any other.
    g.Shot(5, {});
    ASSERT_EQ(g.host.blends.size(), 1u);
    const int bonusBefore = chaos.BonusPocket();
    g.mode->BallsStartedMoving();
    g.host.Settle();
    EXPECT_FALSE(g.host.marked);
    EXPECT_EQ(chaos.BonusPocket(), bonusBefore);
    const int before = g.Total();
    g.mode->BallsCollision(0, 6);
    g.mode->BallRailCollision(6);
    g.mode->BallInPocket(6, bonusBefore);
    g.host.Remove(6);
    g.mode->BallsStoppedMoving();
    EXPECT_EQ(g.score.BonusPocketCountValue, 0);
    EXPECT_EQ(g.score.PenaltyPocketCountValue, 0);
    EXPECT_EQ(g.Total() - before, 200 + 50);
    ASSERT_EQ(g.host.blends.size(), 1u);
    g.host.Settle();
    EXPECT_TRUE(g.host.marked);
}

TEST(PoolRack, TheSeedDecidesTheRackAroundFixedBalls) {
    TestSdk sdk;
    const auto spots = EightBallSpots(0.0286f, -1.0f);
    const RackLayout a = RandomizeEightBallRack(spots, 7);
    const RackLayout b = RandomizeEightBallRack(spots, 7);
    EXPECT_EQ(a.positions, b.positions);
    ASSERT_EQ(a.positions.size(), 16u);
    bool differs = false;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        const RackLayout r = RandomizeEightBallRack(spots, seed);
        EXPECT_EQ(r.positions.at(0), spots[0]);
        EXPECT_EQ(r.positions.at(1), spots[1]);
        EXPECT_EQ(glm::length(r.positions.at(8)), 0.0f);
        ASSERT_EQ(r.cornerBalls.size(), 3u);
        // The back corners hold one ball of each group.
        EXPECT_NE(r.cornerBalls[1] < 8, r.cornerBalls[2] < 8);
        differs = differs || r.positions != a.positions;
    }
    EXPECT_TRUE(differs);
    const RackLayout nine = RandomizeNineBallRack(NineBallSpots(0.0286f, -1.0f), 7);
    EXPECT_EQ(nine.positions.size(), 10u);
    EXPECT_EQ(glm::length(nine.positions.at(9)), 0.0f);
    EXPECT_EQ(nine.cornerBalls.size(), 3u);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing

namespace Tivra3PrimePool::testing {
namespace {

// The bonuses of one shot after a foul in it, the quick shot's fall with the clock, and the ends and messages the
// rules give at their edges.
TEST(PoolModes, BonusesAfterAFoulTheQuickShotsFallAndTheEdgesOfTheEnds) {
    {
        // Chaos: the cue ball down first and then a ball in the same shot: the penalty, and the ball's points
        // without its streak or quick-shot bonus.
        Game g("_BONUSPOCKET");
        g.mode->OnFinishBreak();
        auto& chaos = dynamic_cast<PoolChaosGameMode&>(*g.mode);
        int plain = 0;
        while (plain == chaos.BonusPocket() || plain == chaos.PenaltyPocket()) {
            ++plain;
        }
        g.mode->BallsStartedMoving();
        g.mode->BallInPocket(0, plain);
        g.mode->BallsCollision(0, 3);
        g.mode->BallInPocket(3, plain);
        g.host.Remove(3);
        g.mode->BallsStoppedMoving();
        EXPECT_EQ(g.score.PlayerPointsValue, 200);
        EXPECT_EQ(g.score.StreakBonusScoreValue, 0);
        EXPECT_EQ(g.score.QuickShotBonusValue, 0);
        EXPECT_EQ(g.score.PenaltyScoreValue, -200);
    }
    {
        // The quick-shot bonus: 50 while 39 of the 40 seconds remain, then down by the second, 0 once run out.
        Game g("Pool");
        g.mode->OnFinishBreak();
        double t = 300;
        g.mode->OnRemainGameTimeChange(t);
        g.mode->LeftBallInHandMode();
        const auto tick = [&](double seconds) {
            for (double s = 0; s < seconds - 1e-9; s += 0.5) {
                t -= 0.5;
                g.mode->OnRemainGameTimeChange(t);
            }
        };
        tick(1);
        EXPECT_EQ(g.score.ShotTimerBonusValue, 50);
        tick(0.5);
        EXPECT_EQ(g.score.ShotTimerBonusValue, 49);
        tick(18.5);
        EXPECT_EQ(g.score.ShotTimerBonusValue, int(50.0f * 20.0f / 39.0f));
        tick(20);
        EXPECT_EQ(g.score.ShotTimerBonusValue, 0);
        // A pot now earns the ball and no quick shot; the frozen value is what the shot was taken at.
        g.Shot(3, {{3, 0}});
        EXPECT_EQ(g.score.QuickShotBonusValue, 0);
        EXPECT_EQ(g.Total(), 200);
    }
    {
        // 8-ball's break: the 8 down is put back, the cue ball down says so without a foul and comes back in hand.
        Game g("Pool");
        g.mode->BallsStartedMoving();
        g.mode->BallsCollision(0, 1);
        g.mode->BallInPocket(8, 0);
        g.host.Remove(8);
        g.mode->BallInPocket(0, 1);
        g.mode->BallInPocket(12, 2);
        g.host.Remove(12);
        g.mode->OnFinishBreak();
        EXPECT_TRUE(g.host.HasLine("Cue ball pocketed on break!"));
        EXPECT_EQ(g.mode->Lives(), 5);
        // The cue ball is put in hand once it is back from the pocket.
        EXPECT_EQ(g.host.ballInHand, 0);
        g.mode->CueBallReturnedToTable();
        EXPECT_EQ(g.host.ballInHand, 1);
        g.mode->LeftBallInHandMode();
        EXPECT_EQ(g.Total(), 0);
        EXPECT_NE(std::find(g.host.balls.begin(), g.host.balls.end(), 8), g.host.balls.end());
        EXPECT_EQ(dynamic_cast<Pool8SolitaireGameMode&>(*g.mode).Group(), PlayerBallType::None);
        // The first ball after the break decides: 12 gives stripes.
        g.Shot(12 - 1, {{11, 0}});
        EXPECT_EQ(dynamic_cast<Pool8SolitaireGameMode&>(*g.mode).Group(), PlayerBallType::Stripes);
    }
    {
        // 9-ball: a break that misses every ball is a foul, and the next shot may still strike any ball first.
        Game g("_NINEBALL", Value::MakeObject(), 9);
        g.mode->LeftBallInHandMode();
        EXPECT_EQ(g.mode->GetMoveArea(), MoveAreaType::Initial);
        g.Shot(0, {});
        EXPECT_EQ(g.mode->Lives(), 4);
        EXPECT_TRUE(g.mode->IsBreakTurn());
        EXPECT_TRUE(g.mode->CanHitBall(7));
        g.Shot(7, {{7, 0}});
        EXPECT_EQ(g.score.BallPocketedCounterValue, 1);
        EXPECT_FALSE(g.mode->CanHitBall(7));
        EXPECT_EQ(g.mode->GetMoveArea(), MoveAreaType::General);
    }
    {
        // Chaos: the last ball into the penalty pocket wins and earns nothing.
        Game g("_BONUSPOCKET", Value::MakeObject(), 1);
        g.mode->OnFinishBreak();
        const int penalty = dynamic_cast<PoolChaosGameMode&>(*g.mode).PenaltyPocket();
        g.Shot(1, {{1, penalty}});
        ASSERT_EQ(g.host.ends.size(), 1u);
        EXPECT_EQ(g.host.ends[0], GameEndReason::Finished);
        EXPECT_EQ(g.Total(), 0);
    }
    bool good = false;
    EXPECT_EQ(GameMode::EndReasonText(GameEndReason(42), good), "Win!");
    EXPECT_TRUE(good);
    EXPECT_EQ(GameMode::EndReasonText(GameEndReason::TooManyFouls, good), "Game Over!\nToo Many Fouls\nin a Row");
    EXPECT_FALSE(good);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
