// Whole entries through the host's side of the protocol, played by touches alone as a player would: the greedy
// player picks each move from the board, and the move is made by dragging and tapping what the screen shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/android_link.h"
#include "games/common/cards/card_face.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/testing/host_fixture.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/hud/hero_spider.h"
#include "games/spider/tests/greedy_player.h"
#include "games/spider/tests/skilled_player.h"
#include "games/spider/ui/backdrop_shade.h"
#include "games/spider/ui/bg_pattern.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/ui/spider_screens.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(spider);

namespace Tivra3PrimeSpider {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "spidertivra3prime";

struct SpiderTouches : ::testing::Test {
    Player player;
    GameProtoWorld* world = nullptr;
    SpiderScreens* screens = nullptr;

    void SetUp() override {
        Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_spider);
        player.Boot();
    }
    // Launches straight into a game, past the start screen and the rules.
    void Launch(Value join, const Value& start) {
        join["SKIPSTART"] = 1;
        player.Launch(kGame, join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        // A first launch shows the rules before the game; their corner button closes them.
        if (!player.Find("Next").IsNull()) {
            ASSERT_TRUE(player.Tap("Close"));
        }
        player.Step(360);
        world = Find<GameProtoWorld>();
        screens = Find<SpiderScreens>();
        ASSERT_TRUE(world && screens && world->currentGame && screens->board);
        ASSERT_TRUE(world->currentGame->startSequenceComplete);
    }
    // Taps the frontmost control with that label.
    bool TapFront(const std::string& label) {
        Value front;
        const Value nodes = player.Nodes();
        for (const Value& node : nodes.AsArray()) {
            if (node["label"].StringOr("") == label && !node["control"].IsNull()) {
                front = node;
            }
        }
        if (front.IsNull()) {
            return false;
        }
        player.Tap(Player::Centre(front));
        return true;
    }
    // Makes one move of the careful player by touch; false when it is stuck.
    bool PlaySkilledMove(SkilledPlayer& skilled) {
        GameLogic& game = *world->currentGame;
        const BoardView& board = *screens->board.TryGet();
        const SkilledMove m = skilled.Next(game);
        if (m.kind == SkilledMove::Kind::None) {
            return false;
        }
        if (m.kind == SkilledMove::Kind::Deal) {
            player.Tap(Screen(board.PilePosition(m.pile)));
        } else {
            const int card = SkilledPlayer::CardOf(game, m);
            const Place target = SkilledPlayer::TargetOf(game, m);
            const tivra::Vec3 home = board.CardPosition(card);
            // Press the strip of the card that shows above the next card, however squeezed the column is.
            const float top = home.y + board.CardSize().y / 2;
            const int child = game.Card(card).child;
            const float below = child >= 0 ? board.CardPosition(child).y + board.CardSize().y / 2 : top - 0.06f;
            const tivra::Vec3 grip(home.x, (top + below) / 2, home.z);
            const tivra::Vec3 goal = target.IsCard() ? board.CardPosition(target.index) - tivra::Vec3(0, 0.2f, 0)
                                                     : board.ColumnPosition(target.index);
            player.Drag(Screen(grip), Screen(grip + goal - home), 10);
        }
        player.Step(50);
        return true;
    }
    std::pair<float, float> Screen(tivra::Vec3 at) const {
        const tivra::Camera& camera = *screens->camera.TryGet();
        const tivra::Vec2 p = camera.WorldToScreen(at);
        return {p.x, camera.TargetSize().y - p.y};
    }
    // Makes one move of the greedy player by touch; false when it has none.
    bool PlayOneMove() {
        GameLogic& game = *world->currentGame;
        const BoardView& board = *screens->board.TryGet();
        const GreedyMove m = NextGreedyMove(game);
        if (m.kind == GreedyMove::Kind::None) {
            return false;
        }
        if (m.kind == GreedyMove::Kind::Deal) {
            player.Tap(Screen(board.PilePosition(m.target.index)));
        } else {
            // Press the card's top strip, which shows above the card that lies on it.
            const tivra::Vec3 home = board.CardPosition(m.card);
            const tivra::Vec3 grip = home + tivra::Vec3(0, board.CardSize().y / 2 - 0.03f, 0);
            const tivra::Vec3 goal = m.target.IsCard() ? board.CardPosition(m.target.index) - tivra::Vec3(0, 0.2f, 0)
                                                       : board.ColumnPosition(m.target.index);
            player.Drag(Screen(grip), Screen(grip + goal - home), 10);
        }
        player.Step(50);
        return true;
    }
};

TEST_F(SpiderTouches, AWholeGameWonByTouchesAlone) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}, {"T", "600"}}));
    GameLogic& game = *world->currentGame;
    for (int i = 0; i < 400 && !game.gameEnded; ++i) {
        ASSERT_TRUE(PlayOneMove()) << "the player got stuck";
    }
    ASSERT_TRUE(game.gameEnded);
    ASSERT_TRUE(game.GameWon);
    const GameScore final = game.finalScore;
    // 30 face-down cards turned up at 25 and six sequences at 100: 750 + 600. The bonus column was used, and
    // every second left counts once with all six sequences done.
    EXPECT_EQ(final.RevealScore, 750);
    EXPECT_EQ(final.SequenceScore, 600);
    EXPECT_EQ(final.BonusColumnScore, 0);
    EXPECT_GT(final.TimeRemainingSeconds, 0);
    EXPECT_EQ(final.TimeBonus, int(final.TimeRemainingSeconds));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), 1350 + int(final.TimeRemainingSeconds));
    // The time bonus shows on the clock's line for 0.9 s, then the end screen comes on the bare table, and its
    // button returns to the host.
    const tivra::Label& message = *screens->message.TryGet();
    int bonusFrames = 0;
    for (int i = 0; i < 900; ++i) {
        player.Step();
        bonusFrames += message.Owner().ActiveInHierarchy() && message.PlainText().rfind("Time Bonus!", 0) == 0;
    }
    EXPECT_NEAR(bonusFrames, 0.9 * 60, 3);
    const Value nodes = player.Nodes();
    for (const Value& node : nodes.AsArray()) {
        EXPECT_EQ(node["label"].StringOr("").find("Column"), std::string::npos) << node["label"].StringOr("");
    }
    // Both best scores were 0: each row the game beats shows the new best, beside its star.
    player.Step(300);
    const Tivra3PrimeCommon::EndScreen& end = *screens->endScreen.TryGet();
    const std::string total = tivra::Format("{0:N0}", final.TotalScore);
    EXPECT_EQ(end.dailyBest->Text(), total);
    EXPECT_EQ(end.lifetimeBest->Text(), total);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

// With no time bonus and the bonus column used there is nothing to count up at the end: the last run, gathered
// and cleared by the automatic finish, still flies its points to the score, which ends on the submitted total.
TEST_F(SpiderTouches, TheLastRunsPointsReachTheScoreWithNothingToCountUp) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}, {"T", "600"}, {"TS", 0}}));
    GameLogic& game = *world->currentGame;
    for (int i = 0; i < 400 && !game.gameEnded; ++i) {
        ASSERT_TRUE(PlayOneMove()) << "the player got stuck";
    }
    ASSERT_TRUE(game.GameWon);
    ASSERT_TRUE(game.BonusColumnUsed());
    EXPECT_EQ(game.finalScore.TotalScore, 750 + 600);
    const Tivra3PrimeCommon::EndScreen& end = *screens->endScreen.TryGet();
    for (int i = 0; i < 900 && !end.Shown(); ++i) {
        player.Step();
    }
    ASSERT_TRUE(end.Shown());
    EXPECT_EQ(screens->score->Shown(), 1350);
}

