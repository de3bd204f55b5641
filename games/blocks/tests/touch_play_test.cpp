// A seeded entry played by drags alone through the host: each offered piece is carried by a finger to the spot
// the automatic player would choose, the clock runs out, and SUBMIT is tapped.

#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/game_registry.h"
#include "games/blocks/ai/auto_player.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/cell_view.h"
#include "games/blocks/view/drag_speed.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/pieces_view.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(blocks);

namespace Tivra3PrimeTilepath {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

constexpr const char* kGame = "blockstivra3prime";

template <typename T>
T* FindOne() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindAll() {
    std::vector<T*> all;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (T* c : scene->FindComponents<T>(true)) {
            all.push_back(c);
        }
    }
    return all;
}

// The centre of an object in the pipe's pixels, from the top left.
std::pair<float, float> Centre(tivra::SceneObject& object) {
    tivra::RectF r = object.GetComponent<tivra::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, float(tivra::Display::Height()) - (r.y + r.height / 2)};
}

struct TouchPlay : ::testing::Test {
    void SetUp() override {
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        if (!TivProto::GameData::GetGameDataForGame(kGame)) {
            RegisterGame_blocks(TivProto::GameRegistry::Get());
        }
    }

    void PlayShapes(int width, int height);

    // Boots the player and launches seed 21 (or the given start record) straight into play, past the start screen
    // and the rules.
    static ::testing::AssertionResult Launch(Player& player, Value start = Value()) {
        player.Boot();
        Value join = Value::MakeObject();
        join["SKIPSTART"] = "1";
        join["SKIPRULES"] = "1";
        if (!start.IsObject()) {
            start = Value::MakeObject();
            start["Seed"] = 21;
        }
        player.Launch(kGame, join, start);
        if (!player.Until("gameReady", 20)) {
            return ::testing::AssertionFailure() << "the game never got ready";
        }
        return ::testing::AssertionSuccess();
    }

    // Carries the slot's piece so that its first cell lies over board cell (x, y), and lets go.
    void Carry(Player& player, PieceComponent& slot, GameBoardView& board, int x, int y) {
        auto& session = player.Session();
        std::pair<float, float> finger = Centre(slot.Owner());
        session.Touch("down", finger.first, finger.second);
        player.Step(2);
        finger.second -= 40;
        session.Touch("move", finger.first, finger.second);
        player.Step(1);
        // The piece runs ahead of the finger by a fixed factor: a few corrections bring its first cell home.
        const auto target = Centre(board.cells[size_t(x * 10 + y)]->Owner());
        for (int i = 0; i < 4; ++i) {
            tivra::SceneObject* first = slot.FirstCell();
            const auto at = Centre(*first);
            finger.first += (target.first - at.first) / 1.4f;
            finger.second += (target.second - at.second) / 1.4f;
            session.Touch("move", finger.first, finger.second);
            player.Step(1);
        }
        session.Touch("up", finger.first, finger.second);
        player.Step(2);
    }
};

constexpr int kMoves = 24;

