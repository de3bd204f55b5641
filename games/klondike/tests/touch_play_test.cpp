// A whole game played by touches alone, as a player would: the greedy player picks each move from the board,
// and the move is made by tapping and dragging what the screen shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/custom_input_module.h"
#include "games/common/cards/card_value.h"
#include "games/common/hud/score_display.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/tests/greedy_player.h"
#include "games/klondike/tests/host_fixture.h"
#include "games/klondike/ui/klondike_screens.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {
namespace {

using namespace Testing;

// A booted player, with the game registered.
struct KlondikeTouches : ::testing::Test {
    Player player;
    void SetUp() override {
        Register();
        player.Boot();
    }
};

TEST_F(KlondikeTouches, AWholeGameWonByTouchesAlone) {
    Value join = Value::MakeObject();
    join["SKIPSTART"] = 1;
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 266;  // a deal the greedy player wins
    start["T"] = "600";
    player.Launch(kGame, join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    KlondikeScreens* screens = Find<KlondikeScreens>();
    ASSERT_TRUE(world && screens && world->currentGame && screens->Board());
    GameLogic& game = *world->currentGame;
    const BoardView& board = *screens->Board().TryGet();

    int stuck = 0;
    for (int i = 0; i < 3000 && !game.gameEnded; ++i) {
        const GreedyMove m = NextGreedyMove(game, stuck);
        ASSERT_NE(int(m.kind), int(GreedyMove::Kind::None)) << "the player got stuck";
        if (m.kind == GreedyMove::Kind::Deck) {
            const Value stock = player.Find("Stock");
            ASSERT_FALSE(stock.IsNull());
            player.Tap(Player::Centre(stock));
        } else if (m.kind == GreedyMove::Kind::Tap) {
            auto at = CardPoint(player, m.card, 12);
            ASSERT_TRUE(at) << Tivra3PrimeCommon::CardName(m.card);
            player.Tap(*at);
        } else {
            auto from = CardPoint(player, m.card, 12);
            ASSERT_TRUE(from) << Tivra3PrimeCommon::CardName(m.card);
            // Onto the target card, a column step below its top; an empty column at its slot.
            tivra::Vec3 world = m.target.IsCard() ? board.CardPosition(m.target.index) - tivra::Vec3(0, 0.2f, 0)
                                                  : board.SlotPosition(m.target);
            auto to = ScreenPoint(*screens, world);
            // The finger holds the card where it was pressed, so aim the press point's offset at the target.
            const auto grip = ScreenPoint(*screens, board.CardPosition(m.card));
            player.Drag(*from, {to.first + from->first - grip.first, to.second + from->second - grip.second}, 10);
        }
        player.Step(24);
    }
    ASSERT_TRUE(game.gameEnded);
    ASSERT_TRUE(game.GameWon);
    const GameScore final = game.finalScore;
    // 45 reveals of 10 and four suits of 50 + 45 + 40 + ... + 10 + 4 x 5 = 290 points: 450 + 1160 = 1610.
    EXPECT_EQ(final.MoveScore, 1610);
    EXPECT_EQ(final.ShuffleScore, 0);
    EXPECT_EQ(final.TimeBonus, final.TimeRemainingSeconds);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), 1610 + final.TimeRemainingSeconds);
    // The last reveal's points, in flight as the game ended, and the time bonus have reached the score by the
    // hand-over to the end screen: it does not jump there.
    int shownBefore = -1;
    for (int i = 0; i < 1200 && !world->finishedEndSequence; ++i) {
        shownBefore = screens->score->Shown();
        player.Step(1);
    }
    ASSERT_TRUE(world->finishedEndSequence);
    EXPECT_EQ(shownBefore, 1610 + final.TimeRemainingSeconds);
    // The end screen comes, and its button returns to the host. Both best scores were 0: each row the game beats
    // counts up to the new best after the final score.
    auto* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_TRUE(end);
    const std::string total = tivra::Format("{0:N0}", 1610 + final.TimeRemainingSeconds);
    bool dailyCounted = false;
    for (int i = 0; i < 600; ++i) {
        player.Step(1);
        const std::string daily = end->dailyBest->Text();
        dailyCounted = dailyCounted || (!daily.empty() && daily != "0" && daily != total);
    }
    EXPECT_TRUE(dailyCounted) << "the daily best counts up";
    EXPECT_EQ(end->dailyBest->Text(), total);
    EXPECT_EQ(end->lifetimeBest->Text(), total);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

// With nothing to undo the undo button stands grey; an undo on offer that a held card holds back keeps its look
// and takes no touch until the card is let go.
TEST_F(KlondikeTouches, UndoHeldBackByAHeldCardKeepsItsLook) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 266}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    KlondikeScreens* screens = Find<KlondikeScreens>();
    ASSERT_TRUE(world && screens && world->currentGame && screens->Hud().undoButton);
    const GameLogic& game = *world->currentGame;
    const tivra::Button& undo = *screens->Hud().undoButton.TryGet();
    player.Step(2);
    EXPECT_FALSE(undo.IsInteractable());
    EXPECT_TRUE(undo.LooksDisabled()) << "nothing to undo";
    const Value stock = player.Find("Stock");
    ASSERT_FALSE(stock.IsNull());
    player.Tap(Player::Centre(stock));
    player.Step(60);
    ASSERT_TRUE(game.IsUndoAvailable());
    EXPECT_TRUE(undo.IsInteractable());
    const int held = game.LastCardOfColumn(6);
    const auto at = CardPoint(player, held, 12);
    ASSERT_TRUE(at);
    auto& session = player.Session();
    session.Touch("down", at->first, at->second);
    player.Step(2);
    session.Touch("move", at->first + 20, at->second - 40);
    player.Step(3);
    ASSERT_EQ(game.dragCard, held);
    EXPECT_FALSE(undo.IsInteractable());
    EXPECT_FALSE(undo.LooksDisabled()) << "held back by the card, not grey";
    session.Touch("up", at->first + 20, at->second - 40);
    player.Step(40);
    EXPECT_TRUE(undo.IsInteractable());
}