// A run dragged over a column that takes it and let go a little past it, where it touches no column, still lands
// there: every column it touched on its way counts, the nearest in line with it winning.
TEST_F(SpiderTouches, ARunLetGoJustPastAColumnItTouchedLandsThere) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}}));
    GameLogic& game = *world->currentGame;
    const BoardView& board = *screens->board.TryGet();
    GreedyMove m = NextGreedyMove(game);
    for (int i = 0; i < 20 && !(m.kind != GreedyMove::Kind::Deal && m.target.IsCard()); ++i) {
        ASSERT_TRUE(PlayOneMove());
        m = NextGreedyMove(game);
    }
    ASSERT_TRUE(m.kind != GreedyMove::Kind::Deal && m.target.IsCard());
    const tivra::Vec3 home = board.CardPosition(m.card);
    const tivra::Vec3 grip = home + tivra::Vec3(0, board.CardSize().y / 2 - 0.03f, 0);
    const tivra::Vec3 over = grip + board.CardPosition(m.target.index) - tivra::Vec3(0, 0.2f, 0) - home;
    const tivra::Vec3 past = over - tivra::Vec3(0, board.CardSize().y * 2.5f, 0);
    auto& session = player.Session();
    auto touch = [&](const char* what, tivra::Vec3 at) {
        const auto p = Screen(at);
        session.Touch(what, p.first, p.second);
        player.Step();
    };
    touch("down", grip);
    player.Step();
    for (int i = 1; i <= 10; ++i) {
        touch("move", grip + (over - grip) * (float(i) / 10));
    }
    for (int i = 1; i <= 10; ++i) {
        touch("move", over + (past - over) * (float(i) / 10));
    }
    touch("up", past);
    player.Step(50);
    EXPECT_EQ(game.Card(m.card).parent.kind, Place::Kind::Card);
    EXPECT_EQ(game.Card(m.card).parent.index, m.target.index) << "the run went back to where it came from";
}

// A run let go flies as one: the cards on its first card ride on it to wherever it lands, where they once trailed
// behind at a rate of their own.
TEST_F(SpiderTouches, ARunLetGoFliesAsOne) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}}));
    GameLogic& game = *world->currentGame;
    const BoardView& board = *screens->board.TryGet();
    auto liftableRun = [&] {
        for (int i = 0; i < game.CardCount(); ++i) {
            const CardState& c = game.Card(i);
            if (!c.faceDown && c.inputAllowed && c.child >= 0 && !game.Card(c.child).faceDown &&
                c.root.kind == Place::Kind::Column) {
                return i;
            }
        }
        return -1;
    };
    int card = liftableRun();
    for (int i = 0; i < 40 && card < 0; ++i) {
        ASSERT_TRUE(PlayOneMove());
        card = liftableRun();
    }
    ASSERT_GE(card, 0) << "no run to lift";
    const int child = game.Card(card).child;
    const tivra::Vec3 home = board.CardPosition(card);
    const tivra::Vec3 grip = home + tivra::Vec3(0, board.CardSize().y / 2 - 0.03f, 0);
    const int far = game.Card(card).root.index < 4 ? 8 : 1;
    const tivra::Vec3 away = grip + tivra::Vec3(board.ColumnPosition(far).x - home.x, -0.6f, 0);
    player.Drag(Screen(grip), Screen(away), 10);
    int moving = 0;
    float travelled = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const tivra::Vec3 before = board.CardPosition(card);
        player.Step();
        if (game.Card(card).moveLeft < 0) {
            continue;
        }
        ++moving;
        travelled += std::abs(board.CardPosition(card).x - before.x);
        EXPECT_NEAR(board.CardPosition(child).x, board.CardPosition(card).x, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(moving, 3);
    EXPECT_GT(travelled, 0.3f) << "the run did not fly sideways";
    // The HUD writes its score as plain digits.
    screens->score->UpdateScoreNow(1234);
    EXPECT_EQ(screens->score->label->Text(), "1234");
}

// A tap on the table after PLAY, while the host is still to answer with the start record, skips the deal that
// follows: the board is dealt at once, where a dealt board takes some seconds.
TEST_F(SpiderTouches, ATapWhileTheGameIsOnItsWaySkipsItsDeal) {
    for (const bool tapped : {false, true}) {
        Player one;
        one.Boot();
        one.Launch(kGame, Value::MakeObject(), Value());
        ASSERT_NE(one.Until("gameReady", 20), nullptr);
        one.Step(30);
        ASSERT_TRUE(one.Tap("PLAY"));
        one.Step(10);
        if (!one.Find("Next").IsNull()) {
            ASSERT_TRUE(one.Tap("Close"));
        }
        ASSERT_NE(one.Until("startGame", 5, 1), nullptr);
        world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && !world->currentGame);
        if (tapped) {
            one.Tap(std::pair<float, float>{270, 600});
        }
        one.AnswerStartWith(Record({{"Seed", 3}}));
        for (int i = 0; i < 60 && !world->currentGame; ++i) {
            one.Step(1);
        }
        ASSERT_TRUE(world->currentGame);
        one.Step(60);
        EXPECT_EQ(world->currentGame->startSequenceComplete, tapped) << (tapped ? "tapped" : "not tapped");
    }
}

