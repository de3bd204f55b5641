// The boards' layout in the world and the swipe's rules: which board a drag brings, which moves wrap round, how
// far each board stands aside during a move, where a drag may start and how boards follow the finger; a called
// card's reveal and the name it types out; a completed line's streak of light and its pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"
#include "games/bingo/ui/buena_line_vfx.h"
#include "games/bingo/ui/cam_resize.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoBoardLayout, CardsFillTheirCellsHeightRowByRowFromTheBottomLeft) {
    // A board of side 4, 3 x 3 world units, the default margins, no vertical gap: cells 0.6925 high.
    const BoardLayout layout{.Size = {3, 3}, .Spacing = {0.1f, 0}, .Padding = {}};
    const std::vector<CellPlace> cells = LayoutBoardCells(layout, 4, {0.5f, -2});
    ASSERT_EQ(cells.size(), 16u);
    const float h = (3 - 0.13f - 0.1f) / 4;
    const float w = (3 - 0.07f - 0.08f - 0.1f * 3) / 4;
    EXPECT_FLOAT_EQ(cells[0].scale, h / kCardHeight);
    EXPECT_FLOAT_EQ(cells[0].centre.y, -2 - 1.5f + 0.1f + 0.34625f);
    EXPECT_FLOAT_EQ(cells[0].centre.x, 0.5f - 1.5f + 0.07f + w / 2);
    // Cell 1 is to the right of cell 0 by a cell and a gap; cell 4 above it by a cell.
    EXPECT_FLOAT_EQ(cells[1].centre.x - cells[0].centre.x, w + 0.1f);
    EXPECT_FLOAT_EQ(cells[4].centre.y - cells[0].centre.y, h);
    EXPECT_FLOAT_EQ(cells[4].centre.x, cells[0].centre.x);
    // The last cell is the top right one.
    EXPECT_GT(cells[15].centre.x, cells[14].centre.x);
    EXPECT_FLOAT_EQ(cells[15].centre.y, cells[12].centre.y);
    EXPECT_TRUE(LayoutBoardCells(layout, 0, {0, 0}).empty());
}