// Before a game any press hurries the start screen's entrance; in play the mouse lights up what it can play and
// its right button takes the last move back.
TEST_F(KlondikeTouches, APressHurriesTheIntroAndTheMouseHoversAndUndoes) {
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 266}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(3);
    KlondikeScreens* screens = Find<KlondikeScreens>();
    ASSERT_TRUE(screens && screens->StartScreenParts().start);
    ASSERT_FALSE(screens->StartScreenParts().start->IntroSkipped());
    player.Tap(std::pair<float, float>{60, 700});
    EXPECT_TRUE(screens->StartScreenParts().start->IntroSkipped());
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    if (!player.Find("Start Game").IsNull()) {
        ASSERT_TRUE(player.Tap("Start Game"));
    }
    player.Step(300);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.startSequenceComplete);
    const int leaf = game.LastCardOfColumn(6);
    auto at = CardPoint(player, leaf, 12);
    ASSERT_TRUE(at);
    player.Hover(*at);
    player.Step(2);
    EXPECT_EQ(game.selectedCard, leaf);
    // The bare table lights nothing.
    player.Hover(ScreenPoint(*screens, screens->Board()->SlotPosition(Place::Tableau(0)) - tivra::Vec3(0, 4, 0)));
    player.Step(2);
    EXPECT_EQ(game.selectedCard, -1);
    // A draw from the stock, taken back by the right button.
    const int shown = game.DeckCountShown();
    ASSERT_TRUE(player.Tap("Stock"));
    // The three drawn cards lean into their way to the waste, trailing, and stand straight once there.
    auto count = [&](auto&& test) {
        int n = 0;
        const tivra::SceneObject& board = screens->Board()->Owner();
        for (size_t i = 0; i < board.ChildCount(); ++i) {
            const tivra::SceneObject* child = board.Child(i);
            n += child->Name() == "Card" && test(*child);
        }
        return n;
    };
    auto leaning = [](const tivra::SceneObject& card) { return std::abs(card.LocalRotation().z) > 0.01f; };
    auto trailing = [](const tivra::SceneObject& card) {
        return card.Find("Trail")->GetComponent<tivra::TrailRenderer>()->emitting;
    };
    player.Step(8);
    EXPECT_EQ(count(leaning), 3);
    EXPECT_EQ(count(trailing), 3);
    player.Step(30);
    EXPECT_EQ(count(leaning), 0);
    EXPECT_EQ(count(trailing), 0);
    ASSERT_NE(game.DeckCountShown(), shown);
    ASSERT_TRUE(game.IsUndoAvailable());
    player.RightClick({270, 1000});
    player.Step(30);
    EXPECT_EQ(game.DeckCountShown(), shown);
    EXPECT_FALSE(game.IsUndoAvailable());
}

