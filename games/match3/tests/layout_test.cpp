// The board and the heads-up display on every shape of screen, and the first board falling in inside its frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/how_to_play.h"
#include "games/match3/ui/simple_movement.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;
using Tivra3PrimeLegacy::Tivra3Runtime;
using Tivra3PrimeLegacy::testing::Recorder;

struct Match3Layout : ::testing::Test {
    Player player;
    void SetUp() override {
        Register();
        player.Boot();
    }
    bool UntilBoardRests(int frames = 1200) { return Testing::UntilBoardRests(player, frames); }
};

struct Box {
    float left, top, right, bottom;
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }
};

Box NodeBox(const tivra::Value& node) {
    const auto& r = node["rect"].AsArray();
    return {float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[0].AsDouble() + r[2].AsDouble()),
            float(r[1].AsDouble() + r[3].AsDouble())};
}

// The cells' span on screen, in pixels from the top left.
Box BoardBox() {
    const GameModelConstants* k = Model::GameModelConstants();
    const auto a = GemOnScreen(0, 0), b = GemOnScreen(k->BOARD_COLUMNS - 1, k->BOARD_ROWS - 1);
    const float half = (b.first - a.first) / float(k->BOARD_COLUMNS - 1) / 2;
    return {a.first - half, b.second - half, b.first + half, a.second + half};
}

// The smallest text shown under `root`, in screen pixels: each label's laid-out size times its scale on screen.
float SmallestTextPixels(tivra::SceneObject& root, const tivra::Canvas& canvas, std::string* which = nullptr) {
    float least = 1e9f;
    std::function<void(tivra::SceneObject&)> walk = [&](tivra::SceneObject& o) {
        if (!o.ActiveInHierarchy()) {
            return;
        }
        if (auto* label = o.GetComponent<tivra::Label>(); label && !label->PlainText().empty() && label->color.a > 0) {
            float scale = 1;
            for (const tivra::SceneObject* p = &o; p && p != &canvas.Owner(); p = p->Parent()) {
                scale *= p->LocalScale().y;
            }
            const float pixels = label->Layout().size * scale * canvas.ScaleFactor();
            if (pixels < least) {
                least = pixels;
                if (which) {
                    *which = label->PlainText();
                }
            }
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            walk(*o.Child(i));
        }
    };
    walk(root);
    return least;
}