TEST(BingoBoardLayout, ABoardShortOfCardsRepeatsItsListFromTheStart) {
    EXPECT_EQ(BoardCardIDs({7, 8, 9}, 2), (std::vector<int>{7, 8, 9, 7}));
    EXPECT_EQ(BoardCardIDs({1, 2, 3, 4, 5}, 2), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(BoardCardIDs({}, 2), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(BingoCardHighlight, AHighlightShowsNothingUntilItsDelayThenFadesInOverItsTime) {
    struct Case {
        float age, delay, fade, shown;
    };
    for (const Case& c :
         {Case{0, 0.1f, 0.1f, 0}, Case{0.1f, 0.1f, 0.1f, 0}, Case{0.15f, 0.1f, 0.1f, 0.5f}, Case{0.2f, 0.1f, 0.1f, 1},
          Case{3, 0.1f, 0.1f, 1}, Case{0.05f, 0.1f, 0, 0}, Case{0.1f, 0.1f, 0, 1}, Case{0, 0, 0.2f, 0}}) {
        EXPECT_NEAR(HighlightFade(c.age, c.delay, c.fade), c.shown, 1e-5f) << c.age << " " << c.delay << " " << c.fade;
    }
}

// Steps a board's clip queue `steps` times by 0.04 s and notes, per step, the cell played (or -1), whether it
// brought a line's streak and the cells switched to their new cards.
struct QueueRun {
    std::vector<int> played;
    std::vector<int> streakAt;
    std::vector<std::pair<int, std::vector<int>>> refreshed;
    std::vector<bool> blackout;
};
QueueRun RunQueue(BoardAnimationQueue& q, int steps, int n = 4) {
    QueueRun run;
    for (int i = 0; i < steps; ++i) {
        BoardAnimationQueue::Step step = q.RunAnimations(0.04f, n);
        if (step.play) {
            run.played.push_back(i);
            run.blackout.push_back(step.play->blackout);
            if (!step.play->line.empty()) {
                run.streakAt.push_back(i);
            }
        }
        if (!step.refresh.empty()) {
            run.refreshed.push_back({i, step.refresh});
        }
    }
    return run;
}

TEST(BingoBoardClips, TwoLinesQueuedTogetherPlayCellByCellWithoutAPauseBetweenThem) {
    BoardAnimationQueue q;
    q.SetCompletedCards({4, 5, 6, 7}, true);
    q.SetCompletedCards({1, 5, 9, 13}, true);
    // 0.1 s apart at 0.04 s a step: the delay is used up after three steps, so every fourth step plays.
    const QueueRun run = RunQueue(q, 40);
    EXPECT_EQ(run.played, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28}));
    EXPECT_EQ(run.streakAt, (std::vector<int>{0, 16}));
    // A line claimed a while later starts on the next step: no delay is left running after the last cell.
    q.SetCompletedCards({0, 5, 10, 15}, true);
    EXPECT_TRUE(q.RunAnimations(0.04f, 4).play.has_value());
}

TEST(BingoBoardClips, RefreshedCellsReplayTheirCompletionThenSwitchTogether) {
    BoardAnimationQueue q;
    q.QueueRefresh(2);
    q.QueueRefresh(3);
    q.QueueRefresh(2);  // already waiting
    const QueueRun run = RunQueue(q, 20);
    EXPECT_EQ(run.played, (std::vector<int>{0, 4}));
    // 0.15 s after the last replay: used up after four steps.
    ASSERT_EQ(run.refreshed.size(), 1u);
    EXPECT_EQ(run.refreshed[0].first, 9);
    EXPECT_EQ(run.refreshed[0].second, (std::vector<int>{2, 3}));
    EXPECT_TRUE(q._resetAnimations.empty());
}

TEST(BingoBoardClips, ACoveredBoardCheersAHalfSecondAfterItsLastLine) {
    BoardAnimationQueue q;
    q._isBlackoutAnimPending = true;
    q.SetCompletedCards({0, 1}, true);
    // Cells at steps 0 and 4 (0.1 s), then 0.5 s used up after thirteen steps: the cheer is queued on step 18 and
    // its first cell plays on the next.
    const QueueRun run = RunQueue(q, 20, 2);
    ASSERT_EQ(run.played.size(), 3u);
    EXPECT_EQ(run.played[1], 4);
    EXPECT_EQ(run.played[2], 19);
    EXPECT_FALSE(run.blackout[1]);
    EXPECT_TRUE(run.blackout[2]);
    EXPECT_FALSE(q._isBlackoutAnimPending);
    // Rows, columns and both diagonals of a side of 2, less the one played.
    EXPECT_EQ(q._completedAnimationQueue.size(), BlackoutPattern(2).size() - 1);
}

TEST(BingoBoardSwipe, DragsReadAsSwipesAndMovesWrapRound) {
    EXPECT_EQ(TriggerOf({-1, 0.2f}), BoardCycleTrigger::SwipeLeft);
    EXPECT_EQ(TriggerOf({1, -0.9f}), BoardCycleTrigger::SwipeRight);
    EXPECT_EQ(TriggerOf({0.1f, 1}), BoardCycleTrigger::SwipeUp);
    EXPECT_EQ(TriggerOf({0, -1}), BoardCycleTrigger::SwipeDown);
    EXPECT_EQ(TriggerOf({0, 0}), BoardCycleTrigger::None);
    EXPECT_EQ(IndexChange(BoardCycleTrigger::SwipeLeft), 1);
    EXPECT_EQ(IndexChange(BoardCycleTrigger::SwipeRight), -1);
    EXPECT_EQ(IndexChange(BoardCycleTrigger::None), 0);

    // Three boards, board 2 in front, a swipe to the left: board 0 comes, wrapping forward.
    EXPECT_EQ(SwipeController::GetPrevRelativeIndex(0, 2, BoardCycleTrigger::SwipeLeft, 3), 3);
    EXPECT_FLOAT_EQ(LocalMovement(0, 0, 2, 3, 0, 3), 1);
    EXPECT_FLOAT_EQ(LocalMovement(0, 0, 2, 3, 1, 3), 0);
    EXPECT_FLOAT_EQ(LocalMovement(2, 0, 2, 3, 0, 3), 0);
    EXPECT_FLOAT_EQ(LocalMovement(2, 0, 2, 3, 1, 3), -1);
    EXPECT_FLOAT_EQ(LocalMovement(1, 0, 2, 3, 0.5f, 3), 1);
    // Board 0 back to board 2 wraps the other way.
    EXPECT_EQ(SwipeController::GetPrevRelativeIndex(2, 0, BoardCycleTrigger::SwipeRight, 3), -1);
    // Two boards: a swipe from 0 to 1 does not wrap; the button's move from 1 back to 0 does.
    EXPECT_EQ(SwipeController::GetPrevRelativeIndex(1, 0, BoardCycleTrigger::SwipeLeft, 2), 0);
    EXPECT_EQ(SwipeController::GetPrevRelativeIndex(0, 1, BoardCycleTrigger::CycleButton, 2), 2);
    // An ordinary move: the old front board leaves to one side as the new one arrives from the other.
    EXPECT_FLOAT_EQ(LocalMovement(1, 1, 0, 0, 0, 3), -1);
    EXPECT_FLOAT_EQ(LocalMovement(1, 1, 0, 0, 1, 3), 0);
    EXPECT_FLOAT_EQ(LocalMovement(0, 1, 0, 0, 1, 3), 1);
}

struct SwipeScene {
    SwipeController* swipe = nullptr;
    std::vector<tivra::SceneObject*> boards;
    std::vector<int> centred;
    int sounds = 0;

    explicit SwipeScene(int count) {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Swipe").CreateObject("Boards");
        swipe = root->AddComponent<SwipeController>();
        for (int i = 0; i < count; ++i) {
            tivra::SceneObject* board = root->CreateChild("Board" + std::to_string(i));
            boards.push_back(board);
            auto* swipeable = board->AddComponent<SwipeableBoard>();
            swipeable->_positionTransform = swipeable->_scaleTransform = swipeable->_rotationTransform =
                tivra::Ref(board->CreateChild("Pose"));
        }
        swipe->Config.DraggableZone = {4, 3};
        swipe->Config.Spacing = 0;
        swipe->Config.ProgressiveScale = true;
        swipe->OnBoardCentered = [this](int i) { centred.push_back(i); };
        swipe->onSwitch = [this] { ++sounds; };
        swipe->Initialize();
        swipe->Interactable = true;
    }
    ~SwipeScene() { tivra::Engine::Get().Reset(); }

    // A drag in world units (the swipe has no camera here: screen and world are one).
    void Drag(tivra::Vec2 from, tivra::Vec2 to) {
        tivra::PointerEvent e;
        e.pressPosition = e.position = from;
        swipe->OnBeginDrag(e);
        e.position = (from + to) * 0.5f;
        swipe->OnDrag(e);
        e.position = to;
        swipe->OnDrag(e);
        swipe->OnEndDrag(e);
    }
};

TEST(BingoBoardSwipe, ADragIsReportedAtItsStartEveryHalfSecondAndAtItsEnd) {
    SwipeScene s(2);
    std::vector<std::string> reports;
    s.swipe->onDragReport = [&](const char* action, tivra::Vec2) { reports.push_back(action); };
    tivra::PointerEvent e;
    e.pressPosition = e.position = {0, 0};
    s.swipe->OnBeginDrag(e);
    // A drag of 1.2 s, a step each frame: "Drag_Ongoing" at 0.5 s and at 1.0 s, none in its first half second.
    for (int frame = 0; frame < 72; ++frame) {
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        e.position = {0.001f * float(frame), 0};
        s.swipe->OnDrag(e);
    }
    s.swipe->OnEndDrag(e);
    EXPECT_EQ(reports, (std::vector<std::string>{"Drag_Start", "Drag_Ongoing", "Drag_Ongoing", "Drag_End"}));
    // A drag that no board follows (outside the zone, or while the boards take none) is reported all the same.
    reports.clear();
    s.swipe->Interactable = false;
    s.Drag({9, 9}, {8, 9});
    EXPECT_EQ(reports, (std::vector<std::string>{"Drag_Start", "Drag_End"}));
}

TEST(BingoBoardSwipe, AShortQuickDragIsATapAtThePressAndALongOrSlowOneIsNot) {
    SwipeScene s(2);
    std::vector<tivra::Vec2> taps;
    s.swipe->onShortDragRelease = [&](tivra::Vec2 press, tivra::Vec2) { taps.push_back(press); };
    // A finger that slides a little while tapping.
    s.Drag({0.2f, 0.1f}, {0.35f, 0.1f});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (tivra::Vec2{0.2f, 0.1f}));
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
    // Further than the slip allows: a swipe, no tap.
    s.Drag({1, 0}, {-1, 0});
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(s.swipe->CurrentIndex(), 1);
    // Held longer than a tap: no tap.
    tivra::PointerEvent e;
    e.pressPosition = e.position = {0, 0};
    s.swipe->OnBeginDrag(e);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    e.position = {0.05f, 0};
    s.swipe->OnDrag(e);
    s.swipe->OnEndDrag(e);
    EXPECT_EQ(taps.size(), 1u);
}