// The start screen's jingle and the deal's rattle belong to what they go with: a press that hurries either cuts
// its sound.
TEST_F(KlondikeTouches, ASkippedIntroAndAHurriedDealCutTheirSounds) {
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 266}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(3);
    auto playing = [](const char* name) {
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (tivra::AudioSource* source : scene->FindComponents<tivra::AudioSource>(true)) {
                if (source->IsPlaying() && source->Clip() && source->Clip()->Name().find(name) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(playing("intro"));
    player.Tap(std::pair<float, float>{60, 700});
    player.Step(12);
    EXPECT_FALSE(playing("intro"));
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    if (!player.Find("Start Game").IsNull()) {
        ASSERT_TRUE(player.Tap("Start Game"));
    }
    GameProtoWorld* world = Find<GameProtoWorld>();
    for (int i = 0; i < 600 && !(world->currentGame && !world->currentGame->DealtTableauOrder().empty()); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame && world->currentGame->DealRunning());
    ASSERT_TRUE(playing("deal"));
    // The start screen is still leaving: its buttons take no touch, and a press where PLAY stood is the table's.
    const Value howToPlay = player.Find("How to play");
    EXPECT_TRUE(howToPlay.IsNull() || howToPlay["control"].StringOr("").empty()) << tivra::ToJson(howToPlay);
    player.Tap(std::pair<float, float>{270, 830});
    for (int i = 0; i < 60 && !world->currentGame->startSequenceComplete; ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame->startSequenceComplete) << "the press did not hurry the deal";
    player.Step(12);
    EXPECT_FALSE(playing("deal")) << "the deal's sound runs on after its cards";
}

// Undo's touch area reaches into the screen's corner: a tap short of the button, between it and the edges, takes
// the draw back; the same distance above the button is the table's and takes nothing back.
TEST_F(KlondikeTouches, ATapShortOfUndoInTheCornerStillUndoes) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 266}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    GameLogic& game = *world->currentGame;
    const Value undo = player.Find("Undo");
    ASSERT_FALSE(undo.IsNull());
    const float left = float(undo["rect"][0].AsDouble()), top = float(undo["rect"][1].AsDouble());
    const float bottom = top + float(undo["rect"][3].AsDouble());
    ASSERT_GT(left, 8);
    const int shown = game.DeckCountShown();
    ASSERT_TRUE(player.Tap("Stock"));
    player.Step(30);
    ASSERT_NE(game.DeckCountShown(), shown);
    player.Tap(std::pair<float, float>{left + 20, top - 8});
    player.Step(30);
    EXPECT_TRUE(game.IsUndoAvailable()) << "a tap above the button took the move back";
    player.Tap(std::pair<float, float>{left - 8, bottom + 8});
    player.Step(30);
    EXPECT_EQ(game.DeckCountShown(), shown);
    EXPECT_FALSE(game.IsUndoAvailable());
}

// One finger plays: a tap on the stock while a second finger rests on the table draws nothing, its release
// included; once the second finger lifts, the same tap draws.
TEST_F(KlondikeTouches, ASecondFingerOnTheGlassVoidsTheFirstOnesTouches) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 266}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame && world->currentGame->startSequenceComplete);
    GameLogic& game = *world->currentGame;
    const Value stock = player.Find("Stock");
    ASSERT_FALSE(stock.IsNull());
    const auto at = Player::Centre(stock);
    const int shown = game.DeckCountShown();
    player.Session().Touch("down", 270, 1000, 1);
    player.Step(2);
    player.Session().Touch("down", at.first, at.second, 0);
    player.Step(2);
    player.Session().Touch("up", at.first, at.second, 0);
    player.Step(30);
    EXPECT_EQ(game.DeckCountShown(), shown);
    player.Session().Touch("up", 270, 1000, 1);
    player.Step(2);
    player.Tap(at);
    player.Step(30);
    EXPECT_NE(game.DeckCountShown(), shown);
}

