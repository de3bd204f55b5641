// The frame about the board as a game meets it: the dark cover counted by its requests, the edge glow and its pulse
// of a ready powerup, and the glows that fly to the heads-up display from a pool that grows when every glow flies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/painter.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/common/hud/score_display.h"
#include "games/match3/rules/settings.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/gap_mask_glows.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/shape_display_ui.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

class Match3Frame : public ::testing::Test {
protected:
    Player player;
    GameBoardUI* frame = nullptr;
    Match3Screens* screens = nullptr;

    void SetUp() override {
        Register();
        player.Boot();
        // The glows fly outside the legacy rules only, to a powerup meter that the game shows.
        player.Launch(kGame, Record({{"L", "0"}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                      Record({{"Seed", 7}, {"PU", "1"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world && world->currentGame);
        frame = world->currentGame->gameboard.TryGet();
        screens = Find<Match3Screens>();
        ASSERT_TRUE(frame && screens);
    }
};

// Two requests and one withdrawal leave the board dark; the second withdrawal fades it out and hides the cover.
TEST_F(Match3Frame, TheDarkCoverStaysUntilEveryRequestIsWithdrawn) {
    tivra::SpriteRenderer* cover = frame->foreground.TryGet();
    ASSERT_NE(cover, nullptr);
    frame->DarkenBoard(0.25f);
    frame->DarkenBoard(0.25f);
    player.Step(30);
    EXPECT_NEAR(cover->color.a, 0.375f, 1e-4f);
    frame->ClearDarkening(0.25f);
    player.Step(30);
    EXPECT_NEAR(cover->color.a, 0.375f, 1e-4f);
    EXPECT_TRUE(cover->Owner().ActiveSelf());
    frame->ClearDarkening(0.25f);
    player.Step(30);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    EXPECT_FALSE(cover->Owner().ActiveSelf());
}

// A darkening asked while the last one still fades out starts again from a clear board.
TEST_F(Match3Frame, ADarkeningAskedDuringTheFadeOutStartsFromClear) {
    tivra::SpriteRenderer* cover = frame->foreground.TryGet();
    ASSERT_NE(cover, nullptr);
    frame->DarkenBoard(0.25f);
    player.Step(30);
    frame->ClearDarkening(1);
    player.Step(10);
    ASSERT_GT(cover->color.a, 0.1f) << "still fading out";
    frame->DarkenBoard(1);
    player.Step(1);
    EXPECT_LT(cover->color.a, 0.05f);
    player.Step(90);
    EXPECT_NEAR(cover->color.a, 0.375f, 1e-4f);
}

// The grooves between the cells: one tile a cell over the whole board, its tiles sized by the column count over the
// mask's width in pixels, and one a cell again once the frame is back at the board's size.
TEST_F(Match3Frame, TheGapMaskLaysOneTileOnEveryCell) {
    tivra::SpriteRenderer* gaps = frame->gapMask.TryGet();
    const GameModelConstants* constants = Model::GameModelConstants();
    ASSERT_TRUE(gaps && gaps->sprite && constants);
    EXPECT_TRUE(gaps->Owner().ActiveInHierarchy());
    EXPECT_EQ(gaps->drawMode, tivra::SpriteDrawMode::Tiled);
    auto tiles = [&] {
        tivra::Painter painter;
        painter.BeginCapture();
        gaps->Paint(painter, tivra::PaintContext{});
        size_t vertices = 0;
        for (const tivra::Painter::Piece& piece : painter.EndCapture()) {
            vertices += piece.vertices.size();
        }
        return vertices / 4;
    };
    const int columns = constants->BOARD_COLUMNS, rows = constants->BOARD_ROWS;
    EXPECT_EQ(tiles(), size_t(columns * rows));
    // The columns across a mask 800 of its picture's pixels wide: with ten, 10 / 800 x 158 = 1.975.
    const tivra::Vec2 size = frame->baseSize;
    frame->UpdateFramePositionAndSize(frame->basePosition, {800 / gaps->sprite->pixelsPerUnit, size.y});
    EXPECT_NEAR(gaps->pixelsPerUnitMultiplier, float(columns) / 800 * 158, 1e-4f);
    frame->UpdateFramePositionAndSize(frame->basePosition, size);
    EXPECT_EQ(tiles(), size_t(columns * rows));
}

// The endless party time's sign waits hidden from the board's load, and the frame shows and hides it.
TEST_F(Match3Frame, TheEndlessPartySignShowsOnlyWhenAsked) {
    ASSERT_FALSE(frame->texts.infiniteHpertimeObjects.empty());
    tivra::SceneObject* sign = frame->texts.infiniteHpertimeObjects.front().TryGet();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->ActiveSelf());
    frame->SetInfiniteHyperTimeObjetcsActive(true);
    EXPECT_TRUE(sign->ActiveSelf());
    frame->SetInfiniteHyperTimeObjetcsActive(false);
    EXPECT_FALSE(sign->ActiveSelf());
}

// A ready powerup shows the glow and the pulse: within each third of a second the pulse fades from 0.6 and shrinks
// by a tenth, while the glow stays dark for the first cycle and then breathes between 0.15 and 0.65. Asking twice
// leaves one sequence; a meter no longer full hides both.
TEST_F(Match3Frame, AReadyPowerupPulsesTheEdgeAndTheGlowBreathesAfterTheFirstCycle) {
    tivra::SpriteRenderer* glow = frame->edgeGlow.TryGet();
    tivra::SpriteRenderer* pulse = frame->edgePulse.TryGet();
    ASSERT_TRUE(glow && pulse);
    frame->SetPoweurpReady(true);
    frame->SetPoweurpReady(true);
    EXPECT_TRUE(glow->Owner().ActiveSelf());
    EXPECT_TRUE(pulse->Owner().ActiveSelf());
    player.Step(10);  // about half of the first cycle
    EXPECT_FLOAT_EQ(glow->color.a, 0);
    EXPECT_NEAR(pulse->color.a, 0.3f, 0.05f);
    // The pulse's fade and its shrinking keep step: alpha 0.6 (1 - u), scale 1 - 0.1 u.
    const float u = 1 - pulse->color.a / 0.6f;
    EXPECT_NEAR(pulse->Owner().LocalScale().x, 1 - 0.1f * u, 1e-4f);
    EXPECT_NEAR(pulse->Owner().LocalScale().y, 1 - 0.1f * u, 1e-4f);
    EXPECT_FLOAT_EQ(pulse->Owner().LocalScale().z, 1);
    player.Step(20);  // a half of the second cycle: the glow rises from 0.15 to 0.65
    EXPECT_NEAR(glow->color.a, 0.4f, 0.05f);
    EXPECT_NEAR(pulse->color.a, 0.3f, 0.05f);
    player.Step(20);  // the third falls back
    EXPECT_NEAR(glow->color.a, 0.4f, 0.05f);
    frame->SetPoweurpReady(false);
    EXPECT_FALSE(glow->Owner().ActiveSelf());
    EXPECT_FALSE(pulse->Owner().ActiveSelf());
}

// More glows than the pool holds in one burst: every one of them flies, from new glows made for the overflow, and
// each goes back to the pool when it lands.
TEST_F(Match3Frame, AGlowBurstLargerThanThePoolMakesMoreGlowsAndDropsNone) {
    GapMaskGlowsUI* glows = screens->gapMaskGlows.TryGet();
    ASSERT_NE(glows, nullptr);
    ASSERT_EQ(glows->glows.size(), size_t(GapMaskGlowsUI::kGlowsMadeAhead));
    ASSERT_TRUE(glows->bottomTarget && glows->bottomTarget->ActiveInHierarchy());
    const std::vector<tivra::Vec3> burst(40, GameProtoWorld::Find()->CellToWorld(3, 3));
    glows->AddGapGlows(burst, false);
    auto flying = [glows] {
        int n = 0;
        for (const auto& g : glows->glows) {
            n += g && g->Owner().Parent()->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(glows->glows.size(), 40u);
    EXPECT_EQ(flying(), 40);
    // Each grows out of nothing, along its scale curve, on its way to the powerup meter.
    tivra::Image* first = glows->glows.front().TryGet();
    EXPECT_FLOAT_EQ(first->Owner().LocalScale().x, 0);
    player.Step(1);
    EXPECT_GT(first->Owner().LocalScale().x, 0.05f);
    EXPECT_LT(first->Owner().LocalScale().x, 1);
    player.Step(90);
    EXPECT_EQ(flying(), 0);
    // A later burst reuses them.
    glows->AddGapGlows(std::vector<tivra::Vec3>(10, GameProtoWorld::Find()->CellToWorld(3, 3)), false);
    EXPECT_EQ(glows->glows.size(), 40u);
    EXPECT_EQ(flying(), 10);
}

// At the end the heads-up display clears as soon as the frame's end delay is over (a second for an abort), as the
// board folds, when the frame is set to; otherwise the fold leaves the display alone.
void FoldAtTheEnd(Player& player, GameBoardUI* frame, Match3Screens* screens, bool early) {
    auto* group = screens->hudRoot->GetComponent<tivra::CanvasGroup>();
    ASSERT_TRUE(group);
    ASSERT_FLOAT_EQ(group->alpha, 1);
    frame->EarlyClearHudAnim = early;
    frame->ClearBoardEndGame(Tivra3PrimeLegacy::GameEndType::ABORT);
    player.Step(50);  // within the second's delay
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(frame->Owner().ActiveSelf());
    player.Step(30);  // past it: the frame folds
    EXPECT_EQ(group->alpha < 1, early);
    player.Step(60);
    EXPECT_FALSE(frame->Owner().ActiveSelf()) << "folded and shrunk away";
}

TEST_F(Match3Frame, TheDisplayClearsAsTheFrameFolds) {
    FoldAtTheEnd(player, frame, screens, true);
}

TEST_F(Match3Frame, AFrameNotSetToClearTheDisplayFoldsAlone) {
    FoldAtTheEnd(player, frame, screens, false);
}

// The frame hands the heads-up display the labels of the level and the multiplier as the board loads; a landscape
// variant, where one exists, serves while the board stands beside the column.
TEST_F(Match3Frame, TheFrameHandsTheDisplayItsLevelAndMultiplierLabels) {
    ASSERT_TRUE(frame->GetRoundNumberText() && frame->GetScoreMultText());
    EXPECT_EQ(frame->GetRoundNumberText().TryGet(), screens->level.TryGet());
    EXPECT_EQ(frame->GetScoreMultText().TryGet(), screens->multiplier.TryGet());
    auto* wide = frame->Owner().CreateChild("WideMultiplier")->AddComponent<tivra::Label>();
    frame->texts.txtScoreMultiplierLandscape = tivra::Ref(wide);
    EXPECT_EQ(frame->GetScoreMultText().TryGet(), screens->multiplier.TryGet()) << "a tall screen keeps the column's";
    player.Session().Resize(1170, 540);
    player.Step(5);
    ASSERT_TRUE(GameProtoWorld::Find()->ColumnBesideBoard());
    EXPECT_EQ(frame->GetScoreMultText().TryGet(), wide);
    EXPECT_EQ(frame->GetRoundNumberText().TryGet(), screens->level.TryGet()) << "no landscape level label here";
}

// The frame's parts as others ask for them, the level written into every level label, and the score bar shown or
// hidden on request.
TEST_F(Match3Frame, TheFrameAnswersForItsPartsAndLabels) {
    GameProtoWorld* world = GameProtoWorld::Find();
    HUD* hud = screens->hud.TryGet();
    ASSERT_TRUE(hud && frame->texts.infoBarObject);
    EXPECT_EQ(frame->GetToolTipTarget().TryGet(), frame->toolTipTarget.TryGet());
    ASSERT_TRUE(frame->GetProgressBarImage());
    EXPECT_EQ(frame->GetProgressBarImage().TryGet(), hud->progressBarFill.TryGet());
    ASSERT_TRUE(frame->GetBlocksLeftParent());
    EXPECT_EQ(frame->GetBlocksLeftParent().TryGet(), screens->blocksContainer.TryGet());
    ASSERT_TRUE(frame->GetScoreDisplay());
    EXPECT_EQ(frame->GetScoreDisplay().TryGet(), frame->texts.scoreDisplay.TryGet());
    EXPECT_EQ(frame->IsHudActive(), bool(world->DataLocker->MultiLevelEnabled));
    frame->texts.progressBarFill = {};
    EXPECT_FALSE(frame->IsHudActive()) << "no level bar to show the levels on";

    auto* wide = frame->Owner().CreateChild("WideLevel")->AddComponent<tivra::Label>();
    frame->texts.roundNumberTextLegacyLandscape = tivra::Ref(wide);
    frame->SetRoundNumberText("7");
    EXPECT_EQ(screens->level->Text(), "7");
    EXPECT_EQ(wide->Text(), "7");

    tivra::SceneObject* bar = frame->texts.infoBarObject.TryGet();
    frame->SetInfoBarActive(false);
    EXPECT_FALSE(bar->ActiveSelf());
    frame->SetInfoBarActive(true);
    EXPECT_TRUE(bar->ActiveSelf());
}

// Outside the legacy rules the colours in play show as the board comes in.
TEST_F(Match3Frame, TheColoursInPlayShowAsTheBoardComesIn) {
    ShapeDisplayUI* shapes = screens->shapeDisplay.TryGet();
    ASSERT_NE(shapes, nullptr);
    shapes->Owner().SetActive(false);
    frame->SpawnBoard();
    player.Step(1);
    EXPECT_TRUE(shapes->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