// A turn of the screen during the deal waits for the deal to end before the board takes the new layout: the cards
// on their way keep to the places they were dealt to.
TEST_F(SpiderTouches, ATurnOfTheScreenDuringTheDealWaitsForTheDeal) {
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    Value join = Value::MakeObject();
    join["SKIPSTART"] = 1;
    join["SKIPRULES"] = 1;
    player.Launch(kGame, join, Record({{"Seed", 4}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    world = Find<GameProtoWorld>();
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(world && screens);
    for (int i = 0; i < 120 && !(world->currentGame && screens->board); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame && screens->board);
    // Past the moment the game sets the screen's turn from the player's setting.
    player.Step(40);
    ASSERT_FALSE(world->currentGame->startSequenceComplete);
    const LayoutConfig* dealtIn = &world->CurrentLayout();
    tivra::Display::SetSize(1920, 1080);
    player.Step(5);
    ASSERT_FALSE(world->currentGame->startSequenceComplete) << "the deal should still be running";
    EXPECT_EQ(&world->CurrentLayout(), dealtIn) << "the board took the new layout during the deal";
    for (int i = 0; i < 600 && !world->currentGame->startSequenceComplete; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame->startSequenceComplete);
    player.Step(2);
    EXPECT_NE(&world->CurrentLayout(), dealtIn) << "the new layout never came";
}

// The board's spiders spread along the row of the layout in use, and take their turns to drop in their order of
// display; a turn of the screen spreads them again by the new layout's bounds.
TEST_F(SpiderTouches, TheBoardsSpidersSpreadByTheLayoutAndDropInTheirOrder) {
    Launch(Value::MakeObject(), Record({{"Seed", 3}}));
    auto spread = [&](const LayoutConfig& layout) {
        ASSERT_EQ(int(screens->boardSpiders.size()), 5);
        float lowest = 1e9f, highest = -1e9f;
        int order = -1;
        for (const auto& ref : screens->boardSpiders) {
            const HeroSpider& s = *ref.TryGet();
            EXPECT_GE(s.Order, order) << "the spiders take their turns in their order of display";
            order = s.Order;
            lowest = std::min(lowest, s.Owner().LocalPosition().x);
            highest = std::max(highest, s.Owner().LocalPosition().x);
            const float y = -s.Owner().LocalPosition().y;
            EXPECT_TRUE(y >= layout.heroSpiderTopBound && y <= layout.heroSpiderBottomBound) << y;
        }
        const float off = layout.heroSpiderXRandomOffset + 1e-4f;
        EXPECT_NEAR(lowest, layout.heroSpiderLeftBound, off);
        EXPECT_NEAR(highest, layout.heroSpiderRightBound, off);
    };
    const GlobalConfig& g = world->globalConfig;
    spread(g.PortraitLayoutConfig);
    ASSERT_NE(g.LandscapeLayoutConfig.heroSpiderRightBound, g.PortraitLayoutConfig.heroSpiderRightBound);
    screens->ChooseLayout(true);
    player.Step(60);
    ASSERT_GT(tivra::Display::Width(), tivra::Display::Height());
    spread(g.LandscapeLayoutConfig);
}

// Two suits take a careful player: runs of one suit only move together, so the hearts and spades must be sorted.
TEST_F(SpiderTouches, ATwoSuitGameWonByTouchesAlone) {
    Launch(Record({{"DS", 2}}), Record({{"Seed", 2}, {"T", "720"}}));
    GameLogic& game = *world->currentGame;
    SkilledPlayer skilled;
    skilled.depth = 10;
    skilled.budget = 30000;
    for (int i = 0; i < 400 && !game.gameEnded; ++i) {
        ASSERT_TRUE(PlaySkilledMove(skilled)) << "the player got stuck";
    }
    ASSERT_TRUE(game.gameEnded);
    ASSERT_TRUE(game.GameWon);
    const GameScore final = game.finalScore;
    // 30 cards turned up at 25, six sequences at 100, the bonus column's 100 only if it was never used, and a
    // point for every second left with all six sequences done.
    EXPECT_EQ(final.RevealScore, 750);
    EXPECT_EQ(final.SequenceScore, 600);
    EXPECT_EQ(final.BonusColumnScore, game.BonusColumnUsed() ? 0 : 100);
    EXPECT_EQ(final.TimeBonus, int(final.TimeRemainingSeconds));
    EXPECT_EQ(player.Score()["score"].AsInt(), 1350 + final.BonusColumnScore + int(final.TimeRemainingSeconds));
}

TEST_F(SpiderTouches, TheClockRunningOutEndsTheGame) {
    Launch(Value::MakeObject(), Record({{"Seed", 5}, {"T", "20"}}));
    for (int i = 0; i < 3; ++i) {
        PlayOneMove();
    }
    // The clock beats once a second, gently with time in hand and hard in the last seconds.
    const tivra::SceneObject& clock = screens->timer.TryGet()->label->Owner();
    auto strongestBeat = [&](int frames) {
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            player.Step(1);
            most = std::max(most, clock.LocalScale().x);
        }
        return most;
    };
    const float calm = strongestBeat(60);
    EXPECT_GT(calm, 1.01f);
    EXPECT_LT(calm, 1.05f);
    const float remaining = world->currentGame ? world->TimeRemaining() : 0;
    player.Step(int((remaining - 4) * 60));
    EXPECT_GT(strongestBeat(60), 1.1f);
    bool timesUp = false;
    for (int i = 0; i < 60 * 6; ++i) {
        player.Step(1);
        const tivra::Label& message = *screens->message.TryGet();
        timesUp = timesUp || (message.Owner().ActiveInHierarchy() && message.PlainText() == "Time's Up");
    }
    EXPECT_TRUE(timesUp) << "the run-out clock says so";
    EXPECT_EQ(screens->timer->label->PlainText(), "0:00");
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.gameEnded);
    EXPECT_FALSE(game.GameWon);
    EXPECT_EQ(game.finalScore.TimeBonus, 0);
    EXPECT_EQ(player.Score()["score"].AsInt(), game.finalScore.RevealScore + game.finalScore.SequenceScore);
    // The columns' empty slots have faded with the end.
    int slots = 0;
    for (tivra::SpriteRenderer* r :
         screens->board.TryGet()->Owner().GetComponentsInChildren<tivra::SpriteRenderer>(true)) {
        if (r->Owner().Name() == "Outline") {
            ++slots;
            EXPECT_EQ(r->color.a, 0) << r->Owner().Parent()->Name();
        }
    }
    EXPECT_EQ(slots, game.GetTableauCount());
    player.Step(600);
    EXPECT_LT(Find<BackdropShade>()->Brightness(), 0.8f) << "the table dims behind the end screen";
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST(SpiderLayout, AspectScaleFollowsItsPoints) {
    const std::vector<tivra::Vec2> points{{1.0f, 1.0f}, {1.5f, 1.2f}, {2.0f, 1.4f}};
    const std::pair<float, float> cases[] = {{0.9f, 1.0f},  {1.0f, 1.0f}, {1.25f, 1.1f}, {1.5f, 1.2f},
                                             {1.75f, 1.3f}, {2.0f, 1.4f}, {2.5f, 1.4f}};
    for (const auto& [aspect, scale] : cases) {
        EXPECT_NEAR(AspectScale(points, aspect), scale, 1e-5f) << aspect;
    }
    // At or below the first point the scale stays 1, even when that point's own scale is another.
    EXPECT_FLOAT_EQ(AspectScale({{1.0f, 0.8f}, {2.0f, 1.0f}}, 1.0f), 1.0f);
    EXPECT_NEAR(AspectScale({{1.0f, 0.8f}, {2.0f, 1.0f}}, 1.0f + 1e-4f), 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(AspectScale({}, 3), 1.0f);
}

// Turned to a wide landscape screen, the HUD's panel and buttons shrink by its table, and the panel at the top
// left keeps clear of the columns beside it; turned back, they are as they were.
TEST_F(SpiderTouches, AWideScreenShrinksTheHudClearOfTheBoard) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    tivra::SceneObject& top = *screens->hudTop.TryGet();
    EXPECT_FLOAT_EQ(top.LocalScale().x, 1);
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{2520, 1080}, std::pair{1620, 1080}}) {
        tivra::Display::SetSize(width, height);
        player.Step(10);
        const float aspect = float(width) / float(height);
        EXPECT_NEAR(top.LocalScale().x, AspectScale(screens->hudAspectScaleRanges, aspect), 1e-4f) << width;
        EXPECT_LT(top.LocalScale().x, 0.95f) << width;
        EXPECT_NEAR(screens->undoButton.TryGet()->Owner().LocalScale().x, top.LocalScale().x, 1e-4f) << width;
        // The panel's right edge and the first column's left edge, in screen pixels.
        const tivra::RectF panel = top.GetComponent<tivra::RectTransform>()->ScreenRect();
        const BoardView& board = *screens->board.TryGet();
        const tivra::Vec3 column = board.ColumnPosition(0) - tivra::Vec3(board.CardSize().x / 2, 0, 0);
        const tivra::Vec2 left = screens->camera.TryGet()->WorldToScreen(column);
        EXPECT_LT(panel.x + panel.width, left.x) << width;
        // The end screen's card, at the left, stands within the low screen's height: shrunk in its one column, or
        // in its two columns on the longest screen.
        const tivra::SceneObject& card = *screens->endScreen.TryGet()->Owner().Find("Card");
        const auto* cardRect = card.GetComponent<tivra::RectTransform>();
        const float room = float(height) / screens->canvas.TryGet()->ScaleFactor() - 24;
        EXPECT_LE(cardRect->sizeDelta.y * card.LocalScale().y, room + 0.5f) << width;
        EXPECT_LT(cardRect->anchoredPosition.x, 0) << width;
    }
    tivra::Display::SetSize(540, 1170);
    player.Step(10);
    EXPECT_FLOAT_EQ(top.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(screens->endScreen.TryGet()->Owner().Find("Card")->LocalScale().x, 1);
}

// A window narrower than a phone fits the interface to its width: the HUD's panel and the bottom buttons stay on it.
TEST_F(SpiderTouches, ANarrowWindowKeepsTheHudOnScreen) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    tivra::Display::SetSize(330, 1290);
    player.Step(10);
    for (tivra::SceneObject* o :
         {screens->hudTop.TryGet(), &screens->undoButton.TryGet()->Owner(), &screens->pauseButton.TryGet()->Owner()}) {
        const tivra::RectF r = o->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0) << o->Name();
        EXPECT_LE(r.x + r.width, 330) << o->Name();
    }
    // The bonus column's title keeps within its column, clear of the screen's edge.
    const BoardView& board = *screens->board.TryGet();
    tivra::SceneObject* title = board.Owner().Find("BonusColumn/Sign/Title");
    ASSERT_NE(title, nullptr);
    tivra::Label* label = title->GetComponent<tivra::Label>();
    const float width = label->Layout().bounds.width * title->LossyScale().x;
    const tivra::Vec3 at = title->Position();
    const float column = board.CardSize().x;
    EXPECT_LE(width, column) << "the title is wider than its column";
    const float right = Screen(at + tivra::Vec3(width / 2, 0, 0)).first;
    const float columnRight = Screen(at + tivra::Vec3(column / 2, 0, 0)).first;
    EXPECT_LT(right, columnRight);
    EXPECT_LE(right, 330 - 4) << "the title runs against the screen's edge";
}