TEST(BingoBoardSwipe, ALongDragInTheZoneBringsTheNextBoardAndOneOutsideNothing) {
    SwipeScene s(3);
    EXPECT_EQ(s.swipe->SortingOf(0), 0);
    // The boards rise in from below, the last first; the end of the countdown, or a hurried one, stands them at
    // once where they rise to.
    EXPECT_TRUE(s.swipe->IsIntroRunning());
    EXPECT_LT(s.boards[0]->LocalPosition().y, -7);
    s.swipe->Step(0.25f);
    EXPECT_LT(s.boards[0]->LocalPosition().y, -7) << "board 0 rises last";
    EXPECT_GT(s.boards[2]->LocalPosition().y, -7.9f) << "the last board rises first";
    s.swipe->OnIntroEnds();
    EXPECT_FALSE(s.swipe->IsIntroRunning());
    for (tivra::SceneObject* board : s.boards) {
        EXPECT_EQ(board->LocalPosition(), tivra::Vec3(0, 0, 0));
        EXPECT_EQ(board->LocalScale(), tivra::Vec3(1, 1, 1));
    }
    // The others straight behind it, a level, a step lower and a size smaller each place, until a move swings
    // them aside.
    EXPECT_EQ(s.swipe->SortingOf(1), -100);
    EXPECT_EQ(s.swipe->SortingOf(2), -200);
    for (int i = 0; i < 3; ++i) {
        const tivra::SceneObject* pose = s.boards[size_t(i)]->Find("Pose");
        EXPECT_FLOAT_EQ(s.swipe->MovementOf(i), 0);
        EXPECT_EQ(pose->LocalPosition(), tivra::Vec3(0, -0.5f * float(i), 0));
        EXPECT_NEAR(pose->LocalScale().x, 0.5f - 0.1f * float(i), 1e-6f);
        EXPECT_NEAR(glm::eulerAngles(pose->LocalRotation()).z, 0, 1e-6f);
    }
    // Outside the 4 x 3 zone round the content's place: nothing moves, however long the drag.
    s.Drag({2.5f, 0}, {-1, 0});
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
    EXPECT_TRUE(s.centred.empty());
    // Left across the zone: board 1; then 2; then round to 0.
    for (int expected : {1, 2, 0}) {
        s.Drag({1, 0}, {-1, 0});
        EXPECT_EQ(s.swipe->CurrentIndex(), expected);
        for (int f = 0; f < 20; ++f) {
            s.swipe->Step(0.02f);
        }
        EXPECT_EQ(s.swipe->SortingOf(expected), 0);
        EXPECT_FLOAT_EQ(s.swipe->MovementOf(expected), 0);
    }
    EXPECT_EQ(s.centred, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(s.sounds, 3);
    // A short drag, a request for the board in front and one out of range change nothing.
    s.Drag({0, 0}, {0.1f, 0});
    s.swipe->OnSnapBoard(0, false);
    s.swipe->OnSnapBoard(3, false);
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
    EXPECT_EQ(s.sounds, 3);
    // Not interactable (the countdown, the end): a drag is not followed.
    s.swipe->Interactable = false;
    s.Drag({1, 0}, {-1, 0});
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
}

TEST(BingoBoardSwipe, NoDragMovesTheBoardsUnlessItPassesTheGamesSwipeThreshold) {
    SwipeScene s(2);
    s.swipe->OnIntroEnds();
    ASSERT_FLOAT_EQ(s.swipe->SwipeDragWorldThreshold, ShippedGlobalConfig().SwipeDragWorldThreshold);
    const auto drag = [&](std::initializer_list<tivra::Vec2> path) {
        tivra::PointerEvent e;
        e.pressPosition = e.position = *path.begin();
        s.swipe->OnBeginDrag(e);
        for (tivra::Vec2 at : path) {
            e.position = at;
            s.swipe->OnDrag(e);
        }
        s.swipe->OnEndDrag(e);
    };
    // A last step past the flick's own threshold but within the game's: no move.
    ASSERT_GT(0.14f, s.swipe->_quickSnapThresholdValue);
    ASSERT_LT(0.14f, s.swipe->SwipeDragWorldThreshold);
    drag({{0, 0}, {-0.14f, 0}, {-0.28f, 0}});
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
    EXPECT_EQ(s.sounds, 0);
    // A flick whose last step passes both: the next board, though the whole drag is short of a move.
    ASSERT_LT(0.45f, s.swipe->_snapThresholdValue);
    drag({{0, 0}, {-0.05f, 0}, {-0.45f, 0}});
    EXPECT_EQ(s.swipe->CurrentIndex(), 1);
    EXPECT_EQ(s.sounds, 1);
}

TEST(BingoBoardSwipe, WithFollowingOnTheBoardsTrackTheFingerAndAShortDragGlidesBack) {
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow);
        SwipeScene s(3);
        s.swipe->OnIntroEnds();
        s.swipe->_allowManualDrag = follow;
        // Left by 0.4 in small steps (no flick), past the game's swipe threshold but not far enough to move: the
        // drag is 0.4 of a screen here, at the default sensitivity of one half a progress of 0.2.
        tivra::PointerEvent e;
        e.pressPosition = e.position = {1, 0};
        s.swipe->OnBeginDrag(e);
        for (int k = 1; k <= 8; ++k) {
            e.position = {1 - 0.05f * float(k), 0};
            s.swipe->OnDrag(e);
            s.swipe->Step(0.01f);
        }
        EXPECT_EQ(s.swipe->CurrentIndex(), 0);
        EXPECT_NEAR(s.swipe->MovementOf(0), follow ? 0.2f : 0.0f, 1e-5f);
        // Without following the boards stand as laid out, straight behind; following swings them aside.
        EXPECT_NEAR(s.swipe->MovementOf(1), follow ? -0.8f : 0.0f, 1e-5f);
        s.swipe->OnEndDrag(e);
        for (int f = 0; f < 10; ++f) {
            s.swipe->Step(0.01f);
        }
        EXPECT_EQ(s.swipe->CurrentIndex(), 0);
        EXPECT_FLOAT_EQ(s.swipe->MovementOf(0), 0);
        EXPECT_FLOAT_EQ(s.swipe->MovementOf(1), follow ? -1.0f : 0.0f);
        EXPECT_EQ(s.swipe->SortingOf(0), 0) << "the front board stays in front as the drag glides back";
        EXPECT_TRUE(s.centred.empty());
        // A long drag still moves on release; a following one goes on from where the finger left it.
        e.pressPosition = e.position = {1, 0};
        s.swipe->OnBeginDrag(e);
        for (int k = 1; k <= 16; ++k) {
            e.position = {1 - 0.05f * float(k), 0};
            s.swipe->OnDrag(e);
            s.swipe->Step(0.01f);
        }
        s.swipe->OnEndDrag(e);
        EXPECT_EQ(s.swipe->CurrentIndex(), 1);
        s.swipe->Step(0.01f);
        // From 0.4 of the way (a snap runs at five a second), or from the start without following.
        const float p = (follow ? 0.4f : 0.0f) + 0.05f;
        EXPECT_NEAR(s.swipe->MovementOf(1), (1 - std::cos(3.14159265f * p)) / 2 - 1, 1e-4f);
        for (int f = 0; f < 30; ++f) {
            s.swipe->Step(0.02f);
        }
        EXPECT_FLOAT_EQ(s.swipe->MovementOf(1), 0);
        EXPECT_EQ(s.swipe->SortingOf(1), 0);
    }
}

