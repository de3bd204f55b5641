// The shot report over a course of two holes, by touches through the host: the pages each hole leaves, the pips
// of the holes to come, the button of each opening, and the short block on closing before a hole's first shot.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/text/label.h"
#include "games/common/services/stored_settings.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/cinema_wipe.h"
#include "games/golf/ui/golf_hints.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfShotReport, ACourseKeepsEachHolesPageAndAPressBesideTheReportClosesIt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"},
                                 {"PH", "_CATA,_CATB"},
                                 {"NH", 2},
                                 {"PARDIST", "3,100"},
                                 {"SKIPSTART", 1},
                                 {"SKIPRULES", 1}}),
                         Record({{"Seed", 9}, {"GMSR", "STANDARD"}, {"T", 600}})));
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kAimingDone, true);
    player.Step(60);
    TouchGolfer golfer{player};
    const GolfScreens* screens = Find<GolfScreens>();
    ASSERT_NE(screens, nullptr);
    const ShotReportPages& pages = screens->ReportPages();
    auto shown = [](const tivra::Ref<tivra::SceneObject>& o) { return o && o->ActiveInHierarchy(); };
    bool sawFirstShot = false, sawSecondShot = false, sawInterhole = false;
    for (int moves = 0; moves < 600; ++moves) {
        const EState state = golfer.Game().State();
        const int hole = golfer.Game().CurrentHoleIndex();
        if (state == EState::ShotIntro && hole == 1) {
            break;
        }
        if (state == EState::ShotIntro && hole == 0 && !sawFirstShot) {
            sawFirstShot = true;
            player.Step(2);
            // Before the first shot: the counter, the par and the wind, no page yet and the line in its place.
            EXPECT_TRUE(shown(screens->go_CurrentShot));
            EXPECT_FALSE(shown(screens->go_CurrentPutt) || shown(screens->holeResult));
            EXPECT_TRUE(shown(screens->go_MultiHole));
            EXPECT_EQ(screens->val_MultiHole->Text(), "Hole 1 of 2");
            EXPECT_TRUE(shown(screens->beginHoleFacts));
            EXPECT_EQ(screens->val_BeginHolePar->Text(), "Par 3");
            EXPECT_NE(screens->val_BeginHoleWind->Text().find("MPH"), std::string::npos);
            EXPECT_NE(screens->val_YardsToPin->Text().find("to pin"), std::string::npos);
            EXPECT_TRUE(shown(screens->go_NoContent));
            EXPECT_FALSE(player.Find(GolfScreens::kNoContent).IsNull());
            EXPECT_FALSE(shown(screens->go_SheetDiv));
        }
        const bool intro =
            state == EState::ShotIntro || state == EState::PuttingIntro || state == EState::PuttingAutoIntro;
        if (intro && hole == 0 && golfer.Game().CurrentHoleData()->ShotRecordCount() == 2 && !sawSecondShot) {
            sawSecondShot = true;
            const bool gimme = state == EState::PuttingAutoIntro;
            EXPECT_EQ(screens->OpenReportCause(), gimme ? EOpenReportCause::BeforeGimme : EOpenReportCause::BeforeShot);
            // A putt's report opens once its camera has come down, a frame or two after the state.
            for (int k = 0; k < 10 && player.Find(gimme ? "Gimme" : "Continue").IsNull(); ++k) {
                player.Step(1);
            }
            EXPECT_FALSE(player.Find(gimme ? "Gimme" : "Continue").IsNull());
            ASSERT_EQ(pages.pages.size(), 1u) << "the first shot's page";
            EXPECT_FALSE(shown(screens->go_NoContent));
            EXPECT_TRUE(shown(screens->go_SheetDiv));
            EXPECT_FALSE(gimme ? shown(screens->go_CurrentShot) : shown(screens->beginHoleFacts));
            if (!gimme) {
                EXPECT_NE(screens->strokeFact->Text().find(">2<"), std::string::npos) << screens->strokeFact->Text();
            }
            EXPECT_EQ(pages.pages[0].kind, ShotReportPage::Kind::Shot);
            EXPECT_EQ(pages.filledPip, 0);
            EXPECT_EQ(pages.pipsNotStarted.size(), 2u) << "a pip for each hole to come";
        }
        if (state == EState::Interhole && !sawInterhole) {
            sawInterhole = true;
            // The report waits a moment and a half of game time after the hole's end.
            EXPECT_TRUE(player.Find("Continue").IsNull()) << "not yet";
            player.Step(80);
            EXPECT_TRUE(player.Find("Continue").IsNull()) << "not after 1.33 s";
            player.Step(12);
            EXPECT_FALSE(player.Find("Continue").IsNull()) << "after 1.5 s";
            ASSERT_FALSE(pages.pages.empty());
            EXPECT_EQ(pages.pages.back().kind, ShotReportPage::Kind::AfterHole);
            EXPECT_EQ(pages.pipsNotStarted.size(), 1u);
            EXPECT_EQ(screens->OpenReportCause(), EOpenReportCause::InterHole);
            // The hole's result in place of a coming shot; its page stands alone, without the divider.
            EXPECT_TRUE(shown(screens->holeResult));
            EXPECT_FALSE(shown(screens->go_CurrentShot) || shown(screens->go_CurrentPutt));
            EXPECT_FALSE(shown(screens->go_SheetDiv));
            EXPECT_EQ(screens->val_MultiHole->Text(), "HOLE COMPLETE");
            // A press beside the report at once is too soon; a moment later it closes the report.
            const std::pair<float, float> beside{12, 700};
            // Its close starts the white wipe to the next hole.
            player.Tap(beside);
            player.Step(2);
            EXPECT_FALSE(screens->wipe->Fading()) << "closing is blocked for a quarter second";
            player.Step(20);
            player.Tap(beside);
            player.Step(2);
            EXPECT_TRUE(screens->wipe->Fading()) << "the press beside the report closed it";
            ASSERT_TRUE(StepUntil(player, golfer.Game(), EState::ShotIntro, 900)) << "untouched, to the next hole";
            continue;
        }
        ASSERT_TRUE(golfer.Act());
    }
    ASSERT_TRUE(sawFirstShot);
    ASSERT_TRUE(sawSecondShot);
    ASSERT_TRUE(sawInterhole);
    ASSERT_EQ(golfer.Game().State(), EState::ShotIntro);
    ASSERT_EQ(golfer.Game().CurrentHoleIndex(), 1);
    // The first hole's shot pages went with the report between the holes; its page stays.
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.pages[0].kind, ShotReportPage::Kind::AfterHole);
    EXPECT_EQ(pages.pips.size(), 1u);
    EXPECT_EQ(pages.filledPip, 0);
    EXPECT_EQ(screens->OpenReportCause(), EOpenReportCause::BeforeFirstShot);
    EXPECT_FALSE(player.Find("Start").IsNull());
}