// In landscape the end screen's card, its title and SUBMIT stand whole and apart: the card in two columns beside
// them on a phone on its side, where its one column shrank to the low screen (its small lines about 11 pixels
// high), and in one column on a squarer 4:3 screen, where the title and SUBMIT come closer to it.
TEST(SpiderLandscape, TheEndScreenStandsWholeBesideItsCard) {
    Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_spider);
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height, .holdsShape = true});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 4}, {"T", "3"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        if (!player.Find("Next").IsNull()) {
            ASSERT_TRUE(player.Tap("Close"));
        }
        player.Step(900);
        SpiderScreens* screens = Find<SpiderScreens>();
        ASSERT_TRUE(screens && screens->endScreen && screens->endScreen->Shown()) << width;
        std::vector<Tivra3PrimeCommon::Testing::ShownRect> shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, {"SUBMIT"});
        for (const char* part : {"Card", "TitleSpot"}) {
            const tivra::RectF r =
                screens->endScreen->Owner().Find(part)->GetComponent<tivra::RectTransform>()->ScreenRect();
            shown.push_back({part, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        EXPECT_EQ(screens->endScreen->Owner().Find("Card/Sides") != nullptr, width == 1170) << width;
    }
}

// Upright, on a phone, a taller one, a 9:16 and a 3:4 screen, the row of columns with the bonus column at its end
// keeps clear of both sides of the screen (it came within 5 pixels of them).
TEST_F(SpiderTouches, TheColumnsKeepClearOfTheScreensSides) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{540, 960}, std::pair{720, 960}}) {
        tivra::Display::SetSize(width, height);
        player.Step(10);
        double left = width, right = 0;
        int columns = 0;
        for (const Value& node : player.Nodes()) {
            const std::string label = node["label"].StringOr("");
            if (label == "Column" || label == "Bonus Column") {
                ++columns;
                left = std::min(left, node["rect"][0].AsDouble());
                right = std::max(right, node["rect"][0].AsDouble() + node["rect"][2].AsDouble());
            }
        }
        ASSERT_EQ(columns, 9) << width << "x" << height;
        EXPECT_GE(left, 10) << width << "x" << height;
        EXPECT_LE(right, width - 10) << width << "x" << height;
    }
}

// The pause panel leaves the HUD's clock in sight above it on every portrait screen, the squarer 3:4 one too
// where the centred panel reached over it, and in the landscape layout, and stays whole on the screen.
TEST_F(SpiderTouches, ThePauseLeavesTheClockInSight) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(40);
    ASSERT_TRUE(screens->settings->IsOpen());
    for (const auto& [width, height] : {std::pair{720, 960}, std::pair{540, 960}, std::pair{540, 1260}}) {
        tivra::Display::SetSize(width, height);
        player.Step(4);
        const tivra::RectF clock = screens->timer->label->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::SceneObject& panel = *screens->settings->panel.TryGet();
        const tivra::RectF r = panel.GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_LE(r.y + r.height, clock.y) << width << " x " << height << ": the panel covers the clock";
        EXPECT_GE(r.y, 0) << width << " x " << height;
        EXPECT_GE(r.x, 0) << width << " x " << height;
        EXPECT_LE(r.x + r.width, float(width)) << width << " x " << height;
        EXPECT_GT(panel.LocalScale().x, 0.8f) << width << " x " << height << ": shrunk past reading";
    }
    // The landscape layout, chosen in the open pause, turns the screen; the panel keeps below the clock in the top
    // corner there too, where it stood in the middle over the clock's lower half.
    tivra::Display::SetSize(540, 1170);
    player.Step(4);
    ASSERT_TRUE(player.Tap("Layout: Portrait"));
    player.Step(40);
    ASSERT_GT(tivra::Display::Width(), tivra::Display::Height());
    ASSERT_TRUE(screens->settings->IsOpen());
    const tivra::RectF clock = screens->timer->label->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::SceneObject& panel = *screens->settings->panel.TryGet();
    const tivra::RectF r = panel.GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LE(r.y + r.height, clock.y) << "the panel covers the clock";
    EXPECT_GE(r.y, 0);
    EXPECT_GT(panel.LocalScale().x, 0.8f) << "shrunk past reading";
    ASSERT_TRUE(player.Tap("Layout: Landscape"));
    player.Step(40);
}

// A choice stepped in the pause sounds once: the layout's own sound, not the panel's as well.
TEST_F(SpiderTouches, AChoiceInThePauseSoundsOnce) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    struct Restore {
        ~Restore() { tivra::Display::SetSize(540, 1170); }
    } restore;
    auto choiceSounds = [] {
        int count = 0;
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (tivra::AudioSource* source : scene->FindComponents<tivra::AudioSource>(true)) {
                if (source->IsPlaying() && source->Clip() &&
                    source->Clip()->Name().find("theme_select") != std::string::npos) {
                    ++count;
                }
            }
        }
        return count;
    };
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(40);
    ASSERT_EQ(choiceSounds(), 0);
    ASSERT_TRUE(player.Tap("Layout: Portrait"));
    player.Step(1);
    EXPECT_EQ(choiceSounds(), 1);
    player.Step(40);
    ASSERT_TRUE(player.Tap("Layout: Landscape"));
    player.Step(40);
}

// The minute reminders keep to a list of their own, so the warnings after them still sound by their place: the
// first (30 s) plain, the second (10 s) urgent; only the last minute has its chime.
TEST_F(SpiderTouches, TheClockRemindsOfTheMinutesAndWarnsWithItsOwnSounds) {
    Launch(Value::MakeObject(), Record({{"Seed", 5}, {"T", "125"}}));
    const tivra::Label& message = *screens->message.TryGet();
    auto reach = [&](float seconds) {
        for (int i = 0; i < 60 * 200 && world->TimeRemaining() > seconds; ++i) {
            player.Step(1);
        }
        player.Step(2);
    };
    auto playing = [] {
        std::string names;
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (tivra::AudioSource* source : scene->FindComponents<tivra::AudioSource>(true)) {
                if (source->IsPlaying() && source->Clip()) {
                    names += source->Clip()->Name() + ";";
                }
            }
        }
        return names;
    };
    reach(120);
    EXPECT_EQ(message.Text(), "2 Minutes Left!");
    EXPECT_EQ(playing().find("clock_"), std::string::npos) << playing();
    reach(60);
    EXPECT_EQ(message.Text(), "1 Minute Left!");
    EXPECT_NE(playing().find("clock_minute"), std::string::npos) << playing();
    reach(30);
    EXPECT_EQ(message.Text(), "30 Seconds Left!");
    EXPECT_NE(playing().find("clock_warning;"), std::string::npos) << playing();
    reach(10);
    EXPECT_EQ(message.Text(), "10 Seconds Left!");
    EXPECT_NE(playing().find("clock_warning_urgent"), std::string::npos) << playing();
    // The reminders grow to the message's size; the last seconds' numbers half as large again, and the end of the
    // clock a fifth larger.
    player.Step(30);
    const float reminder = message.Owner().LocalScale().x;
    reach(5);
    player.Step(20);
    EXPECT_EQ(message.Text(), "5");
    EXPECT_NEAR(message.Owner().LocalScale().x, reminder * 1.5f, 1e-3f);
    reach(0);
    player.Step(20);
    EXPECT_EQ(message.Text(), "Time's Up");
    EXPECT_NEAR(message.Owner().LocalScale().x, reminder * 1.2f, 1e-3f);
}

