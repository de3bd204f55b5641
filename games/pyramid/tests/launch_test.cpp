// Whole entries through the host's side of the protocol: load, join, start record, play by touches, score and
// return; the clock running out, ending early, and record values that are bad.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/common/hud/score_display.h"
#include "games/common/testing/host_fixture.h"
#include "games/common/testing/launch_helpers.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/cards/card.h"
#include "games/pyramid/tests/greedy_player.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/how_to_play_page.h"
#include "games/pyramid/ui/pyramid_screens.h"
#include "games/pyramid/world/game_proto_world.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(pyramid);

namespace Tivra3PrimeStonerise {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "pyramidtivra3prime";

struct PyramidLaunch : ::testing::Test {
    void SetUp() override { Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_pyramid); }

    GameProtoWorld* world = nullptr;
    PyramidScreens* screens = nullptr;
    // Launches the entry and lets five seconds pass, the deal's and the study time's; finds the game's world and
    // screens.
    ::testing::AssertionResult Started(Player& player, const Value& join, const Value& start) {
        if (::testing::AssertionResult launched = Tivra3PrimeCommon::Testing::Launched(player, kGame, join, start);
            !launched) {
            return launched;
        }
        player.Step(300);
        world = Find<GameProtoWorld>();
        screens = Find<PyramidScreens>();
        if (!world || !screens) {
            return ::testing::AssertionFailure() << "no world or screens five seconds after the game was ready";
        }
        return ::testing::AssertionSuccess();
    }
};

// A place of the table on screen, in pixels from the top left.
std::pair<float, float> ScreenPoint(const PyramidScreens& screens, tivra::Vec3 world) {
    return Tivra3PrimeCommon::Testing::ScreenPoint(*screens.camera.TryGet(), world);
}

// Seed 56 is a deal that the greedy player clears without a redraw (found by trying seeds in order).
constexpr int kWonSeed = 56;

// The PLAY button's sound and the sounds and the tune the pyramid's building starts with are read in the load: read in
// the frames that first play them, they took most of their main thread.
TEST_F(PyramidLaunch, TheBuildingsFirstSoundsAreReadBeforeTheGameIsReady) {
    Player player;
    ASSERT_TRUE(Tivra3PrimeCommon::Testing::Launched(player, kGame, tivra::Value::MakeObject(), Record({{"Seed", 5}})));
    std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find("pyramidtivra3prime_scene");
    ASSERT_TRUE(bundle);
    const Tivra3PrimeCommon::CardGameSounds table(OwnSounds());
    for (const char* key : {"SoundStartButton", "GameBackgroundAppears", "CardSetup", "CardLand"}) {
        const std::string_view asset = table.Sound(key);
        ASSERT_TRUE(bundle->HasSound(asset)) << key;
        EXPECT_TRUE(bundle->HasRead(asset)) << key;
    }
    EXPECT_TRUE(bundle->HasRead(Tivra3PrimeCommon::CardGameSounds::Music("MusicInGame")));
    const std::string_view results = Tivra3PrimeCommon::CardGameSounds::Music("MusicResultsScreen");
    ASSERT_TRUE(bundle->HasMusic(results));
    EXPECT_FALSE(bundle->HasRead(results)) << "only what the building plays";
}

// A stone shows the layers its state gives from the frame it is made in: each layer turned on as it was made drew the
// back, the face's picture, the shine, the hint and the selection of every stone in that frame, one over another.
TEST_F(PyramidLaunch, AStoneShowsOnlyItsOwnLayersFromTheFrameItIsMade) {
    Player player;
    ASSERT_TRUE(Tivra3PrimeCommon::Testing::Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                                                     Record({{"Seed", kWonSeed}})));
    PyramidScreens* found = nullptr;
    for (int frame = 0; frame < 1200 && !(found && found->board && found->board->CardOf(0)); ++frame) {
        player.Step(1);
        found = Find<PyramidScreens>();
    }
    ASSERT_TRUE(found && found->board && found->board->CardOf(0)) << "no stones within twenty seconds";
    const BoardView& board = *found->board;
    auto shownLayers = [&] {
        std::vector<std::vector<std::pair<std::string, int>>> layers;
        for (int stone = 0; Card* card = board.CardOf(stone); ++stone) {
            layers.emplace_back();
            for (const tivra::SpriteRenderer* r : card->Owner().GetComponentsInChildren<tivra::SpriteRenderer>()) {
                if (r->Owner().ActiveInHierarchy()) {
                    layers.back().emplace_back(r->Owner().Name(), r->sortingOrder);
                }
            }
        }
        return layers;
    };
    const auto made = shownLayers();
    ASSERT_GT(made.size(), 40u);
    for (const auto& stone : made) {
        EXPECT_LE(stone.size(), 4u) << "a stone shows more than its face, shadow and one side";
    }
    player.Step(1);
    EXPECT_EQ(made, shownLayers());
}