TEST_F(TouchPlay, ASeededEntryPlayedByDragsAloneScoresWhatTheRulesGive) {
    Player player;
    Value start = Value::MakeObject();
    start["Seed"] = 21;
    start["T"] = "90";
    ASSERT_TRUE(Launch(player, start));
    GameModel* model = nullptr;
    for (int i = 0; i < 600 && !(model && model->Started()); ++i) {
        player.Step(1);
        model = GameModelHost::Find();
    }
    ASSERT_TRUE(model && model->Started());
    // The first pieces come one by one over the first second.
    player.Step(90);
    GameBoardView* board = FindOne<GameBoardView>();
    ASSERT_NE(board, nullptr);
    AIStepModel chooser;
    int placed = 0, cells = 0;
    std::vector<int> cleared;
    BlockPlacementModel& rules = *model->BPModel->BPModel;
    for (int move = 0; move < kMoves; ++move) {
        chooser.Field().Sync(rules);
        std::optional<StepVO> step = chooser.GetNextStep();
        ASSERT_TRUE(step.has_value());
        PieceComponent* slot = nullptr;
        for (PieceComponent* s : FindAll<PieceComponent>()) {
            if (s->Piece() && s->Piece()->PieceId == step->Id) {
                slot = s;
            }
        }
        ASSERT_NE(slot, nullptr) << "piece " << step->Id << " is not in the tray";
        const PieceCellData& first = slot->Piece()->CellList().front();
        const int size = int(slot->Piece()->CellList().size());
        const int before = rules.GetScoreByType(ScoreTypes::TotalPieceCollected);
        const int linesBefore = rules.GetScoreByType(ScoreTypes::TotalLineCollected);
        Carry(player, *slot, *board, step->X + first.X, step->Y + first.Y);
        player.Step(10);
        ASSERT_EQ(rules.GetScoreByType(ScoreTypes::TotalPieceCollected), before + 1) << "move " << move;
        ++placed;
        cells += size;
        cleared.push_back(rules.GetScoreByType(ScoreTypes::TotalLineCollected) - linesBefore);
        player.Step(20);
    }
    // Let the clock run out; the banner, then the results.
    ASSERT_NE(player.Until("scoreUpdate", 90), nullptr);
    for (int i = 0; i < 60 * 20 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(6);
    }
    const int lines = rules.GetScoreByType(ScoreTypes::TotalLineCollected);
    const int combos = rules.GetScoreByType(ScoreTypes::TotalComboBonusCount);
    const int streaks = rules.GetScoreByType(ScoreTypes::TotalStreakBonusCount);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    Value score = player.Score();
    EXPECT_EQ(placed, kMoves);
    // Seed 21: single lines on moves 16, 17, 19 to 22 and 24.
    EXPECT_EQ(cleared, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(cells, 99);
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(combos, 0);
    EXPECT_EQ(streaks, 4);
    // 99 cells at 25, 7 lines at 150, and streaks: the second clear in a row 350 (moves 17 and 20), the third
    // 650 and the fourth 900 (moves 21 and 22): 2475 + 1050 + 2250.
    EXPECT_EQ(score["score"].AsInt(), 5775);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    // The frame-rate report of the game went to the host once, over the frames it played.
    std::vector<Value> reports;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("") == "GamePerformance") {
            reports.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GE(reports[0]["totalFrames"].AsInt(), 90 * 60);
    EXPECT_EQ(reports[0]["averageFPS"].AsString(), "60.00");
}

// A dragged piece moves by the finger's movement from where it was taken, so one taken off its middle keeps that
// point and does not jump: 1.4 times as far as the finger by default, exactly as far with the speed stored as "0".
// It rides the full gap above a finger, and not above a mouse pointer.
TEST_F(TouchPlay, APieceMovesByTheFingersMovementAndRidesAboveAFingerOnly) {
    struct Case {
        bool mouse;
        float speed;  // the stored drag speed, or below 0 for none: the default
        float factor;
    };
    const float gap = PieceComponent::kLift * float(tivra::Display::Width()) / 540.0f;
    for (Case c : {Case{false, -1, 1.4f}, Case{true, -1, 1.4f}, Case{true, 0, 1.0f}}) {
        SCOPED_TRACE(std::string(c.mouse ? "mouse" : "finger") + " speed " + std::to_string(c.speed));
        Player player;
        ASSERT_TRUE(Launch(player));
        if (c.speed >= 0) {
            DragSpeedSetting::Store(c.speed);  // stored as "0"
        }
        player.Step(240);
        PieceComponent* slot = nullptr;
        for (PieceComponent* s : FindAll<PieceComponent>()) {
            slot = s->Piece() ? s : slot;
        }
        ASSERT_NE(slot, nullptr);
        if (c.mouse) {
            tivra::Input::MouseMove(10, 10);
        }
        const auto home = Centre(slot->Owner());
        // Taken 12 pixels right of and 6 below its middle, and moved 30 left and 100 up.
        const float gx = home.first + 12, gy = home.second + 6;
        auto& session = player.Session();
        session.Touch("down", gx, gy);
        player.Step(2);
        session.Touch("move", gx - 30, gy - 100);
        player.Step(2);
        const auto at = Centre(slot->Owner());
        EXPECT_TRUE(slot->Dragging());
        EXPECT_NEAR(at.first - home.first, -30 * c.factor, 2.0f);
        EXPECT_NEAR(home.second - at.second, 100 * c.factor + (c.mouse ? 0.0f : gap), 2.0f);
        session.Touch("up", gx - 30, gy - 100);
        player.Step(2);
        EXPECT_EQ(tivra::Input::MousePresent(), c.mouse);
        tivra::Input::Reset();  // the mouse is no longer there for whatever runs next
    }
}

// Pieces carried over the board and let go the frame after their last move, at no particular place in a cell: each
// is drawn cell for cell over its shadow at the board's cell size, and lands on exactly the cells the shadow showed
// (or, with the shadow in the colour of a misfit, goes back to the tray).
TEST_F(TouchPlay, APieceLetGoLandsOnTheCellsItsShadowShowed) {
    // A tall screen, a 9:16 and a 3:4 one where the board and the tray are drawn larger, and a wide one where the
    // tray stands beside the board.
    for (auto [width, height] :
         {std::pair{540, 1170}, std::pair{540, 960}, std::pair{720, 960}, std::pair{1170, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PlayShapes(width, height);
    }
}

void TouchPlay::PlayShapes(int width, int height) {
    Player player({.width = width, .height = height});
    ASSERT_TRUE(Launch(player));
    player.Step(240);
    GameModel* model = GameModelHost::Find();
    GameBoardView* board = FindOne<GameBoardView>();
    ASSERT_TRUE(model && board);
    BlockPlacementModel& rules = *model->BPModel->BPModel;
    auto& session = player.Session();
    const auto middle = Centre(board->Owner());
    const float side = board->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().width;
    // The lift on the screen: the column's points fit the screen's height.
    const float lift = PieceComponent::kLift * float(tivra::Display::Height()) / 1170.0f;
    // Where the piece's middle is carried, as shares of the board from its top left.
    const std::pair<float, float> spots[] = {{0.23f, 0.17f}, {0.71f, 0.24f}, {0.36f, 0.53f},
                                             {0.77f, 0.61f}, {0.19f, 0.86f}, {0.63f, 0.88f}};
    int landed = 0;
    for (auto [sx, sy] : spots) {
        PieceComponent* slot = nullptr;
        for (PieceComponent* s : FindAll<PieceComponent>()) {
            slot = !slot && s->Piece() ? s : slot;
        }
        ASSERT_NE(slot, nullptr);
        const int before = rules.GetScoreByType(ScoreTypes::TotalPieceCollected);
        const size_t cells = slot->Piece()->CellList().size();
        const auto home = Centre(slot->Owner());
        const float px = middle.first + (sx - 0.5f) * side, py = middle.second + (sy - 0.5f) * side;
        // The piece runs ahead of the finger by the drag's factor and rides above it.
        const float fx = home.first + (px - home.first) / 1.4f, fy = home.second + (py + lift - home.second) / 1.4f;
        session.Touch("down", home.first, home.second);
        player.Step(2);
        for (int i = 1; i <= 7; ++i) {
            session.Touch("move", home.first + (fx - home.first) * float(i) / 7,
                          home.second + (fy - home.second) * float(i) / 7);
            player.Step(1);
        }
        std::vector<std::pair<int, int>> shadow;
        bool misfit = false;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                CellView::States state = board->cells[size_t(x * 10 + y)]->State;
                if (state == CellView::States::Preview || state == CellView::States::PreviewWrong) {
                    shadow.emplace_back(x, y);
                    misfit = misfit || state == CellView::States::PreviewWrong;
                }
            }
        }
        ASSERT_FALSE(shadow.empty()) << "no shadow at " << sx << ", " << sy;
        const float boardCell = board->cells[0]->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().width;
        for (tivra::SceneObject* cell : slot->CellObjects()) {
            tivra::RectF r = cell->GetComponent<tivra::RectTransform>()->ScreenRect();
            tivra::IVec2 under = board->CellAt({r.x + r.width / 2, r.y + r.height / 2});
            if (!misfit) {
                EXPECT_NE(std::find(shadow.begin(), shadow.end(), std::make_pair(under.x, under.y)), shadow.end())
                    << "a drawn cell off its shadow at " << sx << ", " << sy;
            }
            EXPECT_NEAR(r.width, boardCell, 1.0f);
        }
        session.Touch("up", fx, fy);
        player.Step(4);
        if (misfit) {
            EXPECT_EQ(rules.GetScoreByType(ScoreTypes::TotalPieceCollected), before);
        } else {
            ASSERT_EQ(shadow.size(), cells);
            ASSERT_EQ(rules.GetScoreByType(ScoreTypes::TotalPieceCollected), before + 1)
                << "snapped back from " << sx << ", " << sy;
            for (auto [x, y] : shadow) {
                EXPECT_EQ(rules.FieldCells()[size_t(x)][size_t(y)].State, CellState::Busy) << x << ", " << y;
            }
            ++landed;
        }
        player.Step(30);
    }
    EXPECT_GE(landed, 4);
}

// A second finger on another piece takes nothing while the first drags one (the framework's touch rule: two
// fingers never hold two things); a pause ends a drag, unplaced, and the piece waits in its slot after the pause.
TEST_F(TouchPlay, ASecondFingerTakesNoOtherPieceAndAPauseEndsADragUnplaced) {
    Player player;
    ASSERT_TRUE(Launch(player));
    player.Step(240);
    GameModel* model = GameModelHost::Find();
    ASSERT_NE(model, nullptr);
    BlockPlacementModel& rules = *model->BPModel->BPModel;
    std::vector<PieceComponent*> shown;
    for (PieceComponent* s : FindAll<PieceComponent>()) {
        if (s->Piece()) {
            shown.push_back(s);
        }
    }
    ASSERT_GE(shown.size(), 2u);
    auto& session = player.Session();
    const auto a = Centre(shown[0]->Owner());
    const auto b = Centre(shown[1]->Owner());
    session.Touch("down", a.first, a.second, 0);
    player.Step(2);
    session.Touch("move", a.first, a.second - 120, 0);
    player.Step(2);
    ASSERT_TRUE(shown[0]->Dragging());
    session.Touch("down", b.first, b.second, 1);
    player.Step(2);
    session.Touch("move", b.first, b.second - 120, 1);
    player.Step(2);
    EXPECT_TRUE(shown[0]->Dragging()) << "the first finger keeps its piece";
    EXPECT_FALSE(shown[1]->Dragging()) << "the second finger takes no other piece";
    session.Touch("up", b.first, b.second - 120, 1);
    player.Step(2);
    EXPECT_TRUE(shown[0]->Dragging());
    // The pause, asked for while the piece is held over the board.
    session.Touch("move", a.first, a.second - 300, 0);
    player.Step(2);
    Tivra3PrimeLegacy::Tivra3Runtime::Find()->GetLifeCycle().DisplayCloseConfirmationPopup();
    player.Step(2);
    EXPECT_FALSE(shown[0]->Dragging()) << "a pause ends the drag";
    session.Touch("up", a.first, a.second - 300, 0);
    player.Step(4);
    EXPECT_EQ(rules.GetScoreByType(ScoreTypes::TotalPieceCollected), 0) << "nothing was placed";
    EXPECT_TRUE(shown[0]->Piece() && shown[1]->Piece());
}

// A piece whose first cell is carried over the last column, with the rest of it past the board's edge, is moved
// left until its right edge lies on the board: the shadow and the drop both take the moved place.
TEST_F(TouchPlay, APieceOverTheRightEdgeLandsMovedOntoTheBoard) {
    bool tried = false;
    for (int seed = 21; seed < 60 && !tried; ++seed) {
        Value start = Value::MakeObject();
        start["Seed"] = seed;
        Player player;
        ASSERT_TRUE(Launch(player, start));
        player.Step(240);
        GameModel* model = GameModelHost::Find();
        GameBoardView* board = FindOne<GameBoardView>();
        ASSERT_TRUE(model && board);
        BlockPlacementModel& rules = *model->BPModel->BPModel;
        for (PieceComponent* slot : FindAll<PieceComponent>()) {
            if (!slot->Piece()) {
                continue;
            }
            const auto& cells = slot->Piece()->CellList();
            const PieceCellData lead = cells[0];
            int maxX = 0, within = 0;
            for (const PieceCellData& c : cells) {
                maxX = std::max(maxX, c.X);
                within += c.X <= lead.X ? 1 : 0;
            }
            // Some of it off the board, and enough of it over the board to drop.
            if (maxX == lead.X || within < (int(cells.size()) + 1) / 2) {
                continue;
            }
            tried = true;
            std::vector<std::pair<int, int>> busy;
            auto busyCells = [&] {
                std::vector<std::pair<int, int>> out;
                for (int x = 0; x < 10; ++x) {
                    for (int y = 0; y < 10; ++y) {
                        if (rules.FieldCells()[size_t(x)][size_t(y)].State == CellState::Busy) {
                            out.emplace_back(x, y);
                        }
                    }
                }
                return out;
            };
            busy = busyCells();
            Carry(player, *slot, *board, 9, 4);
            player.Step(4);
            std::vector<std::pair<int, int>> added;
            for (auto cell : busyCells()) {
                if (std::find(busy.begin(), busy.end(), cell) == busy.end()) {
                    added.push_back(cell);
                }
            }
            ASSERT_EQ(added.size(), cells.size()) << "seed " << seed;
            int right = 0, left = 10;
            for (auto [x, y] : added) {
                right = std::max(right, x);
                left = std::min(left, x);
            }
            EXPECT_EQ(right, 9);
            EXPECT_EQ(left, 9 - maxX);
            break;
        }
    }
    EXPECT_TRUE(tried) << "no seed offered a piece that reaches past its first cell";
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
