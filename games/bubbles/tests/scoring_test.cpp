// The score worked out by hand: escalating bubble points with their cap, multipliers, combos, the colour-clear
// bonus, the time bonus, the puzzle share and the daily and multi-round totals.

#include "framework/core/data_locker_type.h"
#include "games/bubbles/tests/rules_fixture.h"
#include "games/bubbles/ui/summary_lines.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBubblePopper {
namespace {

using ScoringTest = RulesFixture;

// Lays n bubbles along y = 0 at x = 0, 1, 2 and so on; the first `multiplied` of them carry
// `steps` and the rest carry 0. Plain(3, 2, 1) therefore carries 1, 1, 0.
std::vector<ScoredBubble> Plain(int n, int multiplied = 0, int steps = 1) {
    std::vector<ScoredBubble> bubbles;
    for (int i = 0; i < n; ++i) {
        bubbles.push_back({{float(i), 0}, i < multiplied ? steps : 0});
    }
    return bubbles;
}

TEST_F(ScoringTest, EachBubbleOfAShotIsWorthItsPlaceTimesTheStepUpToTheCap) {
    Configure("{}");
    ScoreTracker score(*settings, 1);
    std::vector<Flyout> shown;
    score.flyouts = [&](const std::vector<Flyout>& f) { shown = f; };
    // Three popped, two dropped (further away): 10 + 20 + 30 + 40 + 50, shown nearest first.
    const ShotScoreSummary s = score.AddPoints(Plain(3), {{9, 0}, {5, 0}}, 0, 6);
    EXPECT_EQ(s.BubblePoints, 150);
    ASSERT_EQ(shown.size(), 5u);
    std::vector<int> points;
    for (const Flyout& f : shown) {
        points.push_back(f.points);
    }
    EXPECT_EQ(points, (std::vector<int>{10, 20, 30, 40, 50}));
    // The drops went in with x = 9 before x = 5, so these two checks fail if the tracker keeps the
    // caller's order when it hands out the 40 and the 50.
    EXPECT_EQ(shown[3].position, glm::vec2(5, 0));
    EXPECT_EQ(shown[4].position, glm::vec2(9, 0));
    EXPECT_LE(shown[0].delay, shown[4].delay);

    // The cap holds each bubble: 10 + 20 + 25 + 25 = 80.
    Configure(R"({"PBC":25})");
    // Configure replaces the settings object, so each new configuration needs a tracker built
    // after it; the earlier one was made from the old settings.
    ScoreTracker capped(*settings, 1);
    EXPECT_EQ(capped.AddPoints(Plain(4), {}, 0, 6).BubblePoints, 80);
    EXPECT_EQ(ScoreTracker::CalculatePoints(10, 4, 25), 80);
    EXPECT_EQ(ScoreTracker::CalculatePoints(10, 0, 25), 0);
    // Without a cap argument the fourth bubble keeps its full 40, so the sum is 10 + 20 + 30 + 40.
    EXPECT_EQ(ScoreTracker::CalculatePoints(10, 4), 100);
}

TEST_F(ScoringTest, MultipliersCountOnlyAmongThePoppedBubbles) {
    Configure("{}");
    // Two bubbles of one step give f = 2 + 2 = 4 and 60 x 4 = 240; one bubble of two steps gives f
    // = 2 + 1 = 3 and 180. With no multiplied bubble f would be 0, yet the shot keeps its plain
    // 60. An overflowing powerup adds 100 before the multiplication, hence (60 + 100) x 4 = 640.
    struct Case {
        int multiplied, steps, overflow, expected;
    };
    // d = 60 for three bubbles; f = sum of steps + number of multiplied bubbles.
    for (const Case& c : {Case{0, 0, 0, 60}, Case{1, 1, 0, 120}, Case{2, 1, 0, 240}, Case{1, 2, 0, 180},
                          Case{2, 1, 1, (60 + 100) * 4}}) {
        ScoreTracker score(*settings, 1);
        const ShotScoreSummary s = score.AddPoints(Plain(3, c.multiplied, c.steps), {}, c.overflow, 6);
        // Only the sum of the two parts is pinned here, not how the points are split between them.
        EXPECT_EQ(s.BubblePoints + s.PowerupPoints, c.expected) << c.multiplied << " x " << c.steps;
        EXPECT_EQ(score.GetRoundScore().PowerupOverflowCount, c.overflow);
    }
}

TEST_F(ScoringTest, ColourClearCombosAndTheEndBonusReadTheirListsSafely) {
    Configure("{}");
    ScoreTracker score(*settings, 1);
    // The argument picks a place in the bonus list counted from 0, and one past the end takes the
    // last entry. The three calls add up: 0 + 10000 + 50000 = 60000.
    EXPECT_EQ(score.AddColorClearedPoints(0), 0) << "the first value";
    EXPECT_EQ(score.AddColorClearedPoints(2), 10000);
    EXPECT_EQ(score.AddColorClearedPoints(9), 50000);
    EXPECT_EQ(score.GetRoundScore().ColorClearCombo, 60000);

    Configure(R"({"CCB":"5,6,7"})");
    ScoreTracker three(*settings, 1);
    EXPECT_EQ(three.AddColorClearedPoints(4), 7) << "beyond the list, its last value";

    // An emptied list scores nothing instead of being indexed.
    Configure("{}");
    // The lists are emptied after Configure, which would otherwise fill in fresh settings, and
    // before the tracker that reads them is built.
    settings->ColorClearBonusPerShot.SetAll(nullptr);
    settings->ColorClearBonusTotal.SetAll(nullptr);
    ScoreTracker empty(*settings, 1);
    EXPECT_EQ(empty.AddColorClearedPoints(3), 0);
    empty.AddPoints(Plain(3), {}, 0, 6);
    empty.AddColorClearBonus(6);
    EXPECT_EQ(empty.GetRoundScore().ColorClearBonus, 0);

    // Six of six colours double the shot and combo points; none cleared gives nothing.
    Configure("{}");
    // The bonus is a share of what has been scored so far, so the shot and the combo must come
    // first: 60 + 10000 = 10060. All six colours add that amount once more, which makes the total
    // 20120.
    ScoreTracker bonus(*settings, 1);
    bonus.AddPoints(Plain(3), {}, 0, 6);
    bonus.AddColorClearedPoints(2);
    bonus.AddColorClearBonus(0);
    EXPECT_EQ(bonus.GetRoundScore().ColorClearBonus, 0);
    bonus.AddColorClearBonus(6);
    EXPECT_EQ(bonus.GetRoundScore().ColorClearBonus, 10060);
    EXPECT_EQ(bonus.PointsDisplayAfterGameOver().ColorBonus, 10060);
    EXPECT_EQ(bonus.GetRoundScore().TotalScore(), 20120);
}

TEST_F(ScoringTest, TimeBonusRoundsTenthsHalfToEven) {
    Configure("{}");
    ScoreTracker score(*settings, 1);
    // 12.25 is exact in binary, so it is a true tie: 122.5 tenths go to the even 122, where
    // rounding half up would give 123. The second call ties at 123.5 and goes up to 124, which
    // rules out rounding half down. Both pay 100 points a second.
    const auto [seconds, points] = score.AddTimeBonus(12.25);
    EXPECT_FLOAT_EQ(seconds, 12.2f);
    EXPECT_EQ(points, 1220);
    EXPECT_EQ(score.AddTimeBonus(12.35).second, 1240);
}

TEST_F(ScoringTest, PuzzleShareNeverGoesDown) {
    Configure("{}");
    ScoreTracker score(*settings, 1);
    std::vector<glm::vec2> cleared(60, glm::vec2(0));
    const ShotScoreSummary s = score.AddPointsPuzzle(20, 60, 15, 5, false, cleared, 0);
    // The share is held in tenths of a percent, so 750 is 75.0%, and each tenth is worth 100
    // points: 750 x 100 = 75000.
    EXPECT_EQ(score.GetRoundScore().PuzzleModePercentage10, 750);
    EXPECT_EQ(score.GetRoundScore().PuzzleModeClearScore, 75000);
    EXPECT_EQ(s.BubblePoints, 75000);
    // The same board gives the same share, and only growth in the share scores, so a repeated call
    // adds nothing to the base score.
    EXPECT_EQ(score.AddPointsPuzzle(20, 60, 15, 5, false, {{0, 0}}, 0).BubblePoints, 0);
    EXPECT_EQ(score.GetRoundScore().BaseScore, 75000);
    // An empty grid counts as everything cleared, hopper bubbles and all.
    score.AddPointsPuzzle(20, 60, 0, 5, true, {{0, 0}}, 0);
    // The share rises from 75% to 100%, so this call adds just the missing 25000.
    EXPECT_EQ(score.GetRoundScore().BaseScore, 100000);
}

TEST_F(ScoringTest, TheGameTotalSumsRoundsCountingANegativeRoundAsNothing) {
    Configure("{}");
    GameScore game;
    game.Rounds.resize(3);
    game.Rounds[0].BaseScore.Set(1200);
    game.Rounds[1].BaseScore.Set(-50);
    game.Rounds[2].BaseScore.Set(300);
    game.Rounds[2].ColorClearBonus.Set(30);
    EXPECT_EQ(game.Rounds[1].TotalScore(), 0);
    // 1200 + 0 + (300 + 30) = 1530; letting the -50 through would give 1480.
    EXPECT_EQ(game.TotalScore(), 1530);
    // Comparing addresses shows that the call returns the round itself and not a copy of it.
    EXPECT_EQ(&game.GetRoundScore(9), &game.Rounds[2]) << "a round beyond the game is the last";
}

TEST_F(ScoringTest, TheRoundsPartsLiveInTheValueStore) {
    Configure("{}");
    ScoreTracker score(*settings, 1);
    score.AddPoints(Plain(3), {}, 0, 6);
    const RoundScore& r = score.GetRoundScore();
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store = TivProto::datalocker::Store();
    ASSERT_NE(store, nullptr);
    // The fallback of -1 cannot be mistaken for the score of 60, so a slot that was never written
    // fails here.
    EXPECT_EQ(store->GetInt(r.BaseScore.slot, -1), 60);
    EXPECT_NE(r.BaseScore.slot, r.ColorClearCombo.slot) << "each part has a slot of its own";
    // The store is what counts: a changed stored value is the score, whatever the plain copy says.
    store->SetInt(r.BaseScore.slot, 75);
    EXPECT_EQ(r.TotalScore(), 75);
    EXPECT_EQ(r.BaseScore.UnprotectedValue(), 60);
}

TEST_F(ScoringTest, TheSummaryLinesOfARoundAndOfSeveralRounds) {
    // Flattens a line to title|description|target, so an empty description shows as two bars side
    // by side. It hides which description field held the text, which is why some checks below read
    // DescriptionBold or Description directly.
    auto row = [](const UISummaryScorePanelDM& l) {
        return l.Title + "|" + DescriptionOf(l) + "|" + std::to_string(l.TargetValue);
    };
    RoundScore r;
    r.BaseScore.Set(900);
    r.ColorClearCombo.Set(100);
    r.ColorClearBonus.Set(150);
    const SummaryLines::Terms terms{.colors = 6, .clearedColors = 2};
    std::vector<UISummaryScorePanelDM> lines = SummaryLines::SetupScoresSingleRound(r, EGameMode::Standard, terms);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(row(lines[0]), "Points||900");
    EXPECT_EQ(row(lines[1]), "Color Clear Combo||100");
    EXPECT_EQ(row(lines[2]), "Color Clear Bonus|2/6 +15%|150") << "150 of 1,000";
    // The percentage is worked back from the scores: 159 of 900 + 100 is 15.9%, and the fraction
    // is dropped.
    r.ColorClearBonus.Set(159);
    EXPECT_EQ(SummaryLines::SetupScoresSingleRound(r, EGameMode::Daily, terms)[2].DescriptionBold, "2/6 +15%")
        << "15.9 truncated";
    // The terms still say two colours were cleared; it is the bonus of 0 that leaves the
    // description empty.
    r.ColorClearBonus.Set(0);
    EXPECT_EQ(SummaryLines::SetupScoresSingleRound(r, EGameMode::Time, terms)[2].DescriptionBold, "")
        << "no colour cleared";

    RoundScore p;
    // 873 tenths of a percent are written as 87.3%.
    p.PuzzleModePercentage10.Set(873);
    p.PuzzleModeClearScore.Set(87300);
    p.TimeBonus.Set(1250);
    p.TimeBonusTimeRemaining.Set(12.5);
    lines =
        SummaryLines::SetupScoresSingleRound(p, EGameMode::Puzzle, {.timeBonusPerSecond = 100, .powerupPoints = 100});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(row(lines[0]), "87.3% Board Cleared|of 100000|87300");
    EXPECT_EQ(row(lines[1]), "Time Bonus|12.5 * 100|1250");
    EXPECT_EQ(row(lines[2]), "Unused Items||0");
    // Unlike the count of 0 above, two unused items bring a description, and its two leading
    // spaces are part of the expected text.
    p.PowerupOverflowCount.Set(2);
    p.UnusedItemsScore.Set(200);
    EXPECT_EQ(SummaryLines::SetupScoresSingleRound(p, EGameMode::Puzzle, {})[2].Description, "  2 * 100");

    GameScore game;
    game.Rounds.resize(3);
    game.Rounds[0].BaseScore.Set(663);
    game.Rounds[1].BaseScore.Set(-40);
    game.Rounds[2].BaseScore.Set(780);
    lines = SummaryLines::SetupScoresMultiRound(game);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(row(lines[0]), "Round 1||663");
    EXPECT_EQ(row(lines[1]), "Round 2||0") << "a round below 0 counts 0";
    EXPECT_EQ(row(lines[2]), "Round 3||780");

    // The second argument is the time left: 300 - 199.7 = 100.3 seconds were used, and the started
    // second counts as a whole one, giving 101 seconds or 01:41.
    EXPECT_EQ(SummaryLines::RoundTime(300, 199.7), "round time  <b>01:41 / 05:00");
    EXPECT_EQ(SummaryLines::RoundTime(300, 0), "round time  <b>05:00 / 05:00");
}

}  // namespace
TEST(BubblesSummary, ALineCountsUpOverHalfASecondAndAPressFinishesItAtOnce) {
    UISummaryScorePanel line;
    int finished = 0;
    line.Setup({.Title = "Color Clear Bonus", .DescriptionBold = "2/6 +15%", .TargetValue = 1500, .ShowStar = true});
    line.OnAnimatingFinished = [&] { finished += 1; };
    EXPECT_EQ(line.Shown(), 0);
    EXPECT_EQ(line.DescriptionShown(), "") << "explained only as its count starts";
    line.StartAnimation();
    EXPECT_EQ(line.DescriptionShown(), "2/6 +15%");
    // The count is linear: 0.125 of 0.5 seconds is a quarter, and a quarter of 1500 is 375. The
    // next step of 0.375 lands exactly on the half second, as these fractions are exact in binary.
    line.Update(0.125f);
    EXPECT_EQ(line.Shown(), 375);
    EXPECT_FALSE(line.StarShown());
    line.Update(0.375f);
    EXPECT_EQ(line.Shown(), 1500);
    EXPECT_TRUE(line.Final());
    EXPECT_TRUE(line.StarShown());
    EXPECT_EQ(finished, 1);
    line.InstantAnimationFinish();
    EXPECT_EQ(finished, 1) << "raised once";
    EXPECT_EQ(line.SetTextWithSuffix(12500), "12,500");

    // A press during the count writes the target and the description at once; a line to 0 never counts.
    line.Setup({.Title = "Points", .Description = "of 100000", .TargetValue = 900});
    // The argument is time already run: 0.1 of 0.5 seconds is a fifth, and a fifth of 900 is 180.
    line.StartAnimation(0.1f);
    EXPECT_EQ(line.Shown(), 180) << "a line started within a frame has run the rest of it";
    line.InstantAnimationFinish();
    EXPECT_EQ(line.Shown(), 900);
    EXPECT_TRUE(line.Final());
    // No TargetValue is given, so the line is final as soon as it starts, and its description
    // stays hidden although one was set.
    line.Setup({.Title = "Unused Items", .Description = "  2 * 100"});
    line.StartAnimation();
    EXPECT_TRUE(line.Final());
    EXPECT_FALSE(line.Counting());
    EXPECT_EQ(line.DescriptionShown(), "");
}