TEST_F(SpiderTouches, QuittingFromThePauseScreenScoresWhatStands) {
    Launch(Value::MakeObject(), Record({{"Seed", 5}}));
    ASSERT_TRUE(PlayOneMove());
    const int reveals = world->currentGame->RevealCount();
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    EXPECT_FALSE(player.Find("GAME PAUSED").IsNull());
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(10);
    // The question comes over the pause screen, which has a button of the same name behind it.
    ASSERT_TRUE(TapFront("End Game"));
    player.Step(60);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.gameEnded);
    // No sequence done: no share of the time bonus.
    EXPECT_EQ(game.finalScore.TimeBonus, 0);
    const Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), reveals * 25);
    EXPECT_EQ(score["aborted"].AsString(), "True");
    // The lost game's cards are thrown off the table one by one: each stays within the sides of the screen, bounced
    // back at them, and none is left once the end screen is up.
    const tivra::Camera& camera = *screens->camera;
    const BoardView& board = *screens->board;
    const tivra::Label& message = *screens->message.TryGet();
    float widest = 0, gameOverSize = 0;
    for (int frame = 0; frame < 600; ++frame) {
        player.Step(1);
        if (message.Owner().ActiveInHierarchy() && message.PlainText() == "Game Over!") {
            gameOverSize = std::max(gameOverSize, message.Owner().LocalScale().x);
        }
        for (int card = 0; card < game.CardCount(); ++card) {
            const tivra::SceneObject& view = board.FaceOf(card)->Owner();
            if (view.ActiveInHierarchy() && game.Card(card).killed) {
                const float x = camera.WorldToScreen(view.Position()).x / camera.TargetSize().x;
                widest = std::max(widest, std::abs(x - 0.5f));
            }
        }
    }
    EXPECT_GT(widest, 0.3f) << "the cards fly out across the table";
    EXPECT_LE(widest, 0.5f + 1e-3f);
    int thrown = 0;
    for (int card = 0; card < game.CardCount(); ++card) {
        thrown += board.FaceOf(card)->Owner().ActiveInHierarchy() ? 0 : 1;
    }
    EXPECT_EQ(thrown, game.CardCount());
    // A game given up says so on the clock's line, larger than the line's reminders.
    EXPECT_NEAR(gameOverSize, 1.4f, 1e-3f);
    // The end rows' small lines: the count in bold, the rate after it at 80%.
    const auto& details = screens->endScreen->details;
    EXPECT_EQ(details[0]->Text(), tivra::Format("<b>{0}</b><size=80%> x 25 pts", reveals));
    EXPECT_EQ(details[1]->Text(), "<b>0</b><size=80%> x 100 pts");
    EXPECT_EQ(details[3]->Text(),
              "<b>" + tivra::FormatDuration(game.finalScore.TimeRemainingSeconds, "m\\:ss") + "</b><size=80%> x 0 pts");
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

// A payout table that the join record carries as text puts the prize meter on the HUD, and the meter follows the
// shown score.
TEST_F(SpiderTouches, APayoutTableInTheJoinRecordShowsThePrizeMeter) {
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 100000}, std::tuple{2, 1.5, 1}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Launch(Record({{"payoutTable", tivra::ToJson(Record({{"payouts", payouts}}))}}), Record({{"Seed", 2}}));
    const Tivra3PrimeCommon::PrizeMeter& meter = *screens->prizeMeter.TryGet();
    ASSERT_TRUE(meter.Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(meter.TargetAmount(), 0.0f);
    GameLogic& game = *world->currentGame;
    for (int i = 0; i < 40 && game.GetCurrentScore() == 0; ++i) {
        ASSERT_TRUE(PlayOneMove());
    }
    player.Step(180);  // the points land on the score
    EXPECT_FLOAT_EQ(meter.TargetAmount(), 1.5f);
}

