// The tutorial's walk through its pages: each mode's own list, a page with nothing to point at passed over, and
// no press heard before the page has stood for its delay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bubbles/ui/color_clear_counter.h"
#include "games/bubbles/ui/scoring_page.h"
#include "games/bubbles/ui/tutorial_walk.h"

namespace Tivra3PrimeBubblePopper {
namespace {

std::vector<std::string> Titles(const std::vector<TutorialPage>& pages) {
    std::vector<std::string> out;
    for (const TutorialPage& p : pages) {
        out.push_back(p.title);
    }
    return out;
}

TEST(BubblesScoringPage, TheNumbersAreTheEntrysOwnAndAnEmptyListGivesNoLines) {
    EXPECT_EQ(ScoringPage::ClusterPoints(10), "10/20/30");
    EXPECT_EQ(ScoringPage::ClusterPoints(5), "5/10/15");
    // Repeats dropped; the first value (one colour) gets no line, the last the plus form.
    EXPECT_EQ(ScoringPage::ShotBonusLines({0, 50, 150, 150, 300}, "colors=points;"),
              "2 colors=50;3 colors=150;4+ colors=300;");
    EXPECT_EQ(ScoringPage::ShotBonusLines({0, 10000, 25000, 50000, 50000}, "colors=points;"),
              "2 colors=10,000;3 colors=25,000;4+ colors=50,000;");
    EXPECT_EQ(ScoringPage::ShotBonusLines({500}, "colors=points;"), "");
    EXPECT_EQ(ScoringPage::ShotBonusLines({}, "colors=points;"), "");
    // Three shares and six colours: the third is "All colors", and the colours past the list take its last.
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.1f, 0.2f, 0.3f}, 6, "colors=points;"),
              "1 color=10;2 colors=20;All colors=30;4 colors=30;5 colors=30;6 colors=30;");
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f}, 6, "colors=points;"),
              "1 color=10;2 colors=20;3 colors=30;4 colors=50;5 colors=75;All colors=100;");
    EXPECT_EQ(ScoringPage::TotalBonusLines({0.125f}, 2, "colors=points;"), "All colors=12.5;2 colors=12.5;");
    EXPECT_EQ(ScoringPage::TotalBonusLines({}, 6, "colors=points;"), "");
}

TEST(BubblesTutorial, EachModeWalksItsOwnPages) {
    EXPECT_EQ(Titles(TutorialPages(EGameMode::SuddenDeath))[2], "SUDDEN DEATH");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Puzzle))[2], "ONE HOPPER");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Blitz))[2], "BEAT THE DROP");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Daily)), Titles(TutorialPages(EGameMode::Standard)));
    EXPECT_EQ(PowerupTutorialKey("Bomb"), "_powerup_Bomb");
}

TEST(BubblesTutorial, ContinueWaitsForTheDelayAndPagesThatCannotShowArePassedOver) {
    TutorialWalk walk;
    walk.canShow = [](const TutorialPage& p) { return p.target != TutorialTarget::Collectables; };
    walk.Start({{"A"}, {"B", "", TutorialTarget::Collectables}, {"C"}}, 10.0);
    ASSERT_TRUE(walk.Active());
    EXPECT_EQ(walk.Page()->title, "A");
    EXPECT_FALSE(walk.OnContinue(10.5)) << "too soon";
    EXPECT_EQ(walk.CurrentPage(), 0);
    EXPECT_TRUE(walk.OnContinue(11.0));
    EXPECT_EQ(walk.Page()->title, "C") << "no collectables: B is passed over";
    EXPECT_FALSE(walk.OnContinue(11.2)) << "the next page waits its own delay";
    EXPECT_TRUE(walk.OnContinue(12.0));
    EXPECT_FALSE(walk.Active());

    walk.Start({{"A"}, {"B"}}, 0);
    EXPECT_FALSE(walk.OnSkip(0.2));
    EXPECT_TRUE(walk.OnSkip(1.0));
    EXPECT_FALSE(walk.Active());

    walk.canShow = [](const TutorialPage&) { return false; };
    walk.Start({{"A"}}, 0);
    EXPECT_FALSE(walk.Active()) << "nothing to show: the walk ends at once";
    walk.Start({}, 0);
    EXPECT_FALSE(walk.Active());
}