TEST_F(PyramidLaunch, ADealWonByTouchesAloneScoresWhatItsMovesAddUpTo) {
    Player player;
    ASSERT_TRUE(
        Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}})));
    ASSERT_TRUE(world && screens && world->currentGame && screens->board);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.GameStarted);
    auto stonePoint = [&](int stone, int beside) {
        tivra::Vec3 at = game.StoneAt(stone).target;
        // A stone freed by lifting the one on it shows only its far side.
        if (beside >= 0 && game.LiesOn(beside, stone)) {
            const tivra::Vec3 away = at - game.StoneAt(beside).target;
            at += away / std::max(0.001f, glm::length(away)) * 0.3f;
        }
        return ScreenPoint(*screens, at);
    };

    std::vector<std::string> moves;
    for (int i = 0; i < 200 && !game.gameEnded; ++i) {
        const GreedyMove m = NextGreedyMove(game, 0);
        ASSERT_NE(int(m.kind), int(GreedyMove::Kind::None)) << "the player got stuck";
        if (m.kind == GreedyMove::Kind::Deck) {
            ASSERT_TRUE(player.Tap("Stock"));
            moves.push_back("draw");
        } else if (m.kind == GreedyMove::Kind::King) {
            player.Tap(stonePoint(m.first, -1));
            moves.push_back("king");
        } else if (m.kind == GreedyMove::Kind::Pair) {
            player.Tap(stonePoint(m.first, -1));
            player.Step(4);
            player.Tap(stonePoint(m.second, m.first));
            moves.push_back("pair");
        } else {
            // Parked by dragging it onto the hold cell.
            player.Drag(stonePoint(m.first, -1), ScreenPoint(*screens, world->globalConfig.cellLocation), 10);
            moves.push_back("park");
        }
        // Drawn stones take touches once they have turned over.
        player.Step(m.kind == GreedyMove::Kind::Deck ? 40 : 20);
        moves.back() += ":" + std::to_string(game.GetCurrentScore());
        EXPECT_EQ(game.NumberOfRedraws, 0);
    }
    ASSERT_TRUE(game.GameWon);
    std::string log;
    for (const auto& m : moves) {
        log += m + " ";
    }
    const GameScore final = game.finalScore;
    // The running score after each move, as the deal plays out:
    //   7 scoring moves (pair pair king pair king, a park, pair pair): 50 100 150 200 250 250 250 = 1250;
    //   three draws end the streak; a park, then a pair: 50;
    //   three draws; 9 scoring moves: 50 100 150 200 250 250 250 250 250 = 1750; a park of the last stone wins.
    // 17 scoring moves of 50 make 850 and the streak bonus 3050 - 850 = 2200. Of the 52 stones 4 kings, 13 pairs
    // and the held stone are gone: 21 remain in the stock, and with the held one 22 x 50 = 1100. The clock had
    // 225 s left: 225 x 6 x 28 / 28 = 1350. Total 850 + 2200 + 1100 + 500 + 1350 = 6000.
    EXPECT_EQ(log,
              "pair:50 pair:150 king:300 pair:500 king:750 park:750 pair:1000 pair:1250 draw:1250 draw:1250 "
              "draw:1250 park:1250 pair:1300 draw:1300 draw:1300 draw:1300 pair:1350 king:1450 pair:1600 pair:1800 "
              "park:1800 pair:2050 king:2300 pair:2550 pair:2800 pair:3050 park:4650 ");
    EXPECT_EQ(final.MoveScore, 850);
    EXPECT_EQ(final.StreakBonus, 2200);
    EXPECT_EQ(final.CardRemainingBonus, 1100);
    EXPECT_EQ(final.CompletionBonus, 500);
    EXPECT_EQ(final.ReshuffleCost, 0);
    EXPECT_EQ(final.pyramidCardsMatched, 28);
    EXPECT_EQ(final.TimeRemainingSeconds, 225);
    EXPECT_EQ(final.TimeBonus, 1350);
    EXPECT_EQ(final.MaxStreak, 9);
    EXPECT_TRUE(final.CompletedWithHeldStone);
    EXPECT_EQ(final.TotalScore, 6000);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), final.TotalScore);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "False");
    // The background marked the end; the end screen tallies, and both best scores (0 from the host) show the
    // total that beat them.
    auto* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_TRUE(end && end->dailyBest && end->lifetimeBest);
    // The best scores count up after the final score, the daily one before the lifetime one.
    bool dailyCounting = false, lifetimeCounting = false, lifetimeBeforeDaily = false;
    for (int i = 0; i < 600; ++i) {
        player.Step(1);
        auto between = [](const tivra::Label& l) {
            return l.Text() != "0" && l.Text() != "6,000" && l.Text() != "???";
        };
        dailyCounting = dailyCounting || between(*end->dailyBest.TryGet());
        lifetimeCounting = lifetimeCounting || between(*end->lifetimeBest.TryGet());
        lifetimeBeforeDaily = lifetimeBeforeDaily || (lifetimeCounting && !dailyCounting);
    }
    EXPECT_TRUE(dailyCounting && lifetimeCounting);
    EXPECT_FALSE(lifetimeBeforeDaily);
    ASSERT_TRUE(screens->glyphs);
    EXPECT_TRUE(screens->glyphs->Ended());
    EXPECT_EQ(end->dailyBest->Text(), "6,000");
    EXPECT_EQ(end->lifetimeBest->Text(), "6,000");
    EXPECT_TRUE(end->dailyStar->ActiveSelf());
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// Whether a node shows and takes touches now.
bool Offered(Player& player, const std::string& label) {
    const Value node = player.Find(label);
    return node.IsObject() && node.Find("control") && !node["control"].AsString().empty();
}

// The place of a node in the inspection's back-to-front list, or -1.
int PlaceOf(Player& player, const std::string& labelOrText) {
    const Value nodes = player.Nodes();
    for (size_t i = 0; i < nodes.AsArray().size(); ++i) {
        const Value& n = nodes.AsArray()[i];
        if ((n.Find("label") && n["label"].AsString() == labelOrText) ||
            (n.Find("text") && n["text"].AsString() == labelOrText)) {
            return int(i);
        }
    }
    return -1;
}

TEST_F(PyramidLaunch, TheStartScreenEntersWithASkipAndTheClockStaysAboveAnOpenPopup) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(8);
    // While the stones drop in, only the skip control answers; it runs the entrance through and goes.
    ASSERT_TRUE(Offered(player, "Skip"));
    EXPECT_FALSE(Offered(player, "PLAY"));
    ASSERT_TRUE(player.Tap("Skip"));
    EXPECT_TRUE(Offered(player, "PLAY"));
    EXPECT_TRUE(Offered(player, "How to play"));
    EXPECT_FALSE(Offered(player, "Skip"));
    ASSERT_TRUE(player.Tap("PLAY"));
    // Once the game is asked for, the start screen's buttons take no more touches as it leaves.
    for (const char* button : {"PLAY", "How to play", "Settings"}) {
        EXPECT_FALSE(Offered(player, button)) << button;
    }
    player.Step(300);
    PyramidScreens* screens = Find<PyramidScreens>();
    ASSERT_TRUE(screens && screens->timerCanvas);
    ASSERT_GE(PlaceOf(player, screens->clock->PlainText()), 0);
    // The settings and the end-early question each lift the clock above their panel, and closing puts it back.
    for (const char* open : {"Settings", "End"}) {
        ASSERT_TRUE(player.Tap(open));
        player.Step(20);
        const char* close = std::string(open) == "End" ? "Keep Playing" : "Close";
        EXPECT_GT(PlaceOf(player, screens->clock->PlainText()), PlaceOf(player, close)) << open;
        EXPECT_EQ(screens->timerCanvas->sortingOrder, 11);
        ASSERT_TRUE(player.Tap(close));
        player.Step(20);
        EXPECT_FALSE(screens->timerCanvas->overrideSorting) << open;
        EXPECT_EQ(screens->timerCanvas->sortingOrder, 0);
    }
}