// The start screen's buttons take one finger at a time: a second finger landing on another button with the first
// presses nothing. And the keyboard walks the buttons: an arrow rings one, Return presses it.
TEST_F(KlondikeTouches, TwoFingersPressOneButtonAndTheKeysWalkTheButtons) {
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    player.Launch(kGame, Value::MakeObject(), start);
    player.Step(150);
    const auto settings = Player::Centre(player.Find("Settings"));
    const auto rules = Player::Centre(player.Find("How to play"));
    player.Session().Touch("down", settings.first, settings.second, 0);
    player.Session().Touch("down", rules.first, rules.second, 1);
    player.Step(2);
    player.Session().Touch("up", settings.first, settings.second, 0);
    player.Session().Touch("up", rules.first, rules.second, 1);
    player.Step(30);
    EXPECT_FALSE(player.Find("Sound volume").IsNull()) << "the first finger's button";
    EXPECT_TRUE(player.Find("BUILD DOWN").IsNull()) << "the second finger pressed nothing";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    ASSERT_TRUE(player.Find("Sound volume").IsNull());

    auto key = [&](const char* name) {
        player.Session().Key(name, true);
        player.Step(1);
        player.Session().Key(name, false);
        player.Step(1);
    };
    TivProto::CustomInputModule* module = TivProto::CustomInputModule::Current();
    ASSERT_NE(module, nullptr);
    auto ringed = [&]() -> std::string {
        tivra::SceneObject* at = module->selected.TryGet();
        if (!at || !at->Find("Selection")) {
            return {};
        }
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            if (auto* control = dynamic_cast<tivra::InspectableControl*>(at->ComponentAt(i))) {
                return control->ControlLabel();
            }
        }
        return {};
    };
    key("Right");
    EXPECT_FALSE(ringed().empty()) << "the first arrow rings a button";
    for (const char* toward : {"Right", "Left"}) {
        for (int step = 0; step < 4 && ringed() != "Settings"; ++step) {
            key(toward);
        }
    }
    ASSERT_EQ(ringed(), "Settings");
    key("Return");
    player.Step(30);
    EXPECT_FALSE(player.Find("Sound volume").IsNull());
}

// A window narrower than a phone fits the interface to its width: the HUD's panel and its buttons stay on it.
TEST(KlondikeNarrow, ANarrowWindowKeepsTheHudOnScreen) {
    Register();
    Player player({.width = 330, .height = 1290});
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}})));
    player.Step(60);
    for (const char* popup : {"Close", "Start Game"}) {
        if (!player.Find(popup).IsNull()) {
            ASSERT_TRUE(player.Tap(popup));
            player.Step(20);
        }
    }
    player.Step(240);
    KlondikeScreens* screens = Find<KlondikeScreens>();
    ASSERT_TRUE(screens && screens->Hud().hudTop);
    for (const char* label : {"Undo", "Pause"}) {
        const Value node = player.Find(label);
        ASSERT_FALSE(node.IsNull()) << label;
        EXPECT_GE(node["rect"][0].AsDouble(), 0) << label;
        EXPECT_LE(node["rect"][0].AsDouble() + node["rect"][2].AsDouble(), 330) << label;
    }
    const tivra::RectF top = screens->Hud().hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GE(top.x, 0);
    EXPECT_LE(top.x + top.width, 330);
}