// A tap that cut the ending short also finishes the end screen's count-ups as soon as it shows.
TEST_F(SpiderTouches, ATapThatSkipsTheEndingFinishesTheEndScreenAtOnce) {
    Launch(Value::MakeObject(), Record({{"Seed", 5}}));
    ASSERT_TRUE(PlayOneMove());
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(10);
    ASSERT_TRUE(TapFront("End Game"));
    player.Step(60);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.gameEnded);
    player.Tap(Screen(screens->board->ColumnPosition(4)));
    player.Step(1);
    ASSERT_TRUE(world->SkippedEndSequence);
    const Tivra3PrimeCommon::EndScreen& end = *screens->endScreen.TryGet();
    for (int i = 0; i < 900 && !end.Shown(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(end.Shown());
    player.Step(6);
    const std::string total = tivra::Format("{0:N0}", game.finalScore.TotalScore);
    ASSERT_GT(game.finalScore.TotalScore, 0);
    EXPECT_EQ(end.finalValue->Text(), total);
    EXPECT_EQ(end.dailyBest->Text(), total);
}

// The quick re-entry is offered only for the text "1"; when the host cannot make it, both buttons work again.
TEST_F(SpiderTouches, AFailedReentryLeavesTheEndScreenWorking) {
    player.AllowExceptions();
    Launch(Record({{"FRS", "1"}, {"flavor_fee", "2.50"}}), Record({{"Seed", 5}, {"T", "15"}}));
    player.Step(60 * 20);
    ASSERT_TRUE(world->currentGame->gameEnded);
    player.Step(900);
    ASSERT_FALSE(player.Find("$2.50").IsNull());
    ASSERT_TRUE(player.Tap("Play Again"));
    player.Step(10);
    EXPECT_TRUE(player.Called("returnToContainer").empty());
    ASSERT_TRUE(TapFront("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST_F(SpiderTouches, AReentryOfferNeedsTheTextOne) {
    Launch(Record({{"FRS", 1}}), Record({{"Seed", 5}, {"T", "15"}}));
    player.Step(60 * 20 + 900);
    EXPECT_TRUE(player.Find("Play Again").IsNull());
}

// A game mode with no pages of its own shows the first mode's pages before the first game.
TEST_F(SpiderTouches, AnUnknownModeStillShowsTheRules) {
    tivra::LogCapture log;
    Value join = Record({{"SKIPSTART", 1}, {"GM", 7}});
    player.Launch(kGame, join, Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    EXPECT_FALSE(player.Find("BUILD DOWN").IsNull());
    EXPECT_TRUE(log.Contains("Out of bounds!")) << "a mode without pages of its own is logged";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(300);
    world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    EXPECT_EQ(world->currentGame->Mode().cardRevealDelay, world->globalConfig.defaultGameMode.cardRevealDelay);
}

// The card styles belong to the host's own skin: there the start screen offers them between its two other
// buttons; under the partner skin the row closes up round those two, leaving no gap. The card screen opened from its
// button keeps its styles clear of its close button.
TEST_F(SpiderTouches, TheCardsButtonShowsWithTheHostsOwnSkin) {
    struct Case {
        const char* skin;
        bool cards;
    };
    for (const Case c : {Case{"", false}, Case{"skinPNDefault", true}}) {
        Player one;
        one.Boot();
        one.Launch(kGame, Record({{"SK", c.skin}}), Record({{"Seed", 3}}));
        ASSERT_NE(one.Until("gameReady", 20), nullptr);
        one.Step(200);
        const Value help = one.Find("How to play"), settings = one.Find("Settings"), cards = one.Find("Cards");
        ASSERT_FALSE(help.IsNull() || settings.IsNull()) << c.skin;
        EXPECT_EQ(cards.IsNull(), !c.cards) << c.skin;
        const float middle = (Player::Centre(help).first + Player::Centre(settings).first) / 2;
        EXPECT_NEAR(middle, 270, 2) << c.skin;
        const float gap =
            float(settings["rect"][0].AsDouble() - (help["rect"][0].AsDouble() + help["rect"][2].AsDouble()));
        EXPECT_GT(gap, 0) << c.skin;
        EXPECT_LT(gap, c.cards ? 170 : 40) << "no hole where the cards button was: " << c.skin;
        if (!c.cards) {
            continue;
        }
        ASSERT_TRUE(one.Tap("Cards"));
        one.Step(40);
        // The frontmost "Close": the scrim behind the panel bears the same name.
        Value close;
        const Value nodes = one.Nodes();
        for (const Value& node : nodes.AsArray()) {
            if (node["label"].StringOr("") == "Close") {
                close = node;
            }
        }
        const Value style = one.Find("Large");
        ASSERT_FALSE(style.IsNull() || close.IsNull());
        EXPECT_LT(style["rect"][1].AsDouble() + style["rect"][3].AsDouble(), close["rect"][1].AsDouble());
        EXPECT_TRUE(one.Find("Landscape").IsNull()) << "the layout is chosen only before a first game";
    }
}

// The start screen's spider drops on its thread into the web, and falls away when the player starts.
TEST_F(SpiderTouches, TheStartScreensSpiderDropsInAndFallsAwayOnPlay) {
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(screens && screens->logoAnim);
    const LogoAnimPlayer& logo = *screens->logoAnim.TryGet();
    const auto* spot = screens->startSpider.TryGet()->GetComponent<tivra::RectTransform>();
    player.Step(5);
    EXPECT_LT(logo.Progress(), 0.5f);
    const float high = spot->anchoredPosition.y;
    player.Step(90);
    EXPECT_EQ(logo.Progress(), 1);
    const float rest = spot->anchoredPosition.y;
    EXPECT_GT(high, rest + 200);
    // A first game shows the rules first; the spider falls as the game begins.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10);
    EXPECT_EQ(logo.Progress(), 1);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(6);
    EXPECT_GT(logo.Progress(), 1);
    EXPECT_LT(spot->anchoredPosition.y, rest);
}

// A first game under the host's own skin goes from the rules through the card style into play, and the start screen,
// given its focus back by the closing card screen in the same frame as it closes itself, still goes away.
TEST_F(SpiderTouches, AFirstGameGoesThroughTheRulesAndTheCardStyleIntoPlay) {
    player.Launch(kGame, Record({{"SK", "skinPNDefault"}}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(200);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    EXPECT_FALSE(player.Find("BUILD DOWN").IsNull());
    ASSERT_TRUE(TapFront("Close"));
    player.Step(30);
    EXPECT_FALSE(player.Find("Landscape").IsNull());
    ASSERT_TRUE(player.Tap("Continue"));
    player.Step(120);
    world = Find<GameProtoWorld>();
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(world && world->currentGame);
    EXPECT_FALSE(screens->startScreen.TryGet()->ActiveSelf());
    EXPECT_TRUE(player.Find("PLAY").IsNull());
}

// On the card screen before a first game, the layout choice turns the screen and is kept; the style already
// chosen takes no press, and a style past the last stores the last.
TEST_F(SpiderTouches, TheCardScreensLayoutTurnsTheScreenAndAChosenStyleTakesNoPress) {
    player.Launch(kGame, Record({{"SK", "skinPNDefault"}}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(200);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    ASSERT_TRUE(TapFront("Close"));
    player.Step(30);
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(screens);
    ASSERT_LT(tivra::Display::Width(), tivra::Display::Height());
    ASSERT_TRUE(player.Tap("Landscape"));
    player.Step(30);
    EXPECT_TRUE(PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0));
    EXPECT_GT(tivra::Display::Width(), tivra::Display::Height()) << "the screen turned to landscape";
    const int style = PlayerSettings::CardType(true);
    ASSERT_FALSE(screens->cardStyleChoices.empty());
    EXPECT_FALSE(screens->cardStyleChoices[size_t(style)]->interactable) << "the chosen style takes no press";
    screens->ChooseCardStyle(PlayerSettings::kCardStyles + 3);
    EXPECT_EQ(PlayerSettings::GetInt(PlayerSettings::kCardType, -1), PlayerSettings::kCardStyles - 1);
    ASSERT_TRUE(player.Tap("Portrait"));
    player.Step(30);
    EXPECT_FALSE(PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0));
    EXPECT_LT(tivra::Display::Width(), tivra::Display::Height());
}

// Nothing of the start plays behind the host's load screen: the start screen, or with the start screen skipped the
// rules a first game opens with, come only as the load screen goes (the frame before the host hears that the game
// is ready), not when the assets are ready a tenth of a second earlier.
TEST_F(SpiderTouches, TheStartWaitsForTheLoadScreenToGo) {
    for (const bool direct : {false, true}) {
        Player one;
        one.Boot();
        one.Launch(kGame, direct ? Record({{"SKIPSTART", 1}}) : Value::MakeObject(), Record({{"Seed", 3}}));
        int frame = 0, started = -1;
        while (one.Called("gameReady").empty() && frame < 1200) {
            one.Step(1);
            ++frame;
            SpiderScreens* shown = Find<SpiderScreens>();
            const bool begun = shown && (direct ? shown->howToPlay && shown->howToPlay->IsOpen()
                                                : shown->startScreen && shown->startScreen->ActiveInHierarchy());
            if (begun && started < 0) {
                started = frame;
            }
        }
        ASSERT_FALSE(one.Called("gameReady").empty()) << direct;
        ASSERT_GE(started, 0) << direct;
        EXPECT_GE(started, frame - 1) << (direct ? "the rules opened " : "the start screen showed ") << frame - started
                                      << " frames before the load screen went";
    }
}

// A first-time player's direct start opens the rules before the game, unless the host skips the rules too, as a
// tournament's round does: then the game starts at once, and the rules still open by themselves the next time.
TEST_F(SpiderTouches, ADirectStartShowsTheRulesUnlessTheHostSkipsThem) {
    for (const int skipRules : {0, 1}) {
        Player one;
        ASSERT_TRUE(Tivra3PrimeCommon::Testing::StartedDirectly(one, kGame, skipRules, 3)) << skipRules;
        SpiderScreens* shown = Find<SpiderScreens>();
        GameProtoWorld* played = Find<GameProtoWorld>();
        ASSERT_TRUE(shown && played) << skipRules;
        EXPECT_EQ(shown->howToPlay && shown->howToPlay->IsOpen(), skipRules == 0) << skipRules;
        EXPECT_EQ(played->currentGame != nullptr, skipRules == 1) << "the game waits only for rules on screen";
        EXPECT_EQ(UI::TutorialSeen(0), skipRules == 0) << "skipped rules are not marked as seen";
    }
}

// The start screen's intro can be skipped: the spider rests in its web at once and the button goes; left alone,
// the button goes when the intro ends. The table, dim behind the start screen, comes to full light as play starts.
TEST_F(SpiderTouches, TheStartScreensIntroCanBeSkipped) {
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(5);
    screens = Find<SpiderScreens>();
    const LogoAnimPlayer& logo = *screens->logoAnim.TryGet();
    const BackdropShade& backdrop = *Find<BackdropShade>();
    ASSERT_LT(logo.Progress(), 1);
    auto introPlaying = [] {
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (tivra::AudioSource* source : scene->FindComponents<tivra::AudioSource>(true)) {
                if (source->IsPlaying() && source->Clip() &&
                    source->Clip()->Name().find("intro") != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(introPlaying());
    ASSERT_TRUE(player.Tap("Skip"));
    player.Step(12);
    EXPECT_FALSE(introPlaying()) << "the intro's sound is cut short";
    EXPECT_EQ(logo.Progress(), 1);
    EXPECT_TRUE(player.Find("Skip").IsNull());
    EXPECT_FLOAT_EQ(screens->logoAnimator.TryGet()->Owner().LocalScale().x, 1);
    EXPECT_LT(backdrop.Brightness(), 0.95f);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10);
    ASSERT_TRUE(TapFront("Close"));
    player.Step(90);
    EXPECT_FLOAT_EQ(backdrop.Brightness(), 1);

    Player again;
    again.Boot();
    again.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(again.Until("gameReady", 20), nullptr);
    again.Step(5);
    EXPECT_FALSE(again.Find("Skip").IsNull());
    again.Step(120);
    EXPECT_TRUE(again.Find("Skip").IsNull()) << "the intro has ended";
}

// Until the host answers with the start record, the game is being got ready and says so.
TEST_F(SpiderTouches, TheLoadingWheelTurnsUntilTheStartRecordComes) {
    player.Launch(kGame, Value::MakeObject(), Value());
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(120);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10);
    ASSERT_TRUE(TapFront("Close"));
    player.Step(30);
    ASSERT_FALSE(player.Called("startGame").empty());
    EXPECT_FALSE(player.Find(Tivra3PrimeCommon::LoadingIcon::kStartingText).IsNull());
    player.AnswerStartWith(Record({{"Seed", 3}}));
    player.Step(1);  // answers
    player.Step(30);
    EXPECT_TRUE(player.Find(Tivra3PrimeCommon::LoadingIcon::kStartingText).IsNull());
    world = Find<GameProtoWorld>();
    EXPECT_TRUE(world && world->currentGame);
}

TEST_F(SpiderTouches, UndoTakesBackTheLastMove) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}}));
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(PlayOneMove());
    const int score = game.GetCurrentScore();
    ASSERT_TRUE(player.Tap("Undo"));
    player.Step(30);
    EXPECT_LT(game.GetCurrentScore(), score + 1);
    EXPECT_FALSE(game.IsAllowedToUndo());
}

// Every picture the table asks for is in the game's own art, and a court card's spider spans the game's share of
// the card, whatever size its picture was drawn at.
TEST_F(SpiderTouches, TheTableFindsAllItsPicturesAndSizesItsCourtCards) {
    tivra::LogCapture log;
    Launch(Value::MakeObject(), Record({{"Seed", 266}}));
    EXPECT_FALSE(log.Contains("no picture")) << "a card asked for a picture the game does not have";
    const std::vector<float> shares = Tivra3PrimeCommon::Testing::CourtWidthShares(screens->board.TryGet()->Owner());
    for (float share : shares) {
        EXPECT_NEAR(share, BoardView::kCourtWidth, 0.01f);
    }
    EXPECT_FALSE(shares.empty()) << "this deal shows two Kings";
}

// The deal turns its last cards over column by column, at the configured pace; a card that cannot be lifted is
// dimmed to three quarters.
TEST_F(SpiderTouches, TheDealTurnsItsColumnsInTurnAndDimsWhatCannotBeLifted) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 2}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    if (!player.Find("Next").IsNull()) {
        ASSERT_TRUE(player.Tap("Close"));
    }
    world = Find<GameProtoWorld>();
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(world && screens);
    // Until the rules turn the columns' last cards up.
    int first = -1, last = -1;
    for (int i = 0; i < 900 && first < 0; ++i) {
        player.Step(1);
        GameLogic* game = world->currentGame.get();
        if (game && game->LeafOfColumn(0) >= 0 && !game->Card(game->LeafOfColumn(0)).faceDown) {
            first = game->LeafOfColumn(0);
            last = game->LeafOfColumn(game->Config().StackCount - 1);
        }
    }
    ASSERT_GE(first, 0);
    const BoardView& board = *screens->board.TryGet();
    const GlobalConfig& g = world->globalConfig;
    ASSERT_GT(g.deckFlipsPerSecond, 0);
    ASSERT_GT(g.deckFlipRotationSpeed, 0);
    // Column k waits k / flips-per-second, then turns in 180 / speed seconds.
    const float flip = 180 / g.deckFlipRotationSpeed;
    const float lastWait = float(world->currentGame->Config().StackCount - 1) / g.deckFlipsPerSecond;
    ASSERT_GT(lastWait, flip + 0.2f);
    // The piles fill face down, and once the last is full their top cards turn up in the same way, pile by pile.
    const GameLogic& dealt = *world->currentGame;
    const int piles = dealt.PileCount(), perPile = dealt.Config().StackCount;
    ASSERT_GE(piles, 3);
    const int firstTop = dealt.CardCount() - (piles - 1) * perPile - 1, lastTop = dealt.CardCount() - 1;
    const float lastPileWait = float(piles - 1) / g.deckFlipsPerSecond;
    ASSERT_GT(lastPileWait, flip + 0.1f);
    // Seconds from the first column's turn until each card shows its face, and until the last pile is full.
    const int watched[] = {first, last, firstTop, lastTop};
    float shownAt[4] = {-1, -1, -1, -1}, pilesFullAt = -1;
    for (int frame = 1; frame <= 240; ++frame) {
        player.Step(1);
        const float t = float(frame) / 60;
        for (int k = 0; k < 4; ++k) {
            if (shownAt[k] < 0 && dealt.Card(watched[k]).inPlay && !board.FaceOf(watched[k])->ShowingBack()) {
                shownAt[k] = t;
            }
        }
        if (pilesFullAt < 0 && int(dealt.PileCards(piles - 1).size()) == perPile) {
            pilesFullAt = t;
        }
    }
    ASSERT_TRUE(shownAt[0] > 0 && shownAt[1] > 0 && shownAt[2] > 0 && shownAt[3] > 0 && pilesFullAt > 0);
    EXPECT_NEAR(shownAt[1] - shownAt[0], lastWait, 0.05f) << "the last column waits its turn";
    EXPECT_GT(shownAt[2], pilesFullAt) << "a pile's top turns only once every pile is full";
    EXPECT_NEAR(shownAt[3] - shownAt[2], lastPileWait, 0.05f) << "the last pile waits its turn";
    player.Step(300);
    // Play until some face-up card lies under a card it does not run with.
    GameLogic& game = *world->currentGame;
    auto dimmed = [&] {
        for (int c = 0; c < game.CardCount(); ++c) {
            const CardState& card = game.Card(c);
            if (card.inPlay && !card.faceDown && !card.inputAllowed && card.mode == CardInputMode::Tableau &&
                !card.killed) {
                return c;
            }
        }
        return -1;
    };
    for (int i = 0; i < 40 && dimmed() < 0 && PlayOneMove(); ++i) {
    }
    const int under = dimmed();
    ASSERT_GE(under, 0) << "no face-up card was ever covered";
    const tivra::Color tint = board.FaceOf(under)->Tint();
    EXPECT_FLOAT_EQ(tint.r, 0.75f);
    EXPECT_FLOAT_EQ(tint.g, 0.75f);
    EXPECT_FLOAT_EQ(tint.b, 0.75f);
    EXPECT_FLOAT_EQ(board.FaceOf(game.LeafOfColumn(0))->Tint().r, 1);
}