TEST_F(PyramidLaunch, TheStartScreenStandsWholeInEitherShapeAndALandscapeOneFillsTheRoom) {
    using Tivra3PrimeCommon::Testing::ShownRect;
    const std::vector<std::string> buttons = {"PLAY", "How to play", "Settings"};
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", kWonSeed}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        PyramidScreens* screens = Find<PyramidScreens>();
        ASSERT_TRUE(screens && screens->startScreen);
        std::vector<ShownRect> shown = Tivra3PrimeCommon::Testing::ShownRects(player, buttons);
        for (const char* art : {"LogoSpot/Logo", "Stones"}) {
            tivra::SceneObject* o = screens->startScreen->Find(art);
            ASSERT_TRUE(o) << art;
            const tivra::RectF r = o->GetComponent<tivra::RectTransform>()->ScreenRect();
            shown.push_back({art, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        // On a wide screen PLAY stays a touch target of a good size, not shrunk with the portrait column.
        ASSERT_FALSE(shown.empty());
        EXPECT_GE(shown[0].height, 56) << width << "x" << height;
    }
}

// On a 9:16 and a 3:4 screen the canvas keeps a phone's height, yet the start screen, the heads-up display and the
// end screen stand as large as FreeCell's at the same shape: its PLAY, 96 points high on the family's canvas (which
// fits the mean of the width's and the height's ratios to a phone's), is as tall as ours. All stay whole, and the
// heads-up buttons clear of the board; a phone's own shape is as before.
TEST_F(PyramidLaunch, UprightTheStartHeadsUpAndEndScreensStandAtTheFamilysSize) {
    using Tivra3PrimeCommon::Testing::ShownRects;
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{540, 1170}}) {
        const float freecellPlay = 96 * std::sqrt(float(width) * float(height) / (540.0f * 1170.0f));
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        const auto start = ShownRects(player, {"PLAY", "How to play", "Settings"});
        ASSERT_EQ(start.size(), 3u) << width << "x" << height;
        EXPECT_NEAR(start[0].height, freecellPlay, 1.5f) << width << "x" << height;
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(start, width, height);

        ASSERT_TRUE(player.Tap("PLAY"));
        player.Step(300);
        PyramidScreens* screens = Find<PyramidScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && screens->hud && screens->canvas && world && world->currentGame);
        const float hudScale = screens->hud->LocalScale().x * screens->canvas->ScaleFactor();
        EXPECT_NEAR(hudScale, freecellPlay / 96, 0.01f) << width << "x" << height;
        const auto buttons = ShownRects(player, {"Undo", "End", "Settings"});
        ASSERT_EQ(buttons.size(), 3u) << width << "x" << height;
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(buttons, width, height);
        float lowestStone = 0;  // from the top, in pixels
        for (int stone = 0; stone < world->currentGame->StoneCount(); ++stone) {
            lowestStone =
                std::max(lowestStone, ScreenPoint(*screens, world->currentGame->StoneAt(stone).target).second);
        }
        for (const auto& button : buttons) {
            EXPECT_GT(button.y, lowestStone) << button.what << " at " << width << "x" << height;
        }

        world->EndEarly();
        player.Step(400);
        const auto submit = ShownRects(player, {"SUBMIT"});
        ASSERT_EQ(submit.size(), 1u) << width << "x" << height;
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(submit, width, height);
        ASSERT_TRUE(screens->endScreen);
        EXPECT_GE(screens->endScreen->Owner().LocalScale().x, height == 1170 ? 1.0f : 1.03f) << width << "x" << height;
        // Turned on its side the grown screen lays itself out across the window, whole.
        tivra::Display::SetSize(height, width);
        player.Step(30);
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(ShownRects(player, {"SUBMIT", "GAME OVER"}), height, width);
        tivra::Display::SetSize(width, height);
    }
}

// Upright, on a phone, a taller one (9:21), a 9:16 and a 3:4 screen, the pyramid's bottom row keeps clear of the
// screen's sides (it came within 6 pixels of them at 9:19.5 and 9:21) and spans most of the width (at 3:4 it took
// 60% of it), while the stones, the stock and the cell stay clear of the panel above and the buttons below.
TEST_F(PyramidLaunch, TheBottomRowFillsTheWidthClearOfTheSidesAndTheBars) {
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{540, 960}, std::pair{720, 960}, std::pair{810, 1080}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(screens && screens->hud);
        double left = width, right = 0, top = height, bottom = 0;
        int stones = 0;
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].AsString();
            const Value& r = node["rect"];
            if (path.starts_with("Board/") && path.ends_with("/Body")) {
                ++stones;
                left = std::min(left, r[0].AsDouble());
                right = std::max(right, r[0].AsDouble() + r[2].AsDouble());
            }
            if (path.starts_with("Board/") && node["control"].StringOr("") == "piece") {
                top = std::min(top, r[1].AsDouble());
                bottom = std::max(bottom, r[1].AsDouble() + r[3].AsDouble());
            }
        }
        ASSERT_EQ(stones, 28) << width << "x" << height;
        EXPECT_GE(left, 12) << width << "x" << height;
        EXPECT_LE(right, width - 12) << width << "x" << height;
        EXPECT_GE(right - left, 0.72 * width) << width << "x" << height;
        // Screen rectangles run up from the foot of the screen; the nodes' down from its top.
        const tivra::RectF panel = screens->hud->Find("Top")->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(top, double(height) - panel.y) << "the stones reach under the panel at " << width << "x" << height;
        for (const auto& button : Tivra3PrimeCommon::Testing::ShownRects(player, {"Undo", "End", "Settings"})) {
            EXPECT_LE(bottom, button.y) << "the board reaches " << button.what << " at " << width << "x" << height;
        }
    }
}

// On a wide screen the heads-up column at the left is drawn large enough to read and touch, its buttons whole and
// apart, and it stays clear of the board to its right.
TEST_F(PyramidLaunch, InLandscapeTheHeadsUpColumnIsLargeEnoughAndClearOfTheBoard) {
    const std::vector<std::string> buttons = {"Undo", "End", "Settings"};
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{1920, 1080}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(screens && world && world->currentGame);
        const std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, buttons);
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        float leftmostStone = float(width);
        for (int stone = 0; stone < world->currentGame->StoneCount(); ++stone) {
            leftmostStone =
                std::min(leftmostStone, ScreenPoint(*screens, world->currentGame->StoneAt(stone).target).first);
        }
        for (const auto& button : shown) {
            EXPECT_GE(button.height, 0.07f * float(height)) << button.what << " at " << width << "x" << height;
            EXPECT_LT(button.x + button.width, leftmostStone) << button.what << " at " << width << "x" << height;
        }
    }
}

// On a wide screen the settings and the end-early question are drawn as large as the other games' (the canvas fits a
// phone's height, so they grow further), and stay whole.
TEST_F(PyramidLaunch, InLandscapeTheSettingsAndTheEndEarlyQuestionAreLargeAndWhole) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(screens && screens->settings && screens->quitConfirm);
        const std::pair<const char*, tivra::SceneObject*> popups[] = {{"Settings", &screens->settings->Owner()},
                                                                      {"End", &screens->quitConfirm->Owner()}};
        for (const auto& [button, popup] : popups) {
            ASSERT_TRUE(player.Tap(button)) << button;
            player.Step(40);
            tivra::SceneObject* panel = popup->Find("Panel");
            ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << button;
            const tivra::RectF r = panel->GetComponent<tivra::RectTransform>()->ScreenRect();
            // Large: two thirds of the screen's height, or nearly its width where that is what holds it back.
            EXPECT_TRUE(r.height >= 0.65f * float(height) || r.width >= 0.85f * float(width))
                << button << " at " << width << "x" << height << " is " << r.width << "x" << r.height;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= float(width) && r.YMax() <= float(height))
                << button << " is cut off at " << width << "x" << height;
            ASSERT_TRUE(player.Tap(button == std::string("End") ? "Keep Playing" : "Close")) << button;
            player.Step(40);
        }
    }
}