// On a screen taller than a phone's the start screen's aces come down with the logo instead of staying at the top,
// and on a lower one (9:16, 3:4) they rise with it, whole; on the phone's own shape, where the recorded playthroughs
// run, they stay where the scene put them.
TEST(KlondikeNarrow, TheAcesStandOverTheLogoOnATallScreen) {
    Register();
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{330, 1290}, std::pair{540, 1260}, std::pair{540, 960}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
        player.Step(240);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->Table().startCards && screens->StartScreenParts().logo);
        double lowest = 0, highest = height;  // from the top, as the pipe counts
        for (const Value& node : player.Nodes()) {
            if (node["path"].AsString().starts_with("StartCards/")) {
                lowest = std::max(lowest, node["rect"][1].AsDouble() + node["rect"][3].AsDouble());
                highest = std::min(highest, node["rect"][1].AsDouble());
            }
        }
        ASSERT_GT(lowest, 0) << width << "x" << height;
        EXPECT_GT(highest, 0) << width << "x" << height;
        const tivra::RectF logo =
            screens->StartScreenParts().logo->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const double logoTop = double(height) - double(logo.y + logo.height);
        if (height == 1170) {
            EXPECT_FLOAT_EQ(screens->Table().startCards->LocalPosition().y, 1.55f);
        }
        // The lowest rank mark stands in the aces' upper half, within a card's height and the allowed gap above
        // the logo (the aces stood over 300 points above it at 330 x 1290).
        EXPECT_GT(lowest, logoTop - 260 * double(width) / 540) << width << "x" << height;
        EXPECT_LT(lowest, logoTop) << width << "x" << height;
    }
}

// The empty stock's note, its free redeals and then the cost of one, draws its letters 15 pixels high or more on a
// phone's screen (they drew 12 pixels high).
TEST(KlondikeNarrow, TheEmptyStocksRedealNoteReadsAtArmsLength) {
    Register();
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{540, 1260}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->Board());
        tivra::SceneObject* note = screens->Board()->Owner().Find("Stock/Redeals");
        ASSERT_TRUE(note);
        const tivra::Label& label = *note->GetComponent<tivra::Label>();
        for (const char* text : {"2 free\nredeals", "-20\nper redeal"}) {
            for (int taps = 0; taps < 40 && !(note->ActiveInHierarchy() && label.Text() == text); ++taps) {
                const Value stock = player.Find("Stock");
                ASSERT_FALSE(stock.IsNull());
                player.Tap(Player::Centre(stock));
                player.Step(12);
            }
            ASSERT_TRUE(note->ActiveInHierarchy() && label.Text() == text) << text;
            const tivra::Vec3 at = note->Position();
            const float high = label.style.size * note->LossyScale().y;
            const float pixels =
                ScreenPoint(*screens, at).second - ScreenPoint(*screens, at + tivra::Vec3(0, high, 0)).second;
            EXPECT_GE(pixels, 15.0f) << text << " at " << width << "x" << height;
        }
    }
}

// On a landscape screen, a phone's or a squarer one, the deck beside the logo stays whole, and the buttons and the
// first-run tip stand whole and apart, the card-style button under the rules button, as in portrait. The host holds the
// screen's shape, as the pipe's does, so the game lays itself out for it rather than turning it.
TEST(KlondikeLandscape, TheStartScreensSidesStayOnASquarerScreen) {
    Register();
    const char* kTip = "New here? Sound, music and cards are in the settings.";
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height, .holdsShape = true});
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
        player.Step(200);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->StartScreenParts().spots.deck && screens->StartScreenParts().spots.cards);
        ASSERT_TRUE(screens->LandscapeShape());
        for (tivra::SceneObject* spot :
             {screens->StartScreenParts().spots.deck.TryGet(), screens->StartScreenParts().spots.cards.TryGet()}) {
            const tivra::RectF r = spot->GetComponent<tivra::RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, 0) << spot->Name() << " at " << width;
            EXPECT_LE(r.XMax(), float(width)) << spot->Name() << " at " << width;
        }
        // The deck stands clear of the logo beside it (on the squarer screen it reached under the first letters).
        const tivra::RectF deck =
            screens->StartScreenParts().spots.deck->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF logo =
            screens->StartScreenParts().logo->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_LT(deck.XMax(), logo.x) << width;
        const auto shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, {"PLAY", "How to play", "Settings", "Card style", kTip});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_NEAR(shown[3].x + shown[3].width / 2, shown[1].x + shown[1].width / 2, 1) << width;
        EXPECT_GT(shown[3].y, shown[1].y + shown[1].height) << "under the rules button at " << width;
    }
}