TEST(BingoBoardSwipe, ABoardBehindHidesItsCardsArtAndTakesNoTapsFromTheNextFrame) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Swipe").CreateObject("Boards");
    auto* swipe = root->AddComponent<SwipeController>();
    std::vector<tivra::SceneObject*> arts;
    std::vector<tivra::BoxCollider2D*> cards, backdrops;
    std::vector<tivra::SpriteRenderer*> backgrounds;
    for (int i = 0; i < 2; ++i) {
        tivra::SceneObject* board = root->CreateChild("Board" + std::to_string(i));
        auto* swipeable = board->AddComponent<SwipeableBoard>();
        tivra::SceneObject* pose = board->CreateChild("Pose");
        swipeable->_positionTransform = swipeable->_scaleTransform = swipeable->_rotationTransform = tivra::Ref(pose);
        swipeable->_collider2DGroup = tivra::Ref(board->AddComponent<Collider2DGroup>());
        backgrounds.push_back(pose->AddComponent<tivra::SpriteRenderer>());
        swipeable->_background = tivra::Ref(backgrounds.back());
        // A card (its touch area with its art beside it) and the backdrop's drag area, which is no card.
        tivra::SceneObject* card = pose->CreateChild("Card0");
        cards.push_back(card->AddComponent<tivra::BoxCollider2D>());
        arts.push_back(card->CreateChild("Face")->CreateChild("Art"));
        backdrops.push_back(pose->CreateChild("Backdrop")->AddComponent<tivra::BoxCollider2D>());
    }
    swipe->tuning = &ShippedGameTuning();
    swipe->Initialize();
    swipe->Interactable = true;
    swipe->OnIntroEnds();
    const BoardColorPalette& first = ShippedGameTuning().GetBoardPalette(0);
    const BoardColorPalette& second = ShippedGameTuning().GetBoardPalette(1);
    EXPECT_EQ(backgrounds[0]->color, first.DefaultColor);
    EXPECT_EQ(backgrounds[1]->color, second.HideColor);
    EXPECT_TRUE(arts[0]->ActiveSelf());
    EXPECT_FALSE(arts[1]->ActiveSelf());
    EXPECT_EQ(swipe->Board(1)->_collider2DGroup->ColliderCount(), 1u);
    // The colliders follow on the next frame; the backdrops keep carrying drags.
    EXPECT_TRUE(cards[1]->Enabled());
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_TRUE(cards[0]->Enabled());
    EXPECT_FALSE(cards[1]->Enabled());
    EXPECT_TRUE(backdrops[1]->Enabled());
    // Half way through a move both boards show their art; at its end only the new front board does.
    swipe->OnSnapBoard(1, false);
    swipe->Step(0.1f);
    EXPECT_TRUE(arts[0]->ActiveSelf());
    EXPECT_TRUE(arts[1]->ActiveSelf());
    swipe->Step(0.2f);
    EXPECT_FALSE(arts[0]->ActiveSelf());
    EXPECT_TRUE(arts[1]->ActiveSelf());
    EXPECT_EQ(backgrounds[0]->color, first.HideColor);
    EXPECT_EQ(backgrounds[1]->color, second.DefaultColor);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(cards[0]->Enabled());
    EXPECT_TRUE(cards[1]->Enabled());
    tivra::Engine::Get().Reset();
}