// The rules grow on a wide screen as the settings do, whole, from the start screen's button; a tall screen keeps
// them at their own size.
TEST_F(PyramidLaunch, InLandscapeTheRulesAreLargeAndWholeAndInPortraitTheirOwnSize) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 960}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", kWonSeed}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        PyramidScreens* screens = Find<PyramidScreens>();
        ASSERT_TRUE(screens && screens->howToPlay);
        ASSERT_TRUE(player.Tap("How to play"));
        player.Step(40);
        tivra::SceneObject* panel = screens->howToPlay->panel.TryGet();
        ASSERT_TRUE(panel && panel->ActiveInHierarchy());
        const tivra::RectF r = panel->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= float(width) && r.YMax() <= float(height))
            << "cut off at " << width << "x" << height << ": " << r.x << "," << r.y << " " << r.width << "x"
            << r.height;
        if (width > height) {
            EXPECT_TRUE(r.height >= 0.65f * float(height) || r.width >= 0.85f * float(width))
                << width << "x" << height << " is " << r.width << "x" << r.height;
        } else {
            EXPECT_LE(panel->LocalScale().x, 1.0f);
        }
    }
}

// The hint that invites the first move reads as large on a wide screen as on a tall one, whole on the screen, and
// leaves the faces of the free stones it invites a match of in sight; every hint's words stay inside their bubble.
TEST_F(PyramidLaunch, TheHintsReadOnEveryShapeAndTheFirstMovesHintLeavesTheFreeStonesInSight) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 960}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        PyramidScreens* screens = Find<PyramidScreens>();
        ASSERT_TRUE(screens);
        for (int i = 0; i < 60 * 30 && !screens->TipOpen(Tip::Play); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(screens->TipOpen(Tip::Play)) << width << "x" << height;
        player.Step(60);
        const Tivra3PrimeCommon::UIToolTip* shown = nullptr;
        for (auto* tip : screens->Owner().GetScene()->FindComponents<Tivra3PrimeCommon::UIToolTip>(true)) {
            if (tip->Owner().ActiveInHierarchy() && tip->txt_ToolTip &&
                tip->txt_ToolTip->Text() == "To begin play, draw new stones or make a match.") {
                shown = tip;
            }
        }
        ASSERT_NE(shown, nullptr) << width << "x" << height;
        const tivra::RectF frame = shown->obj_ToolTipFrame->ScreenRect();
        // About 300 px wide on a phone held upright; before, a wide screen drew it at little more than half that.
        EXPECT_GE(frame.width, 270.0f) << width << "x" << height;
        EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.XMax() <= float(width) && frame.YMax() <= float(height))
            << "cut off at " << width << "x" << height;
        // At most the lower fifth of a free stone under the bubble, its sign in sight: it covered two thirds of four.
        const float frameTop = float(height) - frame.YMax();
        int under = 0;
        for (const Value& n : player.Nodes()) {
            const std::string path = n["path"].StringOr("");
            if (n["control"].StringOr("") != "piece" || path.rfind("Board/", 0) != 0 || path == "Board/Stock" ||
                path == "Board/HoldCell") {
                continue;
            }
            const Value& r = n["rect"];
            const float x = float(r[0].AsDouble()), y = float(r[1].AsDouble());
            const float w = float(r[2].AsDouble()), h = float(r[3].AsDouble());
            if (x + w <= frame.x || x >= frame.XMax() || y > frameTop + h) {
                continue;  // beside the bubble, or below it
            }
            ++under;
            EXPECT_GE(frameTop, y + 0.8f * h) << n["label"].StringOr("") << " at " << width << "x" << height;
        }
        EXPECT_GT(under, 0) << "the free stones stand above the bubble at " << width << "x" << height;
        // Every hint's words fit its bubble, the longer ones a little smaller.
        for (Tip tip : {Tip::Study, Tip::HoldCell, Tip::Stock, Tip::Quit, Tip::Blocked}) {
            ASSERT_TRUE(screens->OpenTip(tip));
            player.Step(30);
            for (auto* t : screens->Owner().GetScene()->FindComponents<Tivra3PrimeCommon::UIToolTip>(true)) {
                if (!t->Owner().ActiveInHierarchy() || t->Closing() || !t->txt_ToolTip) {
                    continue;
                }
                tivra::Label& words = *t->txt_ToolTip.TryGet();
                const tivra::RectF box = words.Owner().GetComponent<tivra::RectTransform>()->Rect();
                const tivra::TextLayout& laid = words.Layout();
                EXPECT_LE(laid.extent.y, box.height + 0.5f) << words.Text();
                EXPECT_LE(laid.extent.x, box.width + 0.5f) << words.Text();
            }
            screens->CloseTip(tip);
            player.Step(30);
        }
    }
}

// The clock's message line and the praise banner show over the board on every shape, clear of the heads-up buttons
// (on a wide screen they stood at the column's foot, behind the buttons and below the screen), and the message's
// words cover no stone, the pile or the hold cell (they lay on the pile's count, or across the pyramid's foot).
TEST_F(PyramidLaunch, MessagesAndPraiseShowOverTheBoardClearOfTheButtonsAndTheStones) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{720, 960},
                                        std::pair{810, 1080}, std::pair{540, 960}, std::pair{540, 1170}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(screens && screens->message && screens->flyOutMessage);
        static_cast<Presentation*>(screens)->Message("Game Over!", 1.2f);
        static_cast<Presentation*>(screens)->MatchPraise(0.9f);
        player.Step(12);
        const tivra::RectF screen{0, 0, float(width), float(height)};
        const tivra::RectF line = screens->message->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        tivra::SceneObject* shown = nullptr;
        for (const auto& image : screens->flyOutMessage->images) {
            if (image && image->Owner().ActiveInHierarchy()) {
                shown = &image->Owner();
            }
        }
        ASSERT_NE(shown, nullptr) << width << "x" << height;
        const tivra::RectF banner = shown->GetComponent<tivra::RectTransform>()->ScreenRect();
        for (const auto& [what, r] : {std::pair{"message", line}, std::pair{"banner", banner}}) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= screen.width && r.YMax() <= screen.height)
                << what << " off the screen at " << width << "x" << height << ": " << r.x << "," << r.y << " "
                << r.width << "x" << r.height;
            for (const tivra::Button* b :
                 {screens->undoButton.TryGet(), screens->endGameButton.TryGet(), screens->settingsButton.TryGet()}) {
                ASSERT_NE(b, nullptr);
                // A picture's box may graze a button by a few pixels of its transparent edge.
                const tivra::RectF inner{r.x + 4, r.y + 4, r.width - 8, r.height - 8};
                EXPECT_FALSE(inner.Overlaps(b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect()))
                    << what << " over a button at " << width << "x" << height;
            }
        }
        // The words themselves with their outline, in screen pixels from the top as the nodes give them.
        tivra::Label& label = *screens->message.TryGet();
        const tivra::RectF local = label.Owner().GetComponent<tivra::RectTransform>()->Rect();
        const tivra::RectF laid = label.Layout().bounds;
        const float k = line.width / local.width;
        constexpr float kOutline = 6;
        const tivra::RectF words{line.x + (laid.x - local.x) * k - kOutline,
                                 float(height) - (line.y + (laid.y - local.y + laid.height) * k) - kOutline,
                                 laid.width * k + 2 * kOutline, laid.height * k + 2 * kOutline};
        ASSERT_GT(words.width, 100.0f) << width << "x" << height;
        int pieces = 0;
        for (const Value& n : player.Nodes()) {
            if (n["control"].StringOr("") != "piece" || n["path"].StringOr("").rfind("Board/", 0) != 0) {
                continue;
            }
            ++pieces;
            const Value& r = n["rect"];
            const tivra::RectF piece{float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                                     float(r[3].AsDouble())};
            EXPECT_FALSE(words.Overlaps(piece))
                << "\"Game Over!\" over " << n["path"].StringOr("") << " at " << width << "x" << height << ": words "
                << words.x << "," << words.y << " " << words.width << "x" << words.height << ", piece " << piece.x
                << "," << piece.y << " " << piece.width << "x" << piece.height;
        }
        EXPECT_EQ(pieces, 9) << "the pyramid's free foot, the pile and the hold cell at " << width << "x" << height;
    }
}