TEST_F(Match3Layout, TheColumnStandsBesideTheBoardOnAWideScreenAndAroundItOnATallOne) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}, {"PU", "1"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    ASSERT_TRUE(UntilBoardRests());
    Tivra3Runtime& runtime = *Tivra3Runtime::Find();
    Recorder<GemSelectionEvent> selections;
    selections.Listen(runtime, GemSelectionEvent::ID);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->boardMessages);

    struct Shape {
        int width, height;
    };
    int tapped = 0;
    for (const Shape shape : {Shape{540, 960}, Shape{960, 540}, Shape{540, 1260}, Shape{1170, 540}, Shape{720, 960},
                              Shape{800, 720}, Shape{960, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        // Long enough that the next tap is no double tap of the last one.
        player.Step(40);
        const float w = float(shape.width), h = float(shape.height);
        const Box board = BoardBox();
        const tivra::Value pause = Control(player, "Pause"), hint = Control(player, "Hint");
        ASSERT_FALSE(pause.IsNull());
        ASSERT_FALSE(hint.IsNull());
        const Box pauseBox = NodeBox(pause), hintBox = NodeBox(hint);
        // Whole on the screen, square cells.
        EXPECT_GE(board.left, 0);
        EXPECT_LE(board.right, w);
        EXPECT_GE(board.top, 0);
        EXPECT_LE(board.bottom, h);
        EXPECT_NEAR(board.right - board.left, board.bottom - board.top, 2);
        for (const Box& b : {pauseBox, hintBox}) {
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, w);
            EXPECT_GE(b.top, 0);
            EXPECT_LE(b.bottom, h);
        }
        const tivra::RectF messages = screens->boardMessages->GetComponent<tivra::RectTransform>()->ScreenRect();
        if (w > h * 1.32f) {
            // The column at the left edge, its buttons clear of the board; the board centred in the room to the
            // column's right, nearly the screen's height (on a 4:3 screen two thirds of it, the room's width).
            EXPECT_LT(hintBox.left, w * 0.05f);
            EXPECT_LT(pauseBox.right + 8, board.left);
            EXPECT_NEAR(board.CentreY(), h / 2, h * 0.02f);
            EXPECT_GT(board.bottom - board.top, h * (w >= h * 1.49f ? 0.8f : 0.65f));
            EXPECT_LE(board.right, w - 8);
            const float columnRight = pauseBox.right;
            EXPECT_NEAR(board.CentreX(), (columnRight + w) / 2, w * 0.03f);
        } else {
            // The column in the middle (a landscape screen nearly square keeps it too, the sky at its sides): its
            // buttons under the board, the board centred across the screen.
            EXPECT_NEAR(board.CentreX(), w / 2, 2);
            EXPECT_GT(hintBox.top, board.bottom);
            EXPECT_GT(board.right - board.left, std::min(w, h * 540 / 1170) * 0.85f);
        }
        if (w <= h) {
            // The multiplier's pill stands clear above the frame's top edge, which lies 0.17 of the world's units
            // outside the cells.
            const GameModelConstants* k = Model::GameModelConstants();
            const float cellPixels = (board.right - board.left) / float(k->BOARD_COLUMNS);
            const float frameTop = board.top - 0.17f / GameProtoWorld::Find()->CellSize().x * cellPixels;
            const tivra::RectF pill = screens->multiplierPanel->GetComponent<tivra::RectTransform>()->ScreenRect();
            EXPECT_LT(h - pill.y, frameTop - 2) << "the pill's foot against the frame";
            // It stands midway between the top panel's foot and the frame, clear of both.
            const tivra::RectF panel = screens->topPanel->GetComponent<tivra::RectTransform>()->ScreenRect();
            const float above = (h - pill.YMax()) - (h - panel.y), below = frameTop - (h - pill.y);
            EXPECT_GT(above, 4) << "the pill's top against the top panel";
            EXPECT_NEAR(above, below, 6);
        }
        // A portrait screen closes in on the board: it spans nearly the width of a 9:16 or taller screen. Every
        // text of the column (its powerup meter's caption too) reads at 15 pixels or more on every portrait shape
        // and beside the board; only a nearly square landscape screen, which keeps the tall column, draws it small.
        if (w <= h * 0.6f) {
            EXPECT_GT(board.right - board.left, w * 0.9f);
        }
        if (w <= h || w > h * 1.32f) {
            std::string smallest;
            EXPECT_GE(SmallestTextPixels(*screens->hudRoot, *screens->canvas, &smallest), 15) << smallest;
        }
        // The board's messages stand over the board.
        EXPECT_NEAR(messages.x + messages.width / 2, board.CentreX(), 3);
        // The clock and the score the heads-up display writes to: at the column's foot and in its information bar
        // beside the board, in its top panel otherwise; the one in use reads the time left.
        const FrameTexts& texts = GameProtoWorld::Find()->frameTexts;
        const bool beside = w > h * 1.32f;
        EXPECT_EQ(texts.timerBottomObject->ActiveSelf(), beside);
        EXPECT_EQ(texts.timerTopObject->ActiveSelf(), !beside);
        EXPECT_EQ(texts.infoBarObject->ActiveSelf(), !beside);
        EXPECT_EQ(texts.infoBarObjectLandscape->ActiveSelf(), beside);
        EXPECT_EQ(screens->clock.TryGet(), (beside ? texts.timerBottom : texts.timerTop).TryGet());
        EXPECT_EQ(screens->score.TryGet(), (beside ? texts.scoreDisplayLandscape : texts.scoreDisplay).TryGet());
        EXPECT_NE(screens->clock->Text().find(':'), std::string::npos);
        // A tap on a gem selects that gem (one apart from the last one tapped, which a tap would swap with it).
        const int cell = 1 + 3 * (tapped++ % 2);
        selections.seen.clear();
        player.Tap(GemOnScreen(cell, cell));
        player.Step(4);
        ASSERT_EQ(selections.seen.size(), 1u);
        EXPECT_EQ(selections.seen[0].gemSpacePosition.Column, cell);
        EXPECT_EQ(selections.seen[0].gemSpacePosition.Row, cell);
        // The top panel holds what it shows: beside the board, with no prize in this entry, only the level.
        const tivra::RectF top = screens->topPanel->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF level = screens->levelContainer->GetComponent<tivra::RectTransform>()->ScreenRect();
        if (beside) {
            EXPECT_GT(level.width, top.width * 0.8f);
            // Down the column the level, the multiplier, the score's bar and the clock's plate stand one width, in
            // one line and one gap apart.
            std::vector<tivra::RectF> panels;
            for (tivra::SceneObject* o : {screens->topPanel.TryGet(), screens->multiplierPanel.TryGet(),
                                          texts.infoBarObjectLandscape.TryGet(), texts.timerBottomObject.TryGet()}) {
                ASSERT_TRUE(o && o->ActiveInHierarchy());
                panels.push_back(o->GetComponent<tivra::RectTransform>()->ScreenRect());
            }
            std::vector<float> gaps;
            for (size_t i = 0; i < panels.size(); ++i) {
                EXPECT_NEAR(panels[i].width, panels[0].width, 1) << "panel " << i;
                EXPECT_NEAR(panels[i].x, panels[0].x, 1) << "panel " << i;
                if (i > 0) {
                    const tivra::RectF &a = panels[i - 1], &b = panels[i];
                    gaps.push_back(std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height));
                }
            }
            for (float gap : gaps) {
                EXPECT_GT(gap, 8);
                EXPECT_NEAR(gap, gaps[0], 2);
            }
        } else {
            EXPECT_LT(level.width, top.width * 0.4f);
        }
        // The pause screen leaves the clock running and in sight: its panel shows it, and the clock in use is drawn
        // over the panel's shade wherever the panel leaves it clear.
        player.Step(40);
        player.Tap(std::pair{pauseBox.CentreX(), pauseBox.CentreY()});
        player.Step(10);
        ASSERT_TRUE(screens->settings->IsOpen());
        EXPECT_TRUE(screens->settings->clocks->ActiveInHierarchy());
        EXPECT_EQ(screens->settings->gameClock->Text(), screens->clock->Text());
        // Its message breaks into lines of like length: no word is left alone on a line.
        const tivra::TextLayout& message = screens->settings->body->Layout();
        float widest = 0;
        for (const auto& line : message.lines) {
            widest = std::max(widest, line.width);
        }
        ASSERT_GT(widest, 0);
        for (const auto& line : message.lines) {
            EXPECT_GT(line.width, widest * 0.4f);
        }
        const tivra::Canvas* layer = (beside ? screens->clockLayerLandscape : screens->clockLayer).TryGet();
        ASSERT_TRUE(layer);
        const tivra::RectF clockRect = layer->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF panel = screens->settings->panel->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_EQ(layer->overrideSorting, !clockRect.Overlaps(panel));
        if (shape.width == 1170) {
            EXPECT_TRUE(layer->overrideSorting) << "the plate stands clear of the panel on a screen this wide";
        }
        screens->settings->Close();
        player.Step(4);
        EXPECT_FALSE(layer->overrideSorting);
    }
}