TEST(BingoBoardSwipe, TheContentRestsWhereTheCameraMovedItAndMayFollowTheFrontBoard) {
    SwipeScene s(3);
    s.swipe->OnIntroEnds();
    // The zone follows the camera's fitting: after the content moved 5 to the right a drag at 5 starts in it.
    s.swipe->Owner().SetPosition({5, 0, 0});
    s.swipe->OnRepositionGameElements({5, 0, 0});
    EXPECT_EQ(s.swipe->ContentPos(), tivra::Vec3(5, 0, 0));
    s.Drag({1, 0}, {-1, 0});
    EXPECT_EQ(s.swipe->CurrentIndex(), 0) << "the old zone no longer takes drags";
    s.Drag({6, 0}, {4, 0});
    EXPECT_EQ(s.swipe->CurrentIndex(), 1);
    // With the movement on, the content glides along its direction by a board's length for each board.
    s.swipe->Config.ApplyMovement = true;
    s.swipe->Config.MovementDirection = {1, 0};
    s.swipe->Config.MovementPerElement = 2;
    for (int f = 0; f < 120; ++f) {
        s.swipe->Step(1.0f / 60);
    }
    EXPECT_NEAR(s.swipe->Owner().Position().x, 5 - 2, 1e-3f);
    // Without progressive scale a board stands at the smallest scale at rest and swells to full size on the way.
    SwipeScene plain(2);
    plain.swipe->Config.ProgressiveScale = false;
    plain.swipe->Config.Spacing = 2.5f;
    plain.swipe->Initialize();
    plain.swipe->OnIntroEnds();
    EXPECT_EQ(plain.boards[1]->LocalPosition(), tivra::Vec3(0, -2.5f, 0)) << "the boards stand in a column";
    plain.swipe->OnSnapBoard(1, false);
    plain.swipe->Step(0.1f);
    const float half = 0.5f + 0.5f * (1 - 0.5f);
    EXPECT_NEAR(plain.boards[0]->Child(0)->LocalScale().x, half, 1e-4f);
    plain.swipe->Step(0.2f);
    EXPECT_FLOAT_EQ(plain.boards[1]->Child(0)->LocalScale().x, 0.5f);
}