// The rules' pages buzz lightly as each comes into view and come in from the side they are turned from.
TEST_F(SpiderTouches, ThePagesOfTheRulesBuzzAndComeInFromTheirSide) {
    struct Buzzer : TivProto::AndroidLink {
        int buzzes = 0;
        std::string OperatingSystem() override { return "Android OS 13 / API-33 (T)"; }
        bool HasVibrator() override { return true; }
        void VibrateWaveform(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) override {
            buzzes += 1;
        }
        void VibratePattern(const std::vector<int64_t>&, int32_t) override { buzzes += 1; }
        void ShareFile(const std::string&) override {}
        void OpenURL(const std::string&) override {}
    };
    auto buzzer = std::make_shared<Buzzer>();
    TivProto::AndroidLink::Install(buzzer);
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(200);
    screens = Find<SpiderScreens>();
    ASSERT_TRUE(screens && screens->howToPlay);
    const Tivra3PrimeCommon::HowToPlayPager& pager = *screens->howToPlay.TryGet();
    ASSERT_GE(pager.PageCount(), 3);
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(30);
    const int opened = buzzer->buzzes;
    EXPECT_GE(opened, 1);
    auto offset = [&](int page) {
        return pager.pages[size_t(page)]->GetComponent<tivra::RectTransform>()->anchoredPosition.x;
    };
    ASSERT_TRUE(player.Tap("Next"));
    EXPECT_EQ(buzzer->buzzes, opened + 1);
    EXPECT_GT(offset(1), 1) << "the next page comes in from the right";
    player.Step(40);
    EXPECT_FLOAT_EQ(offset(1), 0);
    ASSERT_TRUE(player.Tap("Back"));
    EXPECT_EQ(buzzer->buzzes, opened + 2);
    EXPECT_LT(offset(0), -1) << "the page before comes in from the left";
    TivProto::AndroidLink::Install(nullptr);
}