// As the start screen shows, its gems fly out of the logo to their places, fading in, and then float about them.
TEST_F(Match3Layout, TheStartScreensGemsFlyOutOfTheLogoAndFloat) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->startScreen && screens->startSpots.logo && !screens->startGems.empty());
    for (int i = 0; i < 600 && !screens->startScreen->ActiveInHierarchy(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->startScreen->ActiveInHierarchy());
    player.Step(3);
    const tivra::Vec2 logo = screens->startSpots.logo->GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    auto centre = [](const tivra::Ref<tivra::Image>& gem) {
        return gem->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    };
    std::vector<float> early;
    for (const auto& gem : screens->startGems) {
        const auto* drift = gem->Owner().Parent()->GetComponent<SimpleMovement>();
        ASSERT_NE(drift, nullptr);
        EXPECT_GT(glm::length(drift->AnimPos()), 80.0f);
        EXPECT_LT(gem->color.a, 0.6f);
        early.push_back(glm::length(centre(gem) - logo));
    }
    player.Step(60);
    std::vector<tivra::Vec2> before;
    for (size_t i = 0; i < screens->startGems.size(); ++i) {
        const auto& gem = screens->startGems[i];
        const auto* drift = gem->Owner().Parent()->GetComponent<SimpleMovement>();
        EXPECT_EQ(drift->AnimPos(), tivra::Vec2(0, 0));
        EXPECT_FLOAT_EQ(gem->color.a, 1.0f);
        // At rest each stands more than twice as far from the logo's middle as it did as it came out of it.
        EXPECT_GT(glm::length(centre(gem) - logo), 2 * early[i]) << i;
        before.push_back(centre(gem));
    }
    player.Step(30);
    for (size_t i = 0; i < before.size(); ++i) {
        const float moved = glm::length(centre(screens->startGems[i]) - before[i]);
        EXPECT_GT(moved, 0.5f) << i;
        EXPECT_LT(moved, 40.0f) << i;
    }
}