// A following drag measures the screen in halves of its width on both axes: the width runs from -1 to 1, the
// height is centred, and a drag along a tall screen counts as much as one of the same length across it.
TEST(BingoBoardSwipe, ADragMeasuresAlikeAcrossAndAlongATallScreen) {
    const tivra::Vec2 size{1000, 2000};
    struct Case {
        tivra::Vec2 screen;
        tivra::Vec3 want;
    };
    for (const Case& c : {Case{{0, 0}, {-1, -2, 0}}, Case{{1000, 2000}, {1, 2, 0}}, Case{{500, 1000}, {0, 0, 0}},
                          Case{{250, 1500}, {-0.5f, 1, 0}}}) {
        const tivra::Vec3 got = BingoWorld::GetScreenToNormalizedFromInput(c.screen, size);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f);
        EXPECT_NEAR(got.y, c.want.y, 1e-5f);
        EXPECT_EQ(got.z, 0);
    }
    const auto at = [&](tivra::Vec2 p) { return BingoWorld::GetScreenToNormalizedFromInput(p, size); };
    EXPECT_NEAR(glm::length(at({500, 1500}) - at({500, 1000})), glm::length(at({1000, 1000}) - at({500, 1000})), 1e-5f);
    // Without a camera a press stands on the plane of play where it is.
    EXPECT_EQ(BingoWorld::GetWorldPositionFromInput({3, 4}, nullptr), tivra::Vec3(3, 4, 0));
}