// In landscape the board stands in the room between the heads-up panel and the buttons, its stock pile wider than
// a seventh of a phone's height (an eighth before, as in portrait), and its columns reach down past the buttons' top
// where no button lies under them; on a squarer screen it stays clear of the panel and whole, the pile wider than an
// eleventh of the height (at 4:3 it was a twelfth).
TEST(KlondikeLandscape, TheBoardFillsTheRoomBesideTheHud) {
    Register();
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 540}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height, .holdsShape = true});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->Board() && screens->LandscapeShape() && screens->Hud().hudTop);
        const tivra::RectF panel = screens->Hud().hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
        const std::vector<ShownRect> buttons = ShownRects(player, {"Undo", "Pause"});
        ASSERT_EQ(buttons.size(), 2u);
        float cardWidth = 0;
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (!path.starts_with("Board/") || node.Find("rect") == nullptr) {
                continue;
            }
            const Value& r = node["rect"];
            const ShownRect piece{path, float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                                  float(r[3].AsDouble())};
            EXPECT_GE(piece.x, panel.XMax()) << path << " at " << width << "x" << height;
            EXPECT_LE(piece.x + piece.width, float(width)) << path << " at " << width << "x" << height;
            if (path == "Board/Stock") {
                cardWidth = piece.width;
            }
        }
        EXPECT_GT(cardWidth, float(height) / 11) << "the stock's card at " << width << "x" << height;
        if (width == 1170) {
            EXPECT_GT(cardWidth, float(height) / 7) << "the stock's card";
            for (const ShownRect& button : buttons) {
                const float left = ScreenPoint(*screens, screens->Board()->SlotPosition(Place::Tableau(0))).first;
                const float right = ScreenPoint(*screens, screens->Board()->SlotPosition(Place::Tableau(6))).first;
                EXPECT_TRUE(button.x > right + 40 || button.x + button.width < left - 40) << button.what;
            }
            const float safe = ScreenPoint(*screens, {0, screens->Board()->safeBottom, 0}).second;
            EXPECT_GT(safe, buttons[1].y) << "the columns may reach down beside the buttons";
        }
    }
}

// In landscape the end screen's score card, beside its title and SUBMIT, stays whole on a screen lower than the card.
TEST(KlondikeLandscape, TheEndScreensCardStaysWholeBesideItsButton) {
    Register();
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height, .holdsShape = true});
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}, {"T", "3"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(900);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->endScreen && screens->LandscapeShape());
        ASSERT_TRUE(screens->endScreen->Shown());
        tivra::SceneObject* card = screens->endScreen->Owner().Find("Card");
        ASSERT_TRUE(card);
        const tivra::RectF r = card->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, 0) << width << "x" << height;
        EXPECT_LE(r.YMax(), float(height)) << width << "x" << height;
        const std::vector<ShownRect> submit = ShownRects(player, {"SUBMIT"});
        ASSERT_EQ(submit.size(), 1u);
        EXPECT_LE(r.XMax(), submit[0].x) << width << "x" << height;
    }
}

// On a screen taller than a phone's PLAY and the rows under it keep their distance below the deck, rather than
// staying at shares of the height and leaving a gap between them; on a lower one (9:16, 3:4) the deck and the logo
// rise to keep that distance, where the deck lay on PLAY's top. The rows stay whole.
TEST(KlondikeStartScreen, PlayStaysCloseUnderTheDeckOnAVeryTallScreen) {
    Register();
    float designGap = 0;
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{330, 1290}, std::pair{540, 1260}, std::pair{540, 960}, std::pair{720, 960}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 4}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(150);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->ScreenCanvas() && screens->StartScreenParts().spots.deck &&
                    screens->StartScreenParts().spots.cards);
        auto shown = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
        const float scale = screens->ScreenCanvas()->ScaleFactor();
        const float gap =
            (shown(*screens->StartScreenParts().spots.deck).y - shown(*screens->StartScreenParts().spots.play).YMax()) /
            scale;
        if (designGap == 0) {
            designGap = gap;
        } else {
            EXPECT_NEAR(gap, designGap, 2) << width << "x" << height;
        }
        const tivra::RectF cards = shown(*screens->StartScreenParts().spots.cards);
        EXPECT_GE(cards.y, 0) << width << "x" << height;
        EXPECT_LT(cards.YMax(), shown(*screens->StartScreenParts().spots.row).y) << width << "x" << height;
    }
}

