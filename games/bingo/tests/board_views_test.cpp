// The boards' layout in the world and the swipe's rules: which board a drag brings, which moves wrap round, how
// far each board stands aside during a move, and where a drag may start.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"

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
    EXPECT_EQ(PrevRelativeIndex(0, 2, BoardCycleTrigger::SwipeLeft, 3), 3);
    EXPECT_FLOAT_EQ(LocalMovement(0, 0, 2, 3, 0, 3), 1);
    EXPECT_FLOAT_EQ(LocalMovement(0, 0, 2, 3, 1, 3), 0);
    EXPECT_FLOAT_EQ(LocalMovement(2, 0, 2, 3, 0, 3), 0);
    EXPECT_FLOAT_EQ(LocalMovement(2, 0, 2, 3, 1, 3), -1);
    EXPECT_FLOAT_EQ(LocalMovement(1, 0, 2, 3, 0.5f, 3), 1);
    // Board 0 back to board 2 wraps the other way.
    EXPECT_EQ(PrevRelativeIndex(2, 0, BoardCycleTrigger::SwipeRight, 3), -1);
    // Two boards: a swipe from 0 to 1 does not wrap; the button's move from 1 back to 0 does.
    EXPECT_EQ(PrevRelativeIndex(1, 0, BoardCycleTrigger::SwipeLeft, 2), 0);
    EXPECT_EQ(PrevRelativeIndex(0, 1, BoardCycleTrigger::CycleButton, 2), 2);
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
        std::vector<SwipeController::Board> list;
        for (int i = 0; i < count; ++i) {
            tivra::SceneObject* board = root->CreateChild("Board" + std::to_string(i));
            boards.push_back(board);
            list.push_back({.root = tivra::Ref(board), .pose = tivra::Ref(board->CreateChild("Pose"))});
        }
        swipe->config.DraggableZone = {4, 3};
        swipe->onBoardCentered = [this](int i) { centred.push_back(i); };
        swipe->onSwitch = [this] { ++sounds; };
        swipe->Initialize(std::move(list));
        swipe->interactable = true;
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
    s.swipe->EndIntro();
    EXPECT_FALSE(s.swipe->IsIntroRunning());
    for (tivra::SceneObject* board : s.boards) {
        EXPECT_EQ(board->LocalPosition(), tivra::Vec3(0, 0, 0));
        EXPECT_EQ(board->LocalScale(), tivra::Vec3(1, 1, 1));
    }
    // The others behind it, a level a place, standing aside.
    EXPECT_EQ(s.swipe->SortingOf(1), -100);
    EXPECT_EQ(s.swipe->SortingOf(2), -200);
    EXPECT_FLOAT_EQ(s.swipe->MovementOf(0), 0);
    EXPECT_FLOAT_EQ(s.swipe->MovementOf(1), -1);
    EXPECT_FLOAT_EQ(s.swipe->MovementOf(2), -1);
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
    s.swipe->SnapBoard(0, false);
    s.swipe->SnapBoard(3, false);
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
    EXPECT_EQ(s.sounds, 3);
    // Not interactable (the countdown, the end): a drag is not followed.
    s.swipe->interactable = false;
    s.Drag({1, 0}, {-1, 0});
    EXPECT_EQ(s.swipe->CurrentIndex(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
