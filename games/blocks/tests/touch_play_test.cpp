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
#include "games/blocks/view/game_board_view.h"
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

constexpr int MOVES = 24;

TEST_F(TouchPlay, ASeededEntryPlayedByDragsAloneScoresWhatTheRulesGive) {
    Player player;
    player.Boot();
    Value join = Value::MakeObject();
    join["SKIPSTART"] = "1";
    join["SKIPRULES"] = "1";
    Value start = Value::MakeObject();
    start["Seed"] = 21;
    start["T"] = "90";
    player.Launch(kGame, join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameModel* model = nullptr;
    for (int i = 0; i < 600 && !(model && model->Started()); ++i) {
        player.Step(1);
        model = FindOne<GameModel>();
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
    for (int move = 0; move < MOVES; ++move) {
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
    EXPECT_EQ(placed, MOVES);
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
}

// How far above the finger a dragged piece rides: the full gap on a touch screen, none under a mouse pointer.
TEST_F(TouchPlay, APieceRidesAboveAFingerButNotAboveAMousePointer) {
    std::vector<float> heights;
    for (bool mouse : {false, true}) {
        Player player;
        player.Boot();
        Value join = Value::MakeObject();
        join["SKIPSTART"] = "1";
        join["SKIPRULES"] = "1";
        Value start = Value::MakeObject();
        start["Seed"] = 21;
        player.Launch(kGame, join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        PieceComponent* slot = nullptr;
        for (PieceComponent* s : FindAll<PieceComponent>()) {
            slot = s->Piece() ? s : slot;
        }
        ASSERT_NE(slot, nullptr);
        if (mouse) {
            tivra::Input::MouseMove(10, 10);
        }
        const auto home = Centre(slot->Owner());
        auto& session = player.Session();
        session.Touch("down", home.first, home.second);
        player.Step(2);
        session.Touch("move", home.first, home.second - 100);
        player.Step(2);
        heights.push_back(home.second - Centre(slot->Owner()).second);
        session.Touch("up", home.first, home.second - 100);
        player.Step(2);
        EXPECT_EQ(tivra::Input::MousePresent(), mouse);
        tivra::Input::Reset();  // the mouse is no longer there for whatever runs next
    }
    ASSERT_EQ(heights.size(), 2u);
    // 100 pixels of finger at the drag's factor of 1.4, plus the gap of 200 points on the 540-point column.
    const float scale = float(tivra::Display::Width()) / 540.0f;
    EXPECT_NEAR(heights[0] - heights[1], PieceComponent::LIFT * scale, 2.0f);
    EXPECT_NEAR(heights[1], 140.0f, 4.0f);
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