// The start screen: one column on a tall screen; on a landscape one the gems and the logo at the left, the buttons at
// the right, larger than the column's, no text under 15 pixels on any, and PLAY still starts the game.
TEST_F(Match3Layout, TheStartScreenPutsItsTitleBesideItsButtonsOnALandscapeScreen) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->startSpots.logo && screens->startSpots.gems);
    struct Shape {
        int width, height;
    };
    for (const Shape shape :
         {Shape{540, 960}, Shape{540, 1260}, Shape{720, 960}, Shape{800, 720}, Shape{1170, 540}, Shape{960, 540}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(5);
        const float w = float(shape.width), h = float(shape.height);
        // In pixels from the top left, as the controls' boxes are.
        auto boxOf = [h](const tivra::Ref<tivra::SceneObject>& spot) {
            const tivra::RectF r = spot->GetComponent<tivra::RectTransform>()->ScreenRect();
            return Box{r.x, h - r.y - r.height, r.x + r.width, h - r.y};
        };
        const Box logo = boxOf(screens->startSpots.logo), gems = boxOf(screens->startSpots.gems);
        const tivra::Value play = Control(player, "PLAY"), rules = Control(player, "How to play"),
                           settings = Control(player, "Settings");
        ASSERT_FALSE(play.IsNull());
        ASSERT_FALSE(rules.IsNull());
        ASSERT_FALSE(settings.IsNull());
        const Box playBox = NodeBox(play), rulesBox = NodeBox(rules), settingsBox = NodeBox(settings);
        for (const Box& b : {logo, gems, playBox, rulesBox, settingsBox}) {
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, w);
            EXPECT_GE(b.top, 0);
            EXPECT_LE(b.bottom, h);
        }
        EXPECT_LT(rulesBox.right, settingsBox.left);
        // Drawn no smaller than readable: a low window shows the landscape arrangement larger.
        std::string text;
        EXPECT_GE(SmallestTextPixels(*screens->startScreen, *screens->canvas, &text), 15) << text;
        if (w > h) {
            // Title left of the middle, buttons right of it, side by side rather than stacked.
            EXPECT_LT(logo.right, playBox.left);
            EXPECT_LT(gems.right, playBox.left);
            EXPECT_LT(logo.CentreX(), w / 2);
            EXPECT_GT(playBox.CentreX(), w / 2);
            EXPECT_LT(playBox.top, logo.bottom);
            EXPECT_GT(logo.right - logo.left, h * 480 / 1170 * 1.1f);
        } else {
            EXPECT_NEAR(logo.CentreX(), w / 2, 2);
            EXPECT_NEAR(playBox.CentreX(), w / 2, 2);
            EXPECT_LT(gems.bottom, playBox.top);
            EXPECT_LT(logo.bottom, playBox.top);
        }
    }
    PressIntoPlay(player);
    EXPECT_TRUE(UntilBoardRests());
}

// Beside the board the score's information bar grows in with the board and, once time is up, shrinks away.
TEST_F(Match3Layout, OnAWideScreenTheInformationBarGrowsInAndShrinksAwayAtTheEnd) {
    player.Session().Resize(1170, 540);
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests());
    tivra::SceneObject* bar = GameProtoWorld::Find()->frameTexts.infoBarObjectLandscape.TryGet();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 1);
    int frames = 0;
    for (; frames < 60 * 30 && Model::GetModel() && !Model::GetModel()->GameIsOver(); ++frames) {
        player.Step(1);
    }
    ASSERT_LT(frames, 60 * 30);
    EXPECT_TRUE(bar->ActiveSelf());
    bool shrank = false;
    for (frames = 0; frames < 60 * 5 && bar->ActiveSelf(); ++frames) {
        shrank = shrank || bar->LocalScale().x < 0.9f;
        player.Step(1);
    }
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_TRUE(shrank) << "it shrinks away rather than vanishing";
    EXPECT_GE(frames, 60 * 2) << "after the frame's delay";
}