// On the putting green the report's summary is the putt's: its length, slope and difficulty, with the putt counter.
TEST(GolfShotReport, APuttsReportShowsThePuttInPlaceOfTheShot) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedOnHole(player, "PUTTING", "Meadowbrook"));
    TouchGolfer golfer{player};
    const GolfScreens* screens = Find<GolfScreens>();
    ASSERT_NE(screens, nullptr);
    while (screens->val_PuttDistance->Text().empty() && golfer.frames < 1200) {
        golfer.Act();
    }
    auto shown = [](const tivra::Ref<tivra::SceneObject>& o) { return o && o->ActiveInHierarchy(); };
    EXPECT_TRUE(shown(screens->go_CurrentPutt));
    EXPECT_FALSE(shown(screens->go_CurrentShot));
    EXPECT_TRUE(shown(screens->go_MultiHole));
    EXPECT_EQ(screens->val_MultiHole->Text().rfind("Putt 1 of ", 0), 0u) << screens->val_MultiHole->Text();
    EXPECT_NE(screens->val_PuttDistance->Text().find("ft"), std::string::npos);
    EXPECT_NE(screens->val_PuttDifficulty->Text().find("Difficulty: "), std::string::npos);
    EXPECT_NE(screens->val_PuttElevation->Text().find("slope"), std::string::npos);
    const bool flat = screens->val_PuttElevation->Text().rfind("--", 0) == 0;
    EXPECT_FALSE(flat && (shown(screens->elevArrowUp) || shown(screens->elevArrowDn)));
    EXPECT_FALSE(shown(screens->elevArrowUp) && shown(screens->elevArrowDn));
}

// The turbo drive's opening report: skipped within an hour of the last one shown, shown (and the time written
// again) after it, and a player who has never seen the rules meets them in its place, their close letting the
// round go on.
TEST(GolfShotReport, TheTurboDrivesOpeningReportFollowsTheHourAndTheRules) {
    Register();
    static constexpr std::time_t kNow = 1798880400;  // a fixed local time for the rule's clock
    struct Case {
        const char* what;
        std::time_t last;  // 0: never stored
        bool viewedRules;
        const char* shows;  // the button on screen at the opening, or null for none
        bool storesNow;
    };
    const Case cases[] = {
        {"half an hour after the last", kNow - 1800, true, nullptr, false},
        {"two hours after the last", kNow - 7200, true, "Start", true},
        {"a fresh player", 0, false, "Next", true},
    };
    for (const Case& c : cases) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame,
                             Record({{"GM", "TURBODRIVE"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                             Record({{"Seed", 4}, {"GMSR", "TURBODRIVE"}, {"T", 300}})))
            << c.what;
        GolfScreens* screens = Find<GolfScreens>();
        ASSERT_NE(screens, nullptr);
        screens->localNow = [] { return kNow; };
        GolfLocalStorage::SetHasViewedHowToPlay(c.viewedRules);
        std::string stored;
        if (c.last != 0) {
            std::tm local{};
            localtime_r(&c.last, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &local);
            stored = text;
        }
        GolfLocalStorage::SetLastOpeningShotReport(stored);
        GameController& game = *Find<GWorld>()->controller;
        ASSERT_NE(game.State(), EState::PlanningIdle) << c.what << ": the opening came before the test could set it";
        // A report skipped goes on within the frame the opening came in.
        for (int i = 0; i < 1200 && int(game.State()) < int(EState::ShotIntro); ++i) {
            player.Step(1);
        }
        ASSERT_GE(int(game.State()), int(EState::ShotIntro)) << c.what;
        player.Step(40);
        if (c.shows) {
            EXPECT_EQ(game.State(), EState::ShotIntro) << c.what << ": the round waits";
            EXPECT_FALSE(player.Find(c.shows).IsNull()) << c.what;
        } else {
            EXPECT_NE(game.State(), EState::ShotIntro) << c.what << ": straight on";
            EXPECT_TRUE(player.Find("Start").IsNull()) << c.what;
        }
        EXPECT_EQ(GolfLocalStorage::LastOpeningShotReport() != stored, c.storesNow) << c.what;
        if (!c.viewedRules) {
            EXPECT_TRUE(GolfLocalStorage::HasViewedHowToPlay()) << c.what;
            TouchGolfer golfer{player};
            for (int i = 0; i < 12 && game.State() == EState::ShotIntro; ++i) {
                golfer.Act();
                player.Step(20);
            }
            EXPECT_NE(game.State(), EState::ShotIntro) << c.what << ": the rules' close lets the round go on";
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