TEST_F(KlondikeTouches, PausesShowTheConfiguredLimit) {
    Value join = Value::MakeObject();
    join["SKIPSTART"] = 1;
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    start["PL"] = 3;
    player.Launch(kGame, join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    for (const char* title :
         {"PAUSES REMAINING: 2/3", "PAUSES REMAINING: 1/3", "PAUSES REMAINING: 0/3", "GAME NOT PAUSED"}) {
        ASSERT_TRUE(player.Tap("Pause"));
        player.Step(10);
        EXPECT_FALSE(player.Find(title).IsNull()) << title;
        ASSERT_TRUE(player.Tap("Resume"));
        player.Step(10);
    }
}

TEST_F(KlondikeTouches, PausesShowTheirCountFromAHundredLeftDown) {
    Value join = Value::MakeObject();
    join["SKIPSTART"] = 1;
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    start["PL"] = 102;
    player.Launch(kGame, join, start);
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    // Each opening spends a pause first: 101 left reads as plainly paused, 100 left shows the count.
    for (const char* title : {"GAME PAUSED", "PAUSES REMAINING: 100/102", "PAUSES REMAINING: 99/102"}) {
        ASSERT_TRUE(player.Tap("Pause"));
        player.Step(10);
        EXPECT_FALSE(player.Find(title).IsNull()) << title;
        ASSERT_TRUE(player.Tap("Resume"));
        player.Step(10);
    }
}

// Points still flying to the score when the player turns to reduced effects land at once, rather than finishing a
// flight the player has just asked not to see.
TEST_F(KlondikeTouches, ReducedEffectsLandThePointsInFlightAtOnce) {
    Value join = Value::MakeObject();
    join["SKIPSTART"] = 1;
    join["SKIPRULES"] = 1;
    player.Launch(kGame, join, Record({{"Seed", 4}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    KlondikeScreens* screens = Find<KlondikeScreens>();
    ASSERT_TRUE(screens && screens->flyouts && screens->score && screens->settings);
    const int before = screens->score->Target();
    screens->ScoreFlyout(20, {FlyoutAnchor::Kind::Deck}, false);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(6);
    ASSERT_FALSE(screens->flyouts->Empty()) << "the points are still on their way";
    EXPECT_EQ(screens->score->Target(), before);
    screens->settings->SetEffectsSwitch(true);
    EXPECT_TRUE(screens->flyouts->Empty());
    EXPECT_EQ(screens->score->Target(), before + 20);
    screens->settings->SetEffectsSwitch(false);
}

// The last visible control with that label: a popup's button lies over the start screen's of the same name.
bool TapLast(Player& player, const std::string& label) {
    const Value nodes = player.Nodes();
    Value found;
    for (const Value& node : nodes.AsArray()) {
        if (node["label"].StringOr("") == label) {
            found = node;
        }
    }
    if (found.IsNull()) {
        ADD_FAILURE() << "nothing labelled " << label << " is on screen";
        return false;
    }
    player.Tap(Player::Centre(found));
    return true;
}

TEST(KlondikeStartScreen, TheFirstRunTipPointsAtSettingsFromBelowAndCoversNoButton) {
    Register();
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}, std::pair{330, 1290}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 4}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(150);
        KlondikeScreens* screens = Find<KlondikeScreens>();
        ASSERT_TRUE(screens && screens->StartScreenParts().start && screens->StartScreenParts().start->toolTip);
        ASSERT_TRUE(screens->StartScreenParts().start->toolTip->ActiveInHierarchy()) << width << "x" << height;
        auto shown = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
        const tivra::RectF bubble = shown(*screens->StartScreenParts().start->toolTip->Find("Bubble"));
        EXPECT_TRUE(bubble.x >= 0 && bubble.y >= 0 && bubble.XMax() <= float(width) && bubble.YMax() <= float(height))
            << "the tip is cut off at " << width << "x" << height;
        for (tivra::Button* button :
             {screens->StartScreenParts().settingsButton.TryGet(),
              screens->StartScreenParts().cardSelectButton.TryGet(),
              screens->StartScreenParts().howToPlayButton.TryGet(), screens->StartScreenParts().playButton.TryGet()}) {
            ASSERT_TRUE(button);
            const tivra::RectF b = shown(button->Owner());
            EXPECT_FALSE(bubble.x < b.XMax() && b.x < bubble.XMax() && bubble.y < b.YMax() && b.y < bubble.YMax())
                << "the tip covers " << button->Owner().Name() << " at " << width << "x" << height;
        }
        // Its point stands under the settings button, and the bubble clear of the button's lip.
        const tivra::RectF settings = shown(screens->StartScreenParts().settingsButton->Owner());
        EXPECT_LE(bubble.YMax(), settings.y - 6) << width << "x" << height;
        EXPECT_GT(bubble.XMax(), settings.Center().x);
        EXPECT_LT(bubble.x, settings.Center().x);
    }
}

TEST_F(KlondikeTouches, ANewPlayerReadsTheRulesAndPicksCardsBeforeTheFirstGame) {
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    player.Launch(kGame, Value::MakeObject(), start);
    player.Step(150);
    EXPECT_FALSE(player.Find("New here? Sound, music and cards are in the settings.").IsNull());
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    EXPECT_FALSE(player.Find("BUILD DOWN").IsNull()) << "the rules come first";
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(10);
    }
    ASSERT_TRUE(TapLast(player, "PLAY"));
    player.Step(20);
    EXPECT_TRUE(player.Called("startGame").empty()) << "the card styles before the game";
    EXPECT_FALSE(player.Find("CARD STYLE").IsNull());
    ASSERT_TRUE(player.Tap("Large"));
    player.Step(10);
    EXPECT_EQ(PlayerSettings::CardType(true), 1);
    ASSERT_TRUE(player.Tap("Start Game"));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    EXPECT_EQ(player.Called("startGame").size(), 1u);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
}