// A line ticks on a loop while it counts: the loop starts with the count and stops as the number becomes final,
// by the count's end or by a press; a line that never counts never ticks.
TEST(BubblesSummary, ALineTicksWhileItCountsAndStopsAsItsNumberIsFinal) {
    UISummaryScorePanel line;
    std::vector<std::string> started;
    int stopped = 0;
    int finished = 0;
    // Stands in for the sound player: it notes the key of each loop started and returns the
    // function that stops it, so starts and stops can be compared.
    line.Sound2DLoopingEvent = [&](const std::string& key) -> std::function<void()> {
        started.push_back(key);
        return [&] { stopped += 1; };
    };
    line.Setup({.Title = "Points", .TargetValue = 900});
    line.OnAnimatingFinished = [&] { finished += 1; };
    line.StartAnimation();
    EXPECT_EQ(started, std::vector<std::string>{"SoundScoreLoop"});
    line.Update(0.25f);
    EXPECT_EQ(stopped, 0) << "ticking while it counts";
    // The two quarter seconds complete the half-second count, which stops the loop and raises the
    // finish once.
    line.Update(0.25f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(finished, 1) << "the line's own listener still hears the end";

    line.Setup({.Title = "Points", .TargetValue = 900});
    line.StartAnimation();
    line.InstantAnimationFinish();
    EXPECT_EQ(stopped, 2) << "a press stops the tick with the count";

    line.Setup({.Title = "Points", .TargetValue = 900});
    line.StartAnimation();
    // The abandoned count will never reach its end, so Setup itself has to stop the loop or it
    // would go on sounding.
    line.Setup({.Title = "Combo", .TargetValue = 0});
    EXPECT_EQ(stopped, 3) << "a line set up afresh mid-count stops its tick";
    line.StartAnimation();
    // The three starts are the three lines to 900; each was stopped in its own way, by the count's
    // end, a press and a new Setup.
    EXPECT_EQ(started.size(), 3u) << "a line to its default never ticks";
}

}  // namespace Tivra3PrimeBubblePopper