TEST(BingoCardReveal, ANameTypesOutALetterAtATimeASpaceALittleSlower) {
    // Four characters over 0.4 s: a letter every 0.1 s, the space 0.02 s more; nothing splits a character.
    const std::string hidden = CardReveal::ALPHA_TEXT_TAG;
    const struct {
        const char* name;
        float at;
        std::string shown;
    } cases[] = {
        {"ab c", 0.05f, hidden + "ab c"},
        {"ab c", 0.101f, "a" + hidden + "b c"},
        {"ab c", 0.319f, "ab" + hidden + " c"},
        {"ab c", 0.321f, "ab " + hidden + "c"},
        {"ab c", 0.419f, "ab " + hidden + "c"},
        {"ab c", 0.421f, "ab c"},
        {"\u00d1u", 0.25f, "\u00d1" + hidden + "u"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedName(c.name, c.at, 0.4f, 0.02f), c.shown) << c.name << " at " << c.at;
    }
}

TEST(BingoCardReveal, ACalledCardSlidesInFadesUpAndTypesItsNameThenStandsStill) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::SceneObject* card = tivra::Engine::Get().Scenes().CreateScene("Reveal").CreateObject("Card");
    card->AddComponent<tivra::RectTransform>();
    auto* reveal = card->AddComponent<CardReveal>();
    tivra::SceneObject* nameObject = card->CreateChild("Name");
    nameObject->AddComponent<tivra::RectTransform>();
    reveal->nameLabel = tivra::Ref(nameObject->AddComponent<tivra::Label>());
    tivra::SceneObject* pictureObject = card->CreateChild("Picture");
    pictureObject->AddComponent<tivra::RectTransform>();
    reveal->picture = tivra::Ref(pictureObject->AddComponent<tivra::Image>());
    GameTuning tuning;
    tuning.CardDisplayColorFadeInSec = 1;
    tuning.CardNameTypingDelayInSec = 0.5f;
    tuning.CardNameTypingDurationInSec = 0.4f;
    tuning.CardNameTypingSpaceExtraTimeInSec = 0;
    reveal->Begin("El Sol", {150, 0}, tivra::Color::White(), tivra::Color::White(), tuning);
    auto* rect = card->GetComponent<tivra::RectTransform>();
    // The first frame it waits at the belt's far end, black and nameless.
    reveal->Tick(0.1f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 150);
    EXPECT_FLOAT_EQ(reveal->picture->color.r, 0);
    EXPECT_EQ(reveal->nameLabel->Text(), "");
    // A tenth in: half way along a cubic ease-out, a tenth faded up, the name not begun.
    reveal->Tick(0.1f);
    EXPECT_NEAR(rect->anchoredPosition.x, 150 * 0.125f, 1e-3f);
    EXPECT_NEAR(reveal->picture->color.g, 0.1f, 1e-5f);
    EXPECT_EQ(reveal->nameLabel->Text(), "");
    // Two of its six letters typed, a fifteenth of a second each.
    reveal->Tick(0.55f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    EXPECT_EQ(reveal->nameLabel->Text(), "El" + std::string(CardReveal::ALPHA_TEXT_TAG) + " Sol");
    EXPECT_TRUE(reveal->IsRevealing());
    reveal->Tick(0.5f);
    EXPECT_EQ(reveal->nameLabel->Text(), "El Sol");
    EXPECT_FLOAT_EQ(reveal->picture->color.b, 1);
    EXPECT_FALSE(reveal->IsRevealing());
    // Taken away half way, a reveal stands at its end at once.
    reveal->Begin("La Luna", {150, 0}, tivra::Color::White(), tivra::Color::White(), tuning);
    reveal->Tick(0.1f);
    reveal->Tick(0.1f);
    reveal->SkipRevealAnimation();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    EXPECT_EQ(reveal->nameLabel->Text(), "La Luna");
    EXPECT_FLOAT_EQ(reveal->picture->color.r, 1);
    tivra::Engine::Get().Reset();
}

