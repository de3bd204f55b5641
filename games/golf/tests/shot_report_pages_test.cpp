// The shot report's pages and pips: what a course's holes leave behind, and how a drag pages through them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "games/golf/ui/shot_report_pages.h"

namespace Tivra3PrimeGolf {
namespace {

using Kind = ShotReportPage::Kind;

// Two shots and a penalty on the first hole of a three-hole course, then the hole's end.
ShotReportPages FirstHoleOfThree() {
    ShotReportPages p;
    p.CreateNotStartedPips(3);
    p.AddShot({}, 0);
    p.AddPenalty(4);
    // Indices count strokes from 0 and the penalty takes one, so this shot is index 2, the third
    // stroke, though it is only the second ball struck.
    p.AddShot({}, 2);
    return p;
}

TEST(ShotReportPages, AHolesPagesGoWhenItsReportClosesAndItsAfterHolePageStays) {
    ShotReportPages p = FirstHoleOfThree();
    ASSERT_EQ(p.pipsNotStarted.size(), 3u);
    EXPECT_EQ(p.pipsNotStarted[2].holeNum, 3);
    EXPECT_EQ(p.pages[1].penaltyHeading, BetweenShotSheet::PenaltyHeading(2, 4)) << "the stroke after shot index 0";
    EXPECT_EQ(p.pips[2].name, "pip_3") << "named by the pages with its own";
    p.AddAfterHole({}, 0);
    EXPECT_EQ(p.pipsNotStarted.size(), 2u) << "one not-started pip consumed";
    EXPECT_EQ(p.pips.back().kind, ShotReportPip::Kind::HoleComplete);
    EXPECT_EQ(p.pips.back().holeNum, 1);
    ASSERT_TRUE(p.shouldDestroyLastHolesPagesOnClose);
    p.DestroyLastHolesPages();
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(p.pages[0].kind, Kind::AfterHole);
    EXPECT_EQ(p.pips.size(), 1u);
    EXPECT_EQ(p.pipElementsCount, 4) << "not lowered until the next opening counts again";
    p.OpenAtLastPage();
    EXPECT_EQ(p.pipElementsCount, 1);
    EXPECT_EQ(p.currentPage, 0);

    // The second hole's pages stop at the first hole's page.
    p.AddShot({}, 0);
    p.AddAfterHole({}, 1);
    // The list holds hole 1's after-hole page, a shot and hole 2's after-hole page, so only the
    // middle one may go.
    p.DestroyLastHolesPages();
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(p.pages[0].kind, Kind::AfterHole);
    EXPECT_EQ(p.pages[1].kind, Kind::AfterHole);
    EXPECT_EQ(p.pips[1].holeNum, 2);
}

TEST(ShotReportPages, WithNoPagesNoPipIsFilled) {
    ShotReportPages p;
    p.DestroyLastHolesPages();
    p.OpenAtLastPage();
    // An index of -1 stands for no page, and code that indexes pages or pips must allow for it.
    // PageSnap still answers 0 on an empty list, so its result does not prove that a page exists.
    EXPECT_EQ(p.currentPage, -1);
    EXPECT_EQ(p.filledPip, -1);
    EXPECT_EQ(p.PageSnap(0), 0) << "the target is raised to 0";
}

// Drags over five pages, opened on the last (page 4).
TEST(ShotReportPages, AShortFlickMovesOnePageAndALongOrSlowDragTheNearest) {
    struct Case {
        const char* what;
        int from;
        // Positions run from 0 at the first page to 1 at the last, so with five pages, page i
        // rests at i/4. Dividing by 4 turns a distance in pages into a position.
        float to;  // the position the drag ends at
        float held;
        int page;
    };
    // The long drag ends at 1 - 2.6/4 = 0.35, which is 1.4 pages from the start and rounds to page
    // 1. The same third of a page gives 3 or 4 by the hold time alone. The flicks past either end
    // are held to the first and last page.
    const Case cases[] = {
        {"a quick flick back of a third page", 4, 1 - 0.33f / 4, 0.2f, 3},
        {"a quick flick of a twentieth stays", 4, 1 - 0.05f / 4, 0.2f, 4},
        {"a slow drag of a third settles back", 4, 1 - 0.33f / 4, 0.8f, 4},
        {"a long quick drag goes to the nearest", 4, 1 - 2.6f / 4, 0.2f, 1},
        {"a flick left on the first page stays on it", 0, -0.3f / 4, 0.2f, 0},
        {"a flick past the last page stays on it", 4, 1 + 0.3f / 4, 0.2f, 4},
    };
    for (const Case& c : cases) {
        ShotReportPages p;
        for (int i = 0; i < 5; ++i) {
            p.AddShot({}, i);
        }
        p.OpenAtLastPage();
        // Opening selects page 4, so the start page is set after it; the other order would lose
        // the value.
        p.currentPage = c.from;
        p.StartDrag(10);
        p.Drag(c.to);
        EXPECT_EQ(p.PageSnap(10 + c.held), c.page) << c.what;
        // The pages ease in over half a second and land on the page exactly, its pip filled.
        for (int frame = 0; frame < 40 && p.Snapping(); ++frame) {
            p.Update(1 / 60.0f);
        }
        EXPECT_FALSE(p.Snapping()) << c.what;
        EXPECT_FLOAT_EQ(p.Position(), ShotReportPages::PagePosition(c.page, 5)) << c.what;
        EXPECT_EQ(p.filledPip, c.page) << c.what;
    }
}

TEST(ShotReportPages, TheSnapEasesOutOverHalfASecond) {
    ShotReportPages p;
    p.AddShot({}, 0);
    p.AddShot({}, 1);
    p.OpenAtLastPage();
    p.StartDrag(0);
    p.Drag(0.5f);
    ASSERT_EQ(p.PageSnap(1), 1) << "slow: the nearest, halves up";
    p.Update(0.25f);
    // Half the time is gone, so the distance left is (1 - 0.5) cubed = 0.125 of the way from 0.5
    // to 1: 0.0625, giving 0.9375.
    EXPECT_NEAR(p.Position(), 1 - 0.125f * 0.5f, 1e-5f) << "t = 0.5, cubed";
    p.Update(0.25f);
    EXPECT_TRUE(p.Snapping()) << "lands on the frame that begins with t at 0";
    p.Update(0.01f);
    EXPECT_FALSE(p.Snapping());
    EXPECT_EQ(p.Position(), 1.0f);
}

TEST(ShotReportPages, EachOpeningPushesItsModesLayers) {
    using C = EOpenReportCause;
    using M = EGameMode;
    using Names = std::vector<std::string>;
    struct Case {
        C cause;
        M mode;
        bool hint;
        Names layers;
    };
    // Names are compared by exact spelling and order, including the mix of Tl_ and TL_. The hint
    // adds a second layer for the first shot of Standard and Hybrid; SpeedGolf and a later
    // Standard shot ignore it. TurboPutt opens with TurboDrive's layer but takes PuttingGreen's
    // for the info button.
    const Case cases[] = {
        {C::BeforeFirstShot, M::Standard, true, {"TL_BeginStandard", "TL_BeginHoleHint"}},
        {C::BeforeFirstShot, M::Hybrid, true, {"TL_BeginStandard", "TL_BeginHoleHint"}},
        {C::BeforeFirstShot, M::Standard, false, {"TL_BeginStandard"}},
        {C::BeforeFirstShot, M::SpeedGolf, true, {"TL_BeginSpeedGolf"}},
        {C::BeforeFirstShot, M::PuttingGreen, false, {"TL_BeginPuttingGreen"}},
        {C::BeforeFirstShot, M::DailyPutt, false, {"TL_BeginDailyPutt"}},
        {C::BeforeFirstShot, M::TurboDrive, false, {"TL_BeginTurboDrive"}},
        {C::BeforeFirstShot, M::TurboPutt, false, {"TL_BeginTurboDrive"}},
        {C::BeforeShot, M::Standard, true, {"Tl_StandardShot"}},
        {C::BeforeGimme, M::SpeedGolf, false, {"Tl_StandardShot"}},
        {C::BeforePutt, M::PuttingGreen, false, {"TL_PuttingGreenShot"}},
        {C::InfoButtonClicked, M::TurboPutt, false, {"TL_PuttingGreenShot"}},
        {C::InterHole, M::Hybrid, false, {"Tl_StandardShot"}},
        {C::EndScreen, M::DailyPutt, false, {"TL_EndScreen"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportLayerNames(c.cause, c.mode, c.hint), c.layers) << int(c.cause) << " " << int(c.mode);
    }
}

TEST(ShotReportPages, EachCauseHasItsButtonItsBlockAndItsCompletion) {
    struct Case {
        EOpenReportCause cause;
        const char* caption;
        bool blocked, completes;
    };
    // The two reports captioned Close complete no shot. Closing is blocked at first for just two
    // causes, the opening before a first shot and the one between holes.
    const Case cases[] = {
        {EOpenReportCause::BeforeShot, "Continue", false, true},
        {EOpenReportCause::BeforeFirstShot, "Start", true, true},
        {EOpenReportCause::BeforeGimme, "Gimme", false, true},
        {EOpenReportCause::InfoButtonClicked, "Close", false, false},
        {EOpenReportCause::InterHole, "Continue", true, true},
        {EOpenReportCause::BeforePutt, "Continue", false, true},
        {EOpenReportCause::EndScreen, "Close", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ReportButtonCaption(c.cause), c.caption) << int(c.cause);
        EXPECT_EQ(ReportCloseBlocked(c.cause), c.blocked) << int(c.cause);
        EXPECT_EQ(ReportCompletesShot(c.cause), c.completes) << int(c.cause);
    }
    // Causes outside the seven in the table must throw, not fall back to a default; the -1 case
    // shows that testing the upper bound alone is not enough.
    EXPECT_THROW(ReportButtonCaption(EOpenReportCause(7)), std::out_of_range);
    EXPECT_THROW(ReportLayerNames(EOpenReportCause(9), EGameMode::Standard, false), std::out_of_range);
    EXPECT_THROW(ReportCompletesShot(EOpenReportCause(-1)), std::out_of_range);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
