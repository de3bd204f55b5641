// The lobby's grid: row schedules with and without the bar, balancing and smoothing, layouts that fit (centred, no
// scrolling) or outgrow the viewport (scrolling, from the bottom padding), a repeated layout that changes nothing,
// targets out of range, and the fixed places of a variable-prize tournament.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "tournament/mode/lobby/player_target_grid.h"

namespace TivSuperTournament {
namespace {

PackingTuning Tuning(int narrow, int wide, bool bar, std::vector<int> fixed = {}) {
    PackingTuning t;
    t.NarrowCount = narrow;
    t.WideCount = wide;
    t.HasCenterBar = bar;
    t.FixedRowsTop = std::move(fixed);
    t.TargetMax = 1000;
    return t;
}

TEST(GridSchedule, RowsAlternateNarrowAndWideAroundTheBar) {
    struct Case {
        PackingTuning tuning;
        int top, bottom;
        bool balance, smooth;
        std::vector<int> rows;
    };
    const std::vector<Case> cases = {
        {Tuning(3, 4, true), 5, 3, false, false, {3, 2, -1, 3}},
        {Tuning(3, 4, false), 10, 0, false, false, {3, 4, 3}},
        {Tuning(3, 4, false, {2}), 10, 0, false, false, {2, 3, 4, 1}},
        {Tuning(3, 4, false, {2}), 10, 0, false, true, {2, 3, 3, 2}},
        {Tuning(3, 4, false, {2}), 10, 0, true, false, {2, 3, 4, 1}},
        {Tuning(4, 4, false), 9, 0, false, false, {4, 4, 1}},
        {Tuning(4, 4, false), 9, 0, true, false, {3, 4, 2}},
        {Tuning(4, 4, false), 9, 0, false, true, {4, 3, 2}},
        {Tuning(4, 4, false), 9, 0, true, true, {3, 3, 3}},
        // An empty top still has its bar; a zero count in the tuning would never end a row.
        {Tuning(3, 4, true), 0, 2, false, false, {-1, 2}},
        {Tuning(0, 0, false), 3, 0, false, false, {1, 1, 1}},
        // Neither moves a slot across the bar, which would put a survivor under the cut.
        {Tuning(4, 4, true), 4, 1, false, true, {4, -1, 1}},
        {Tuning(3, 4, true), 4, 4, false, true, {2, 2, -1, 4}},
        {Tuning(4, 4, true), 5, 0, true, false, {4, 1, -1}},
    };
    for (const Case& c : cases) {
        RowSchedule schedule = GridLayout::GetRowSchedule(c.tuning, c.top, c.bottom);
        if (c.balance) {
            GridLayout::Balance(schedule);
        }
        if (c.smooth) {
            GridLayout::Smooth(schedule);
        }
        EXPECT_EQ(schedule.Rows, c.rows) << c.tuning.ToString() << " " << c.top << "+" << c.bottom << " -> "
                                         << schedule.ToString();
    }
}

TEST(GridSchedule, TheTuningIsTheFirstOfItsModeAndRangeElseTheFirstOfAll) {
    std::vector<PackingTuning> tunings(3);
    tunings[0].Name = "fallback";
    tunings[1].Mode = EGridMode::Intergame;
    tunings[1].TargetMin = 2;
    tunings[1].TargetMax = 8;
    tunings[1].Name = "small";
    tunings[2].Mode = EGridMode::Intergame;
    tunings[2].TargetMin = 2;
    tunings[2].TargetMax = 100;
    tunings[2].Name = "large";
    EXPECT_EQ(GridLayout::GetLobbyTuning(tunings, EGridMode::Intergame, 8).Name, "small");
    EXPECT_EQ(GridLayout::GetLobbyTuning(tunings, EGridMode::Intergame, 9).Name, "large");
    EXPECT_EQ(GridLayout::GetLobbyTuning(tunings, EGridMode::Final, 4).Name, "fallback");
    EXPECT_EQ(GridLayout::GetLobbyTuning({}, EGridMode::Lobby, 4).NarrowCount, 0);
}

TEST(GridSchedule, ALayoutWithRoomToSpareKeepsItsSlotsAndSpreadsTheGaps) {
    PackingTuning t = Tuning(3, 3, true);
    t.MaxSize = {100, 100};
    t.CenterBarHeight = 20;
    const RowSchedule schedule = GridLayout::GetRowSchedule(t, 2, 3);
    ASSERT_EQ(schedule.Rows, (std::vector<int>{2, -1, 3}));
    TargetLayout layout = GridLayout::BuildIdealLayout(schedule, t, 600);
    // Built upward from the last row: the bar sits on the bottom row, the top row on the bar.
    ASSERT_EQ(layout.RowRects.size(), 3u);
    EXPECT_EQ(layout.RowRects[2][0].y, 0);
    EXPECT_EQ(layout.RowRects[1][0].y, 100);
    EXPECT_EQ(layout.RowRects[0][0].y, 120);
    GridLayout::BuildActualLayout(layout, schedule, t, 600, 1000, false, false);
    EXPECT_FALSE(layout.IsOversized);
    EXPECT_EQ(layout.ContentHeight, 1000);
    // Spare width 300 over four gaps (75), spare height 780 over four (195), at most FillMax's 100: the gap is 75.
    const auto& bottom = layout.RowRects[2];
    EXPECT_FLOAT_EQ(bottom[1].x - bottom[0].Right(), 75);
    EXPECT_FLOAT_EQ(bottom[0].width, 100);
    // Half a gap under the bar, a whole one over it.
    EXPECT_FLOAT_EQ(layout.RowRects[1][0].y - bottom[0].Top(), 37.5f);
    EXPECT_FLOAT_EQ(layout.RowRects[0][0].y - layout.RowRects[1][0].Top(), 75);
    // Rows centred across the width, the content centred in the height.
    EXPECT_FLOAT_EQ(bottom[0].x + bottom[2].Right(), 600);
    const auto& top = layout.RowRects[0];
    EXPECT_FLOAT_EQ(top[0].x + top[1].Right(), 600);
    EXPECT_FLOAT_EQ(bottom[0].y + top[0].Top(), 1000);
}

TEST(GridSchedule, ALayoutTooTallScrollsUnlessFittingTheHeightShrinksItLittleMoreThanTheWidth) {
    PackingTuning t = Tuning(4, 4, false);
    t.MaxSize = {100, 100};
    t.Padding = {10, 10, 10, 10};
    t.OuterPadding = {0, 30, 0, 20};
    const RowSchedule schedule = GridLayout::GetRowSchedule(t, 40, 0);  // ten rows of four, 460 wide, 1,230 high
    TargetLayout wide = GridLayout::BuildIdealLayout(schedule, t, 480);
    GridLayout::BuildActualLayout(wide, schedule, t, 480, 600, false, false);
    // The height would shrink the slots to under half, far more than the width: they keep their size and scroll.
    ASSERT_TRUE(wide.IsOversized);
    EXPECT_FLOAT_EQ(wide.RowRects[0][0].width, 100);
    EXPECT_FLOAT_EQ(wide.RowRects[9][0].y, 20);
    EXPECT_FLOAT_EQ(wide.ContentHeight, 1180 + 50);
    // On a narrow viewport the width's scale (0.5) is close to the height's (0.49): the height's wins and it fits.
    TargetLayout narrow = GridLayout::BuildIdealLayout(schedule, t, 230);
    GridLayout::BuildActualLayout(narrow, schedule, t, 230, 600, false, false);
    EXPECT_FALSE(narrow.IsOversized);
    EXPECT_NEAR(narrow.RowRects[0][0].width, 100 * 600.0f / 1230, 1e-3);
}

// A relayout of a grid that fitted its old view keeps it fitting: under a view half as high it is drawn smaller
// rather than scrolled, where a first layout of the same view scrolls; a view turned upright keeps the slots inside
// its width.
TEST(GridSchedule, ARelayoutOfAFittingGridKeepsItInsideItsNewView) {
    PackingTuning t = Tuning(4, 4, false);
    t.MaxSize = {100, 100};
    t.Padding = {10, 10, 10, 10};
    t.OuterPadding = {0, 10, 0, 10};
    const RowSchedule schedule = GridLayout::GetRowSchedule(t, 12, 0);  // three rows of four, 460 wide, 360 high
    auto inside = [](const TargetLayout& layout, float vw, float vh) {
        for (const auto& row : layout.RowRects) {
            for (const GridRect& r : row) {
                if (r.x < -0.01f || r.Right() > vw + 0.01f || r.y < -0.01f || r.Top() > vh + 0.01f) {
                    return false;
                }
            }
        }
        return true;
    };
    struct Case {
        float vw, vh;
        bool relayout, oversized;
    };
    for (const Case c : {Case{480, 200, true, false}, Case{480, 200, false, true}, Case{300, 900, true, false}}) {
        TargetLayout layout = GridLayout::BuildIdealLayout(schedule, t, c.vw);
        GridLayout::BuildActualLayout(layout, schedule, t, c.vw, c.vh, false, c.relayout);
        EXPECT_EQ(layout.IsOversized, c.oversized) << c.vw << "x" << c.vh << " " << c.relayout;
        if (!c.oversized) {
            EXPECT_TRUE(inside(layout, c.vw, c.vh)) << c.vw << "x" << c.vh;
        }
    }
}

struct GridFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("GridTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui view = canvas.Child("Viewport");
            view.At({0.5f, 0.5f}, {0, 0}, {480, 600});
            tivra::Ui content = view.Child("Content");
            content.Rect().anchorMin = content.Rect().anchorMax = {0, 1};
            content.Rect().pivot = {0, 1};
            auto scroll = view.Add<tivra::ScrollView>();
            scroll->content = &content.Rect();
            auto* grid = view.Object()->AddComponent<PlayerTargetGrid>();
            grid->ScrollRect = scroll;
            grid->ViewportRT = tivra::Ref<tivra::RectTransform>(&view.Rect());
            grid->ContentRT = tivra::Ref<tivra::RectTransform>(&content.Rect());
            grid->GridRectRT = grid->ContentRT;
        });
        scene = &scenes.LoadNow("GridTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        grid = scene->FindComponents<PlayerTargetGrid>().front();
        tuning.PackingTunings.push_back(Tuning(3, 4, true));
        tuning.PackingTunings[0].MaxSize = {100, 100};
        tuning.PackingTunings[0].Padding = {5, 5, 5, 5};
        grid->lobbyTuning = &tuning;
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("GridTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    tivra::Scene* scene = nullptr;
    PlayerTargetGrid* grid = nullptr;
    LobbyTuning tuning;
};

TEST_F(GridFixture, TargetsStandInReadingOrderWithTheCutBelowTheBar) {
    int rebuilt = 0;
    grid->LayoutRebuild.Add(grid, [&] { ++rebuilt; });
    grid->UpdateLayout(EGridMode::Intergame, 5, 3, false);
    EXPECT_EQ(rebuilt, 1);
    ASSERT_EQ(grid->ActiveTargetCount(), 8);
    const std::vector<std::pair<int, int>> rowCol = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}};
    for (int i = 0; i < 8; ++i) {
        PlayerTarget* target = grid->GetTarget(i);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GridIndex, i);
        EXPECT_EQ(std::make_pair(target->Row, target->Col), rowCol[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(target->AfterCenter, i >= 5) << i;
    }
    // Reading order runs downwards: every slot of a row stands above every slot of the next.
    EXPECT_GT(grid->GetTarget(2)->CenterPosition().y, grid->GetTarget(3)->CenterPosition().y);
    // A slot of the second row has the two slots of the first beside it above it.
    EXPECT_EQ(grid->GetTarget(3)->AboveTight.size(), 2u);
    // The same call again changes nothing, relayout or not.
    grid->UpdateLayout(EGridMode::Intergame, 5, 3, true);
    EXPECT_EQ(rebuilt, 1);
    // Fewer slots: the others are put away, not destroyed.
    grid->UpdateLayout(EGridMode::Intergame, 2, 2, false);
    EXPECT_EQ(grid->ActiveTargetCount(), 4);
    EXPECT_EQ(grid->Targets.size(), 8u);
    EXPECT_FALSE(grid->ActualLayout.IsOversized);
    EXPECT_FALSE(grid->ScrollRect->vertical);
}

// Once the lobby has closed the slots made ahead and never taken go; a later layout still finds its slots.
TEST_F(GridFixture, TheUnusedPooledSlotsGoAndALaterLayoutStillHasItsSlots) {
    grid->InitializePool(16);
    grid->UpdateLayout(EGridMode::Lobby, 6, 0, false);
    EXPECT_EQ(grid->IdlePoolTargets(), 10u);
    grid->CleanUnusedPoolTargets();
    EXPECT_EQ(grid->IdlePoolTargets(), 0u);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_EQ(grid->ActiveTargetCount(), 6);
    grid->UpdateLayout(EGridMode::Intergame, 5, 3, false);
    EXPECT_EQ(grid->ActiveTargetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(grid->GetTarget(i), nullptr) << i;
    }
}

TEST_F(GridFixture, ManyPlayersScrollAndATargetOutOfRangeIsNone) {
    grid->UpdateLayout(EGridMode::Lobby, 40, 0, false);
    EXPECT_TRUE(grid->ActualLayout.IsOversized);
    EXPECT_TRUE(grid->ScrollRect->vertical);
    tivra::LogCapture log;
    EXPECT_EQ(grid->GetTarget(-1), nullptr);
    EXPECT_EQ(grid->GetTarget(40), nullptr);
    EXPECT_TRUE(log.Contains("PlayerTargetGrid.GetTarget - rank: 40 is invalid v 40"));
}

TEST_F(GridFixture, AVariablePrizeLobbyIsOneRowAndItsRoundsOneColumn) {
    grid->UpdateLayout_Gildburst(EGridMode::Lobby, 3, 0);
    const GildburstTuning& g = grid->Gildburst();
    ASSERT_EQ(grid->ActiveTargetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(grid->GetTarget(i)->Center->anchoredPosition.y, g.BottomPadding);
        EXPECT_EQ(grid->GetTarget(i)->Col, i);
    }
    EXPECT_FLOAT_EQ(grid->GetTarget(1)->CenterPosition().x, 240);
    // A column that fits its view stands as tuned.
    tuning.GildburstPortrait.PostLobbyAvatarSize = tuning.GildburstLandscape.PostLobbyAvatarSize = 120;
    tuning.GildburstPortrait.VerticalGap = tuning.GildburstLandscape.VerticalGap = 150;
    grid->UpdateLayout_Gildburst(EGridMode::Intergame, 3, 2);
    EXPECT_GT(grid->GetTarget(0)->CenterPosition().y, grid->GetTarget(1)->CenterPosition().y);
    EXPECT_FLOAT_EQ(grid->GetTarget(0)->CenterPosition().y - grid->GetTarget(1)->CenterPosition().y, 150);
    EXPECT_FLOAT_EQ(grid->GetTarget(0)->CenterSize().y, 120);
    EXPECT_FALSE(grid->GetTarget(1)->AfterCenter);
    EXPECT_TRUE(grid->GetTarget(2)->AfterCenter);
    // One taller than its view (the defaults' 200-point slots 320 apart in 600 points) is drawn smaller, in the
    // same proportions, and stays inside it.
    tuning.GildburstPortrait = tuning.GildburstLandscape = GildburstTuning{};
    grid->Reset();
    grid->UpdateLayout_Gildburst(EGridMode::Intergame, 3, 2);
    const float gap = grid->GetTarget(0)->CenterPosition().y - grid->GetTarget(1)->CenterPosition().y;
    const float side = grid->GetTarget(0)->CenterSize().y;
    EXPECT_LT(gap, 320);
    EXPECT_NEAR(gap / side, 320.0f / 200.0f, 1e-4f);
    EXPECT_LE(grid->GetTarget(0)->Center->anchoredPosition.y + side, 600);
    EXPECT_GE(grid->GetTarget(2)->Center->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace TivSuperTournament