// A window only 540 pixels high shows the rules and the end screen larger, so that no text falls under 15 pixels;
// the tall screen they were laid out for keeps them as built. On every shape the rules' pips stand on each page but
// the last.
TEST_F(Match3Layout, TheRulesAndTheEndScreenStayReadableInALowLandscapeWindow) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}, {"T", "5"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->howToPlay && screens->endScreen && screens->canvas);
    struct Shape {
        int width, height;
    };
    const Shape shapes[] = {{540, 1170}, {960, 540}, {1170, 540}};
    auto fitsTheScreen = [](tivra::SceneObject& o, const Shape& shape) {
        const tivra::RectF r = o.GetComponent<tivra::RectTransform>()->ScreenRect();
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= float(shape.width) + 1 &&
               r.y + r.height <= float(shape.height) + 1;
    };
    // The heads-up column in play, beside the board on the wide shapes and above and below it on the tall one.
    player.Step(60 * 4);
    ASSERT_TRUE(screens->hudRoot && screens->hudRoot->ActiveInHierarchy());
    for (const Shape shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(60);  // the information bar grown in
        std::string text;
        EXPECT_GE(SmallestTextPixels(*screens->hudRoot, *screens->canvas, &text), 15) << text;
    }
    for (const Shape shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(5);
        ASSERT_TRUE(screens->howToPlayScreen->OpenScreen());
        for (int page = 0; page < screens->howToPlay->PageCount(); ++page) {
            screens->howToPlayScreen->DisplayPageNum(page, true);
            player.Step(30);
            std::string text;
            EXPECT_GE(SmallestTextPixels(screens->howToPlay->Owner(), *screens->canvas, &text), 15) << text;
            EXPECT_TRUE(fitsTheScreen(*screens->howToPlay->panel, shape));
            // The pips mark every page but the last, where PLAY stands.
            EXPECT_EQ(screens->howToPlay->pipsRoot->ActiveInHierarchy(), page < screens->howToPlay->PageCount() - 1);
        }
        screens->howToPlay->CloseQuietly();
        player.Step(5);
    }
    for (int i = 0; i < 60 * 30 && !screens->endScreen->Shown(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->endScreen->Shown());
    player.Step(60 * 6);  // every line counted
    for (const Shape shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        std::string text;
        EXPECT_GE(SmallestTextPixels(screens->endScreen->Owner(), *screens->canvas, &text), 15) << text;
        const tivra::Value submit = Control(player, "SUBMIT");
        ASSERT_FALSE(submit.IsNull());
        const Box b = NodeBox(submit);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.bottom, float(shape.height));
    }
}

TEST_F(Match3Layout, TheFirstBoardFallsInInsideTheFrame) {
    player.Launch(kGame, Record({}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    // Every gem that shows above the frame's top edge while the board drops in is drawn only inside the frame.
    int seenAbove = 0;
    for (int i = 0; i < 600 && !(Model::GetModel() && Model::GetModel()->GetModelTimer().HasStarted()); ++i) {
        player.Step(1);
        GameProtoWorld* world = GameProtoWorld::Find();
        const GameModelConstants* k = Model::GameModelConstants();
        if (!world || !world->gemsWarehouse || !k) {
            continue;
        }
        const float top = world->CellToWorld(0, float(k->BOARD_ROWS) - 0.5f).y;
        for (const auto& [id, ref] : world->gemsWarehouse->gems) {
            const Gem* gem = ref.TryGet();
            if (!gem || !gem->Owner().ActiveInHierarchy() || gem->WorldPosition().y - 0.3f <= top) {
                continue;
            }
            ++seenAbove;
            ASSERT_EQ(gem->normalGem->maskInteraction, tivra::MaskInteraction::VisibleInsideMask) << id;
        }
    }
    EXPECT_GT(seenAbove, 0);
    // Once the board rests, its gems are unmasked again, as the frame leaves them for play.
    ASSERT_TRUE(UntilBoardRests());
    GameProtoWorld* world = GameProtoWorld::Find();
    for (const auto& [id, ref] : world->gemsWarehouse->gems) {
        if (const Gem* gem = ref.TryGet(); gem && gem->Owner().ActiveInHierarchy()) {
            EXPECT_EQ(gem->normalGem->maskInteraction, tivra::MaskInteraction::None) << id;
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