TEST(BingoCamResize, TheViewShowsTheDesiredWidthButNeverLessThanTheMarkedAreasNeed) {
    const struct {
        float aspect, desired, halfWidth, buffer, size;
    } cases[] = {
        {0.5f, 4.9f, 0, 0, 4.9f},             // nothing marked: the width alone
        {0.5f, 4.9f, 2.0f, 0, 4.9f},          // content narrower than the width
        {0.75f, 5.4f, 2.65f, -0.3f, 5.0f},    // a wide screen: the boards' room holds it
        {0.5625f, 5.4f, 2.55f, -0.3f, 4.8f},  // a phone: both agree
        {0.4286f, 5.4f, 2.65f, -0.3f, 5.4f / 0.8572f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CamResize::OrthographicSizeFor(c.aspect, c.desired, c.halfWidth, c.buffer), c.size, 1e-4f)
            << c.aspect;
    }
}

TEST(BingoLineVFX, ALinesStreakRunsItsWayAndGoesBackToItsPoolAfterItsTime) {
    // The direction from the first two cells of a side-4 board; anything else is no line.
    EXPECT_EQ(LineDirection({0, 1, 2, 3}, 4), EBuenaVFXDirection::Horizontal);
    EXPECT_EQ(LineDirection({1, 5, 9, 13}, 4), EBuenaVFXDirection::Vertical);
    EXPECT_EQ(LineDirection({0, 5, 10, 15}, 4), EBuenaVFXDirection::MainDiagonal);
    EXPECT_EQ(LineDirection({3, 6, 9, 12}, 4), EBuenaVFXDirection::SecondDiagonal);
    EXPECT_EQ(LineDirection({4, 6}, 4), EBuenaVFXDirection::None);
    EXPECT_EQ(LineDirection({4}, 4), EBuenaVFXDirection::None);

    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Lines").CreateObject("Root");
    auto* pools = root->AddComponent<TivProto::PoolsManager>();
    tivra::SceneObject* board = root->CreateChild("Board");
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    auto first = pools->Spawn<BuenaLineVFX>(BuenaLineVFX::Template(), [](BuenaLineVFX* v) { v->length = 3; }, board);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    auto second = pools->Spawn<BuenaLineVFX>(BuenaLineVFX::Template(), [](BuenaLineVFX* v) { v->length = 2; }, board);
    ASSERT_TRUE(first.isValid() && second.isValid());
    EXPECT_NE(first.poolObject(), second.poolObject()) << "two lines at once take two streaks";
    // Half a second in, the first has swept past its last card and still shows.
    const tivra::LineRenderer* line = first.poolObject()->stroke.Get();
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_FLOAT_EQ(line->points[1].y, 3.3f);
    EXPECT_GT(line->startColor.a, 0.5f);
    EXPECT_EQ(first.poolObject()->Owner().Parent(), board);
    // Past its second it has gone back to the pool; the later one is still out.
    tivra::Engine::Get().StepFrames(32, 1.0f / 60);
    EXPECT_FALSE(first.isValid());
    ASSERT_TRUE(second.isValid());
    EXPECT_TRUE(second.poolObject()->Owner().ActiveInHierarchy());
    tivra::Engine::Get().StepFrames(40, 1.0f / 60);
    EXPECT_FALSE(second.isValid());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