// Points won rise from the stones as large on a wide screen as on a phone held upright, on one line, though the
// canvas is a phone's 1170 points high there.
TEST_F(PyramidLaunch, PointsWonReadAsLargeOnAWideScreenAsOnATallOne) {
    std::vector<float> heights;
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}, std::pair{1280, 720}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(screens && screens->flyouts && screens->canvas);
        static_cast<Presentation*>(screens)->ScoreFlyout(250, {0, 0, 0}, 0, true);
        player.Step(2);
        std::vector<tivra::Label*> shown = screens->flyouts->Owner().GetComponentsInChildren<tivra::Label>();
        ASSERT_EQ(shown.size(), 1u) << width << "x" << height;
        EXPECT_EQ(shown[0]->Layout().lines.size(), 1u) << width << "x" << height;
        // The text's size on the screen, against the screen's short side.
        const float px = shown[0]->style.size * screens->canvas->ScaleFactor() * shown[0]->Owner().LocalScale().x;
        heights.push_back(px / float(std::min(width, height)));
    }
    for (size_t i = 1; i < heights.size(); ++i) {
        EXPECT_NEAR(heights[i] / heights[0], 1.0f, 0.1f) << "shape " << i;
    }
}

// The end screen on a wide screen stands its score card on the left and its title and SUBMIT on the right, all
// whole; a tall one keeps its column, the title over the card and SUBMIT under it.
TEST_F(PyramidLaunch, TheEndScreenStandsItsCardBesideItsTitleAndSubmitOnAWideScreen) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{540, 1170}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
        ASSERT_TRUE(world && screens && world->currentGame && screens->endScreen);
        world->EndEarly();
        player.Step(600);
        ASSERT_TRUE(screens->endScreen->Shown());
        std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, {"GAME OVER", "SUBMIT"});
        tivra::SceneObject* card = screens->endScreen->Owner().Find("Card");
        ASSERT_TRUE(card);
        const tivra::RectF r = card->GetComponent<tivra::RectTransform>()->ScreenRect();
        shown.push_back({"Card", r.x, float(height) - r.YMax(), r.width, r.height});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        ASSERT_EQ(shown.size(), 3u);
        // The total's caption reads as the other card games' do.
        EXPECT_EQ(Tivra3PrimeCommon::Testing::ShownRects(player, {"Final Score"}).size(), 1u) << width << "x" << height;
        const auto& [title, submit, panel] = std::tie(shown[0], shown[1], shown[2]);
        if (width > height) {
            EXPECT_LE(panel.x + panel.width, title.x) << width << "x" << height;
            EXPECT_LE(panel.x + panel.width, submit.x) << width << "x" << height;
            // The card's lines draw at 15 px or more: a long screen stands the card in two columns, low enough to
            // draw it larger, its small lines (drawn at 70%) too; a squarer one keeps one column, filling the height.
            const float perPoint = r.width / card->GetComponent<tivra::RectTransform>()->sizeDelta.x;
            const tivra::Label& caption =
                *screens->endScreen->values[0]->Owner().Parent()->Find("Caption")->GetComponent<tivra::Label>();
            EXPECT_GE(caption.style.size * perPoint, 15.0f) << width << "x" << height;
            const tivra::SceneObject* sides = card->Find("Sides");
            if (width * 3 > height * 4) {
                EXPECT_TRUE(sides && sides->ActiveSelf()) << width << "x" << height;
                EXPECT_GE(screens->endScreen->details[0]->style.size * 0.7f * perPoint, 15.0f);
            } else {
                EXPECT_FALSE(sides && sides->ActiveSelf()) << width << "x" << height;
                EXPECT_GE(panel.height, 0.8f * float(height)) << "the card stands small on a wide screen";
            }
        } else {
            EXPECT_LE(title.y, panel.y) << width << "x" << height;
            EXPECT_GE(submit.y, panel.y + panel.height) << width << "x" << height;
        }
    }
}

TEST_F(PyramidLaunch, EachPageOfTheRulesPlaysItsClipWhenItComesIntoView) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", kWonSeed}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    PyramidScreens* screens = Find<PyramidScreens>();
    ASSERT_TRUE(screens);
    ASSERT_EQ(screens->helpPages.size(), 5u);
    auto page = [&](int i) -> HowToPlayPage& { return *screens->helpPages[size_t(i)].TryGet(); };
    auto animating = [&](int i) { return page(i).animator->IsInState("Play"); };
    // A page without a video player of its own shows its animation.
    page(1).videoPlayer->SetEnabled(false);
    ASSERT_TRUE(player.Tap("How to play"));
    // The build's clip of the page plays a tenth of a second after it shows, over the page's stones.
    player.Step(3);
    EXPECT_FALSE(page(0).VideoShowing());
    player.Step(12);
    EXPECT_TRUE(page(0).VideoShowing());
    EXPECT_TRUE(page(0).videoPlayer->isPlaying());
    EXPECT_FALSE(animating(0));
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(2);
    EXPECT_TRUE(animating(1));
    EXPECT_FALSE(page(1).VideoShowing());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    // Closing stops the videos; opened again, the rules start from the first page and its clip from its start.
    EXPECT_FALSE(page(0).videoPlayer->isPlaying());
    EXPECT_FALSE(page(0).VideoShowing());
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(15);
    EXPECT_TRUE(page(0).VideoShowing());
    EXPECT_LT(page(0).videoPlayer->watchTime, 0.3f);
}