// Started straight from the host by a player who has not read the rules: the pages of the entry's rules come first
// ("ACHTP" gives the any-card pages whatever "RULES" says), and closing them with their corner button plays the
// close sound once and starts the game.
TEST_F(KlondikeTouches, ASkippedStartShowsTheEntrysRulesAndClosingThemStartsTheGame) {
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"ACHTP", 1}, {"RULES", 0}}), Record({{"Seed", 4}}));
    player.Step(150);
    EXPECT_TRUE(player.Called("startGame").empty()) << "the rules first";
    auto* pager = Find<Tivra3PrimeCommon::HowToPlayPager>();
    ASSERT_TRUE(pager && pager->IsOpen() && pager->playSound);
    std::vector<std::string> sounds;
    pager->playSound = [&sounds, play = pager->playSound](const char* key) {
        sounds.emplace_back(key);
        play(key);
    };
    EXPECT_FALSE(player
                     .Find("Move cards onto a card one rank higher of the other colour. A run of face-up cards moves "
                           "together. Any card may start an empty column.")
                     .IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    EXPECT_EQ(sounds, std::vector<std::string>{"SoundSettingsMenuClose"});
    EXPECT_EQ(player.Called("startGame").size(), 1u);
}

TEST_F(KlondikeTouches, ThePartnerSkinOffersNoCardStyles) {
    Value join = Value::MakeObject();
    join["SK"] = "skinZWDefault";
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    player.Launch(kGame, join, start);
    player.Step(150);
    EXPECT_TRUE(player.Find("Card style").IsNull());
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    EXPECT_TRUE(player.Find("CARD STYLE").IsNull()) << "no card popup before the first game";
    EXPECT_EQ(player.Called("startGame").size(), 1u);
    player.Step(240);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    EXPECT_TRUE(player.Find("Cards: Classic").IsNull());
    EXPECT_FALSE(player.Find("Resume").IsNull());
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