TEST(BubblesColorClear, TheCounterRunsThroughTheTotalsAndFadesEvenWhenTheLastIsReachedAlready) {
    // Five colours on the table 0, 10000, 25000, 50000, 50000: the last target equals the one before.
    UIMulticlearMessage counter;
    counter.Start("MULTICLEAR");
    const int totals[] = {0, 10000, 25000, 50000, 50000};
    for (int i = 0; i < 5; ++i) {
        counter.SetScoreTarget(totals[i], i == 4);
        for (int f = 0; f < 120; ++f) {
            counter.Update(1.0f / 60);
        }
        if (i < 4) {
            EXPECT_EQ(counter.Current(), totals[i]);
            EXPECT_TRUE(counter.Visible());
        }
    }
    EXPECT_FALSE(counter.Visible()) << "the counter fades though its last target was counted already";

    // The fade: the word goes while the number, in the colour just cleared, swells to 105 % and turns white; then
    // the number fades too.
    counter.Start("CLEAR");
    counter.SetScoreTarget(10000, true, 0xff0000);
    EXPECT_NE(counter.Markup().find("<color=#FF0000FF>0"), std::string::npos) << counter.Markup();
    for (int f = 0; f < 120 && counter.Current() < 10000; ++f) {
        counter.Update(1.0f / 60);
    }
    ASSERT_EQ(counter.Current(), 10000);
    // Half a second of swell, then the number's fade begins.
    for (int f = 0; f < 32; ++f) {
        counter.Update(1.0f / 60);
    }
    EXPECT_EQ(counter.ScoreSize(), 105);
    EXPECT_LT(counter.MessageAlpha(), 0.5f);
    EXPECT_NEAR(counter.ScoreAlpha(), 1, 0.05f);
    EXPECT_NE(counter.Markup().find("<size=105%> <color=#FFFFFF"), std::string::npos) << counter.Markup();
    EXPECT_NE(counter.Markup().find(">10,000"), std::string::npos);

    counter.Start("CLEAR");
    counter.SetScoreTarget(10000, true);
    counter.Update(0.5f);
    EXPECT_GT(counter.Current(), 0);
    EXPECT_LE(counter.Current(), 10000);
    for (int f = 0; f < 300; ++f) {
        counter.Update(1.0f / 60);
    }
    EXPECT_EQ(counter.Current(), 10000);
    EXPECT_FALSE(counter.Visible());
}

TEST(BubblesColorClear, QueuedMessagesSpeedUpTogetherAndOnlyEverFaster) {
    MessageQueueSpeeds queue;
    ASSERT_TRUE(queue.Arrive()) << "an idle queue shows its first message at once";
    EXPECT_FLOAT_EQ(queue.Showing(), 1);
    // Three more while it plays: each arrival raises the waiting ones and the one on screen.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(queue.Arrive());
    }
    EXPECT_FLOAT_EQ(queue.Showing(), 1.3f);
    EXPECT_EQ(queue.Waiting(), (std::vector<float>{1.3f, 1.3f, 1.3f}));
    // From five waiting on the speed stays at 1.5.
    for (int i = 0; i < 4; ++i) {
        queue.Arrive();
    }
    EXPECT_FLOAT_EQ(queue.Showing(), 1.5f);
    // Later messages keep the speed they reached as the queue drains; the last one ends the queue.
    int shown = 0;
    while (queue.Next()) {
        EXPECT_FLOAT_EQ(queue.Showing(), 1.5f);
        shown += 1;
    }
    EXPECT_EQ(shown, 7);
    EXPECT_FALSE(queue.Active());
    EXPECT_TRUE(queue.Arrive());
    EXPECT_FLOAT_EQ(queue.Showing(), 1) << "a new message on an idle queue starts at 1 again";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