TEST_F(PyramidLaunch, ASwipeOnTheRulesTurnsOnePageAndOnTheLastPageNothing) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({}), Record({{"Seed", kWonSeed}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    PyramidScreens* screens = Find<PyramidScreens>();
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(screens && world && screens->howToPlay);
    Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay.TryGet();
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(10);
    // A quick stroke to the left, well inside the popup, a sixth of a second long.
    auto swipeLeft = [&] {
        player.Drag({400, 600}, {140, 600}, 8);
        player.Step(2);
    };
    swipeLeft();
    EXPECT_EQ(pager.Page(), 1);
    player.Drag({140, 600}, {400, 600}, 8);
    player.Step(2);
    EXPECT_EQ(pager.Page(), 0);
    for (int i = 1; i < pager.PageCount(); ++i) {
        swipeLeft();
        EXPECT_EQ(pager.Page(), i);
    }
    // On the last page a swipe neither turns further nor starts the game.
    swipeLeft();
    player.Step(30);
    EXPECT_TRUE(pager.IsOpen());
    EXPECT_EQ(pager.Page(), pager.PageCount() - 1);
    EXPECT_FALSE(world->currentGame);
}

TEST_F(PyramidLaunch, ADraggedStoneGlowsMoreAsItsMatchComesNear) {
    Player player;
    ASSERT_TRUE(
        Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}})));
    ASSERT_TRUE(world && screens && world->currentGame);
    GameLogic& game = *world->currentGame;
    const GreedyMove m = NextGreedyMove(game, 0);
    ASSERT_EQ(int(m.kind), int(GreedyMove::Kind::Pair));
    Card* dragged = screens->board->CardOf(m.first);
    ASSERT_TRUE(dragged);
    const tivra::Vec3 from = game.StoneAt(m.first).target, to = game.StoneAt(m.second).target;
    // Held still at each step of the way, so that the stone settles under the finger.
    auto holdAt = [&](float t) {
        const auto p = ScreenPoint(*screens, from + (to - from) * t);
        player.Session().Touch("move", p.first, p.second);
        player.Step(20);
        return dragged->MatchGlow();
    };
    const auto start = ScreenPoint(*screens, from);
    // Let go over nothing, the stone glides home and settles exactly on its place.
    const auto away = ScreenPoint(*screens, {0, -4.5f, 0});
    player.Drag(start, away, 6);
    const tivra::Vec3 released = dragged->VisiblePosition();
    EXPECT_GT(glm::length(released - from), 1.0f);
    player.Step(6);
    const float halfway = glm::length(dragged->VisiblePosition() - from);
    EXPECT_GT(halfway, 0.01f);
    EXPECT_LT(halfway, glm::length(released - from));
    player.Step(20);
    EXPECT_EQ(dragged->VisiblePosition(), from);
    EXPECT_FALSE(game.StoneAt(m.first).killed);
    player.Session().Touch("down", start.first, start.second);
    player.Step(2);
    EXPECT_EQ(holdAt(0.05f), 0.0f);
    const float near = holdAt(0.55f), nearer = holdAt(0.8f), on = holdAt(1.0f);
    EXPECT_EQ(game.SelectedStone(), m.second);
    EXPECT_GT(near, 0.0f);
    EXPECT_GT(nearer, near);
    EXPECT_GT(on, nearer);
    EXPECT_LE(on, 1.0f);
    const auto end = ScreenPoint(*screens, to);
    player.Session().Touch("up", end.first, end.second);
    player.Step(2);
    EXPECT_TRUE(game.StoneAt(m.first).killed);
    EXPECT_TRUE(game.StoneAt(m.second).killed);
    EXPECT_EQ(game.GetCurrentScore(), 50);
}

TEST_F(PyramidLaunch, TimeRunsOutAndTheScoreStillComes) {
    Player player;
    player.Boot();
    const float fixedStep = tivra::Time::FixedDeltaTime();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", 1}}), Record({{"Seed", 5}, {"T", "20"}, {"PGT", "0"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    // The game steps finely while it runs, and gives the engine its own step back when it goes.
    EXPECT_FLOAT_EQ(tivra::Time::FixedDeltaTime(), 0.008f);
    ASSERT_NE(player.Until("returnToContainer", 60), nullptr);
    player.Step(10);
    EXPECT_EQ(Find<GameProtoWorld>(), nullptr);
    EXPECT_FLOAT_EQ(tivra::Time::FixedDeltaTime(), fixedStep);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    // The game's own analytics went out once, with its seven keys.
    int metrics = 0;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (tivra::ToJson(call->args).find("Stonerise Game Metrics") != std::string::npos) {
            ++metrics;
            EXPECT_NE(tivra::ToJson(call->args).find("Pyramid Completed With Held Stone"), std::string::npos);
        }
    }
    EXPECT_EQ(metrics, 1);
}

TEST_F(PyramidLaunch, EndingEarlyKeepsTheTimeBonusForWhatWasMatched) {
    Player player;
    ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}})));
    ASSERT_TRUE(world && screens && world->currentGame);
    GameLogic& game = *world->currentGame;
    // Two free pairs by touches, then the end-game button and its confirmation.
    for (int i = 0; i < 2; ++i) {
        const GreedyMove m = NextGreedyMove(game, 0);
        ASSERT_EQ(int(m.kind), int(GreedyMove::Kind::Pair));
        player.Tap(ScreenPoint(*screens, game.StoneAt(m.first).target));
        player.Step(4);
        player.Tap(ScreenPoint(*screens, game.StoneAt(m.second).target));
        player.Step(20);
    }
    ASSERT_EQ(game.PyramidCardsMatched, 4);
    ASSERT_TRUE(player.Tap("End"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(2);
    ASSERT_TRUE(game.gameEnded);
    const GameScore final = game.finalScore;
    // 50 + 100 for the pairs; the time bonus is the share of 4 stones of 28: s x 6 x 4 / 28.
    EXPECT_EQ(final.MoveScore + final.StreakBonus, 150);
    EXPECT_EQ(final.TimeBonus, final.TimeRemainingSeconds * 6 * 4 / 28);
    EXPECT_GT(final.TimeBonus, 0);
    EXPECT_EQ(final.CompletionBonus, 0);
    EXPECT_EQ(final.CardRemainingBonus, 0);
    EXPECT_EQ(player.Score()["score"].AsInt(), 150 + final.TimeBonus);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
    EXPECT_EQ(PlayerSettings::GetInt(PlayerSettings::kHasQuitKey, 0), 1);
    player.Step(400);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

// The settings' End Game ends the game as an early quit and closes the settings with one close sound.
TEST_F(PyramidLaunch, TheSettingsEndGameClosesWithOneSound) {
    Player player;
    ASSERT_TRUE(
        Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}})));
    ASSERT_TRUE(world && screens && world->currentGame && screens->settings);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(30);
    ASSERT_TRUE(screens->settings->IsOpen());
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(2);
    EXPECT_TRUE(world->currentGame->gameEnded);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
    EXPECT_FALSE(screens->settings->IsOpen());
    int closes = 0;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (tivra::AudioSource* source : scene->FindComponents<tivra::AudioSource>(true)) {
            closes +=
                source->IsPlaying() && source->Clip() && source->Clip()->Name().find("close") != std::string::npos;
        }
    }
    EXPECT_EQ(closes, 1);
}