// With a mouse, the liftable card under the pointer lights up and the right button takes the last move back; so
// does the keyboard's Z.
TEST_F(SpiderTouches, TheMouseLightsUpWhatItCanLiftAndItsRightButtonUndoes) {
    Launch(Value::MakeObject(), Record({{"Seed", 2}}));
    GameLogic& game = *world->currentGame;
    const BoardView& board = *screens->board.TryGet();
    const int leaf = game.LeafOfColumn(0);
    player.Hover(Screen(board.CardPosition(leaf)));
    player.Step(2);
    EXPECT_EQ(game.SelectedCard(), leaf);
    // The bare table lights nothing.
    player.Hover(Screen(board.ColumnPosition(0) - tivra::Vec3(0, 4, 0)));
    player.Step(2);
    EXPECT_EQ(game.SelectedCard(), -1);
    ASSERT_TRUE(PlayOneMove());
    ASSERT_TRUE(game.IsAllowedToUndo());
    const int score = game.GetCurrentScore();
    player.RightClick(Screen(board.ColumnPosition(0) - tivra::Vec3(0, 4, 0)));
    player.Step(30);
    EXPECT_FALSE(game.IsAllowedToUndo());
    EXPECT_LE(game.GetCurrentScore(), score);
    // The keyboard's Z undoes even while a finger rests on the bare table.
    ASSERT_TRUE(PlayOneMove());
    ASSERT_TRUE(game.IsAllowedToUndo());
    const auto bare = Screen(board.ColumnPosition(0) - tivra::Vec3(0, 4, 0));
    player.Session().Touch("down", bare.first, bare.second);
    player.Step(2);
    player.Session().Key("Z", true);
    player.Step(2);
    player.Session().Key("Z", false);
    player.Session().Touch("up", bare.first, bare.second);
    player.Step(30);
    EXPECT_FALSE(game.IsAllowedToUndo());
}

// The background's pattern drifts with full effects, stands still without them, and follows the switch at once.
TEST_F(SpiderTouches, TheBackgroundPatternDriftsOnlyWithFullEffects) {
    Launch(Record({{"BSC", 0}}), Record({{"Seed", 4}}));
    const BGPattern& pattern = *screens->pattern.TryGet();
    ASSERT_EQ(pattern.Pattern(), BGPattern::BGPatternType::Cobweb);
    tivra::SceneObject& web = *pattern._cobwebPattern.TryGet();
    EXPECT_TRUE(web.ActiveSelf());
    EXPECT_FALSE(pattern._tilePattern.TryGet()->ActiveSelf());
    tivra::SceneObject& drift = *web.Find("Drift");
    tivra::SceneObject& still = *web.Find("Still");
    const auto& scroll = *drift.GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    const tivra::Vec2 before = scroll.Offset();
    const tivra::Vec3 at = drift.LocalPosition();
    player.Step(120);
    EXPECT_NE(scroll.Offset().x, before.x);
    EXPECT_NE(drift.LocalPosition().x, at.x);
    EXPECT_EQ(drift.layer, 0);
    EXPECT_EQ(still.layer, LayerMaskTags::HiddenVFX);
    // The camera leaves the hidden layer out.
    EXPECT_FALSE(screens->camera.TryGet()->cullingMask & (1u << LayerMaskTags::HiddenVFX));

    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Full effects"));
    player.Step(2);
    EXPECT_EQ(drift.layer, LayerMaskTags::HiddenVFX);
    EXPECT_EQ(still.layer, 0);
    ASSERT_TRUE(player.Tap("Full effects"));
    player.Step(2);
    EXPECT_EQ(drift.layer, 0);
    EXPECT_EQ(still.layer, LayerMaskTags::HiddenVFX);
}

// Points still flying to the score when the player turns full effects off land at once, rather than finishing a
// flight the player has just asked not to see.
TEST_F(SpiderTouches, TurningFullEffectsOffLandsThePointsInFlightAtOnce) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    ASSERT_TRUE(screens->flyouts && screens->score);
    screens->ScoreFlyout(25, 0);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(6);
    ASSERT_FALSE(screens->flyouts->Empty()) << "the points are still on their way";
    ASSERT_TRUE(player.Tap("Full effects"));
    EXPECT_TRUE(screens->flyouts->Empty());
    ASSERT_TRUE(player.Tap("Full effects"));
}

// The banner over the board: the clock's start, a step of praise for each quarter of the sequences, a lost game.
TEST_F(SpiderTouches, TheBannerShowsOnePictureForEachMoment) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    Tivra3PrimeCommon::FlyOutUIImage& banner = *screens->flyOutMessage.TryGet();
    EXPECT_EQ(banner.Shown(), banner.timerStartImage.TryGet());
    struct Step {
        float intensity;
        int image;  // -1: none
    };
    for (const Step& step : {Step{0.25f, 1}, Step{0.5f, 2}, Step{0.99f, 3}, Step{1.0f, 4}, Step{1.3f, -1}}) {
        banner.DisplayFlyoutMsg(step.intensity);
        const tivra::Image* expected = step.image < 0 ? nullptr : banner.images[size_t(step.image)].TryGet();
        EXPECT_EQ(banner.Shown(), expected) << step.intensity;
    }
    // Below one step the banner keeps what it shows, but never the pictures of the clock or a lost game.
    banner.DisplayGameOver();
    EXPECT_EQ(banner.Shown(), banner.gameOverImage.TryGet());
    banner.DisplayFlyoutMsg(0.2f);
    EXPECT_EQ(banner.Shown(), nullptr);
    banner.DisplayFlyoutMsg(0.5f);
    player.Step(20);
    EXPECT_GT(banner.Owner().GetComponent<tivra::CanvasGroup>()->alpha, 0.5f);
    player.Step(120);
    EXPECT_LT(banner.Owner().GetComponent<tivra::CanvasGroup>()->alpha, 0.05f);
}

// The HUD's help button opens the quick help over the game; its corner button closes it.
TEST_F(SpiderTouches, TheQuickHelpOpensFromTheHudAndCloses) {
    Launch(Value::MakeObject(), Record({{"Seed", 4}}));
    const HelpScreen& help = *screens->help.TryGet();
    ASSERT_TRUE(player.Tap("Help"));
    player.Step(5);
    ASSERT_TRUE(help.IsOpen());
    EXPECT_FALSE(player.Find("QUICK HELP").IsNull());
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(5);
    EXPECT_FALSE(player.Find("TAKING BACK").IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(5);
    EXPECT_FALSE(help.IsOpen());
    EXPECT_TRUE(player.Find("QUICK HELP").IsNull());
    // The game goes on under it.
    EXPECT_TRUE(PlayOneMove());
}

// Records the game cannot deal end the launch with a clear error for the host, never a crash or a hang.
TEST_F(SpiderTouches, BadRecordValuesEndTheLaunchWithAnError) {
    player.AllowExceptions();
    Value join = Record({{"SKIPSTART", 1}, {"DS", 7}});
    player.Launch(kGame, join, Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    if (!player.Find("Next").IsNull()) {
        player.Tap("Close");
    }
    const auto* error = player.Until("containerError", 10);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(tivra::ToJson(*error).find("DS 7"), std::string::npos) << tivra::ToJson(*error);
}

TEST_F(SpiderTouches, UnusableValuesFallBackToTheDefaults) {
    // A text where a number belongs leaves the default: eight columns, one bonus column.
    Launch(Record({{"SC", "many"}}), Record({{"Seed", 4}, {"MS", "x"}}));
    EXPECT_EQ(world->currentGame->GetTableauCount(), 9);
    EXPECT_EQ(world->currentGame->CardCount(), 78);
}

// On a screen taller than a phone's PLAY and the row under it keep their distance below the title, rather than
// staying at shares of the height and leaving a gap between them.
TEST(SpiderStartScreen, PlayStaysCloseUnderTheTitleOnAVeryTallScreen) {
    Tivra3PrimeCommon::Testing::RegisterOnce(kGame, RegisterGame_spider);
    float designGap = 0;
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{330, 1290}, std::pair{540, 1260}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 4}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(150);
        SpiderScreens* screens = Find<SpiderScreens>();
        ASSERT_TRUE(screens && screens->canvas && screens->startModeSpot && screens->startPlaySpot);
        auto shown = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
        const float scale = screens->canvas->ScaleFactor();
        const tivra::RectF play = shown(*screens->startPlaySpot);
        const float gap = (shown(*screens->startModeSpot).y - play.YMax()) / scale;
        if (designGap == 0) {
            designGap = gap;
        } else {
            EXPECT_NEAR(gap, designGap, 2) << width << "x" << height;
        }
        EXPECT_GT(designGap, 0);
        EXPECT_LT(shown(*screens->startMoreRow).YMax(), play.y) << width << "x" << height;
    }
}

}  // namespace
}  // namespace Tivra3PrimeSpider