TEST_F(PyramidLaunch, TheBannerGreetsTheClockAndMarksALostGameButNotAClockStartedOnlyToStop) {
    Player player;
    ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}})));
    ASSERT_TRUE(world && screens && world->currentGame && screens->flyOutMessage);
    const Tivra3PrimeCommon::FlyOutUIImage& banner = *screens->flyOutMessage;
    GameLogic& game = *world->currentGame;
    ASSERT_FALSE(game.GameClockStarted) << "still studying";
    EXPECT_EQ(banner.Shown(), nullptr);
    // Ended in the study time: the clock starts as the game ends, with no banner for it.
    ASSERT_TRUE(player.Tap("End"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(10);
    ASSERT_TRUE(game.gameEnded && game.GameClockStarted);
    EXPECT_EQ(banner.Shown(), nullptr);
    player.Step(150);  // the lose sequence, then the table clears
    EXPECT_EQ(banner.Shown(), banner.gameOverImage.TryGet());
    EXPECT_GT(banner.Alpha(), 0);

    // A played game greets its clock: the first match starts it.
    Player again;
    again.Boot();
    again.Launch(kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", kWonSeed}, {"T", "240"}}));
    ASSERT_NE(again.Until("gameReady", 20), nullptr);
    again.Step(300);
    world = Find<GameProtoWorld>();
    screens = Find<PyramidScreens>();
    ASSERT_TRUE(world && screens && world->currentGame);
    const GreedyMove m = NextGreedyMove(*world->currentGame, 0);
    ASSERT_EQ(int(m.kind), int(GreedyMove::Kind::Pair));
    again.Tap(ScreenPoint(*screens, world->currentGame->StoneAt(m.first).target));
    again.Step(4);
    again.Tap(ScreenPoint(*screens, world->currentGame->StoneAt(m.second).target));
    again.Step(3);
    ASSERT_TRUE(world->currentGame->GameClockStarted);
    const tivra::Image* shown = screens->flyOutMessage->Shown();
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown, screens->flyOutMessage->gameOverImage.TryGet());
}

TEST_F(PyramidLaunch, AGameEndedDuringTheDealStillLeavesTheWait) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", 1}}), Record({{"Seed", 8}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameProtoWorld* world = nullptr;
    for (int i = 0; i < 200 && !(world && world->currentGame); ++i) {
        player.Step(1);
        world = Find<GameProtoWorld>();
    }
    ASSERT_TRUE(world && world->currentGame);
    ASSERT_FALSE(world->currentGame->AllowedToSkipStartSequence);
    world->EndEarly();
    player.Step(30);
    PyramidScreens* screens = Find<PyramidScreens>();
    ASSERT_TRUE(screens);
    EXPECT_FALSE(screens->waitPopup->ActiveSelf());
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
}

TEST_F(PyramidLaunch, BadRecordValuesGiveDefaultsOrAClearError) {
    {
        // Values that do not convert keep their defaults.
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", "x"}}),
                      Record({{"Seed", 9}, {"T", "20"}, {"PPS", "six"}, {"PR", ""}, {"MC", "many"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(120);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame);
        EXPECT_EQ(world->DataConfig->PairsPerSuit.Get(), 6);
        EXPECT_EQ(world->DataConfig->PyramidRows.Get(), 7);
        EXPECT_EQ(world->DataConfig->MaxCombo.Get(), 5);
    }
    for (const Value& bad :
         {Record({{"Seed", 9}, {"PR", 0}}), Record({{"Seed", 9}, {"PPS", 9}}), Record({{"Seed", 9}, {"SC", 1}}),
          Record({{"Seed", 9}, {"SC", 900000}}), Record({{"Seed", 0}})}) {
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}}), bad);
        ASSERT_NE(player.Until("containerError", 30), nullptr) << tivra::ToJson(bad);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

// The start record answered by hand, with the player's best scores as the host keeps them.
void AnswerWithBest(Player& player, int seed, int allTime) {
    ASSERT_NE(player.Until("startGame", 20), nullptr);
    Value answer = Value::MakeObject();
    answer["startRecord"] = Record({{"Seed", seed}});
    Value scores = Value::MakeObject();
    scores["daily"] = 0;
    scores["allTime"] = allTime;
    answer["scores"] = scores;
    player.Send("startGameReady", player.Seal(tivra::ToJson(answer)));
}

// Seconds from the end of the deal to the first frame in which each of the two start hints stands open.
struct StartHints {
    double study = -1, play = -1;
};
StartHints WatchStartHints(Player& player, int allTime) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Value());
    AnswerWithBest(player, kWonSeed, allTime);
    StartHints seen;
    GameProtoWorld* world = nullptr;
    for (int i = 0; i < 60 * 20 && !(world && world->currentGame && world->currentGame->GameStarted); ++i) {
        player.Step(1);
        world = Find<GameProtoWorld>();
    }
    PyramidScreens* screens = Find<PyramidScreens>();
    if (!world || !screens || !world->currentGame || !world->currentGame->GameStarted) {
        ADD_FAILURE() << "the deal did not end";
        return seen;
    }
    for (int frame = 1; frame <= 60 * 20 && seen.play < 0; ++frame) {
        player.Step(1);
        if (seen.study < 0 && screens->TipOpen(Tip::Study)) {
            seen.study = frame / 60.0;
        }
        if (screens->TipOpen(Tip::Play)) {
            seen.play = frame / 60.0;
        }
    }
    return seen;
}

// A new player is invited to play once the first wait is over; one whose best passes the first threshold is first
// told about the study time, and one past the second waits longer before that.
TEST_F(PyramidLaunch, ExperiencedPlayersAreToldOfTheStudyTimeBeforeThePlayHint) {
    struct Case {
        int best;
        double study, play;  // -1: never shown
    };
    // The tuning waits 5 s (8 s past 4000), and the study hint stands 5 s.
    for (const Case c : {Case{0, -1, 5}, Case{3500, 5, 10}, Case{4500, 8, 13}}) {
        Player player;
        player.Boot();
        const StartHints seen = WatchStartHints(player, c.best);
        if (c.study < 0) {
            EXPECT_LT(seen.study, 0) << "best " << c.best;
        } else {
            EXPECT_NEAR(seen.study, c.study, 0.1) << "best " << c.best;
        }
        EXPECT_NEAR(seen.play, c.play, 0.1) << "best " << c.best;
    }
}

// Every action starts the wait for a hint again, and each hint shown makes the next wait longer, up to the
// longest after five; at the sixth a player who never used the hold cell is shown it instead of a pair. An open
// settings screen holds the countdown.
TEST_F(PyramidLaunch, EachHintWaitsLongerThanTheLastAndTheSixthPointsAtTheHoldCell) {
    Player player;
    ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
    ASSERT_TRUE(world && screens && world->currentGame && world->currentGame->GameStarted);
    GameLogic& game = *world->currentGame;
    auto hinted = [&game] {
        for (int s = 0; s < game.StoneCount(); ++s) {
            if (game.StoneAt(s).hint) {
                return true;
            }
        }
        return false;
    };
    // Each stock tap is an action; the free pairs of the pyramid stay, so each wait ends in a pair hint.
    const double kExpected[] = {1, 2, 3, 4, 5};
    for (double expected : kExpected) {
        ASSERT_TRUE(player.Tap("Stock"));
        int frames = 0;
        while (!hinted() && frames < 60 * 10) {
            player.Step(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0, expected, 0.1) << "hint after " << expected << " s";
    }
    ASSERT_TRUE(player.Tap("Stock"));
    int frames = 0;
    while (!screens->TipOpen(Tip::HoldCell) && frames < 60 * 10) {
        player.Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 6, 0.1);
    EXPECT_FALSE(hinted());
    // The settings hold the countdown while they are open: the next hint (6 s) comes 6 s of play after the tap.
    ASSERT_TRUE(player.Tap("Stock"));
    player.Step(60);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(60 * 8);
    EXPECT_FALSE(hinted());
    ASSERT_TRUE(player.Tap("Close"));
    frames = 0;
    while (!hinted() && frames < 60 * 10) {
        player.Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 5, 0.2);
}

// The HUD's score counts up to points won over half a second, shows a loss at once, and reads in plain digits,
// never below 0.
TEST_F(PyramidLaunch, TheScoreCountsUpInHalfASecondAndShowsALossAtOnce) {
    Player player;
    ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
    ASSERT_TRUE(screens && screens->score && screens->score->label);
    Tivra3PrimeCommon::ScoreDisplay& score = *screens->score.TryGet();
    const tivra::Label& label = *score.label.TryGet();
    score.UpdateScoreNow(1200);
    score.Add(300);
    player.Step(15);
    EXPECT_GT(score.Shown(), 1200);
    EXPECT_LT(score.Shown(), 1500);
    player.Step(16);
    EXPECT_EQ(label.Text(), "1500");
    score.Add(-200);
    EXPECT_EQ(label.Text(), "1300");
    score.Add(-1350);
    EXPECT_EQ(label.Text(), "0");
}

// A pass through the stock with no move left (the hold cell full, no pair, no king) makes the next action start the
// countdown to the hint that suggests ending the game; it stands its time and closes. A pass that began with moves
// left does not count.
TEST_F(PyramidLaunch, APassThroughTheStockWithoutAMoveLeadsToTheHintToEndTheGame) {
    Player player;
    player.Boot();
    // Two rows of one suit: two free stones over the capstone and nine in the stock, none of whose three newest
    // stones in a pass pairs with either free stone (seed 1 found by trying seeds in order).
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", 1}, {"PR", 2}, {"SC", 1}, {"PPS", 6}, {"KC", 0}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(300);
    GameProtoWorld* world = Find<GameProtoWorld>();
    PyramidScreens* screens = Find<PyramidScreens>();
    ASSERT_TRUE(world && screens && world->currentGame);
    GameLogic& game = *world->currentGame;
    std::vector<int> free;
    for (int s : game.LogicallyPlayable()) {
        if (game.StoneAt(s).isPyramid) {
            free.push_back(s);
        }
    }
    ASSERT_EQ(free.size(), 2u);
    ASSERT_EQ(game.cards.size(), 9u);
    player.Drag(ScreenPoint(*screens, game.StoneAt(free[0]).target),
                ScreenPoint(*screens, world->globalConfig.cellLocation), 10);
    player.Step(40);
    ASSERT_EQ(game.CellStone(), free[0]);
    ASSERT_FALSE(game.AreTherePlayableCards());
    // Seconds until the hint to end the game stands open after a tap on the stock; -1: not within the time.
    auto tapAndWatch = [&](double seconds) {
        // Once all is drawn the pile reads as the redraw it offers.
        EXPECT_TRUE(player.Tap(game.currentTopOfDeck == 0 ? "Redraw stock" : "Stock"));
        for (int frame = 1; frame <= int(seconds * 60); ++frame) {
            player.Step(1);
            if (screens->TipOpen(Tip::Quit)) {
                return frame / 60.0;
            }
        }
        return -1.0;
    };
    // Three draws and a redraw end the pass that began with a move left; three draws and a redraw more, each with
    // a wait long enough for the hint, end one without any.
    for (int tap = 0; tap < 8; ++tap) {
        EXPECT_LT(tapAndWatch(7), 0) << "tap " << tap;
    }
    EXPECT_EQ(game.NumberOfRedraws, 2);
    // The next action starts the countdown of 6 s; the hint then stands its 5 s and closes by itself.
    EXPECT_NEAR(tapAndWatch(8), 6, 0.1);
    int open = 0;
    while (screens->TipOpen(Tip::Quit) && open < 60 * 8) {
        player.Step(1);
        ++open;
    }
    EXPECT_NEAR(open / 60.0, 5, 0.2);
}

// Picking a stone outside a shown hint narrows the hint to the hinted stones that pair with it. Every free pair is
// hinted, so a free stone outside the hint pairs with none of them, and the marks all go.
TEST_F(PyramidLaunch, PickingAStoneOutsideTheHintTakesOffTheMarksOfStonesThatDoNotPairWithIt) {
    Player player;
    ASSERT_TRUE(Started(player, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", kWonSeed}})));
    ASSERT_TRUE(world && screens && world->currentGame);
    GameLogic& game = *world->currentGame;
    auto marked = [&game] {
        std::vector<int> m;
        for (int s = 0; s < game.StoneCount(); ++s) {
            if (game.StoneAt(s).hint) {
                m.push_back(s);
            }
        }
        return m;
    };
    ASSERT_TRUE(player.Tap("Stock"));
    player.Step(90);
    const std::vector<int> before = marked();
    ASSERT_FALSE(before.empty());
    int picked = -1;
    for (int s : game.CurrentlyPlayable()) {
        if (!game.IsKing(s) && game.StoneAt(s).isPyramid &&
            std::find(before.begin(), before.end(), s) == before.end()) {
            picked = s;
        }
    }
    ASSERT_GE(picked, 0);
    player.Tap(ScreenPoint(*screens, game.StoneAt(picked).target));
    player.Step(2);
    ASSERT_EQ(game.SelectedStone(), picked);
    EXPECT_TRUE(marked().empty());
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
