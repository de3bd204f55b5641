// Whole entries through the host's side of the protocol: load, join, start record, play, score, return.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/tests/greedy_player.h"
#include "games/klondike/tests/host_fixture.h"
#include "games/klondike/ui/klondike_ui.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {
namespace {

using namespace Testing;

struct KlondikeLaunch : ::testing::Test {
    void SetUp() override { Register(); }
};

// Plays the rules directly with the greedy player, a frame between moves, until the game ends.
bool PlayOut(Player& player, GameProtoWorld& world) {
    int stuck = 0;
    for (int i = 0; i < 4000 && world.currentGame && !world.currentGame->gameEnded; ++i) {
        GameLogic& g = *world.currentGame;
        if (!g.cardInputAllowed()) {
            player.Step(1);
            continue;
        }
        const GreedyMove m = NextGreedyMove(g, stuck);
        switch (m.kind) {
            case GreedyMove::Kind::Tap:
                g.ProcessPointerUp(Place::Card(m.card), PointerInfo{}, true, 0);
                break;
            case GreedyMove::Kind::Drag: {
                g.ProcessOnBeginDrag(m.card, m.card, 0, PointerInfo{});
                Place slot = m.target.IsCard() ? g.Card(m.target.index).root : m.target;
                g.ProcessOnEndDrag(g.CandidateFor(slot), false, PointerInfo{});
                break;
            }
            case GreedyMove::Kind::Deck:
                g.ProcessPointerUp(Place::Deck(), PointerInfo{}, true, 0);
                break;
            default:
                return false;
        }
        player.Step(16);
    }
    return world.currentGame && world.currentGame->GameWon;
}

// The game's metrics as the host's analytics got them; null when none came. One a game.
Value Metrics(Player& player) {
    Value metrics;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("") == std::string(kGame) + "_Cardvale Game Metrics") {
            EXPECT_TRUE(metrics.IsNull()) << "one record a game";
            metrics = tivra::ParseJson(call->args[1].AsString());
        }
    }
    return metrics;
}

// Counts the bursts of the end's fireworks: those gone off and those still to come.
struct VolleyCount {
    int burst = 0;
    int pending = 0;
    void Watch() {
        auto* f = Find<Tivra3PrimeCommon::Fireworks>();
        ASSERT_TRUE(f && f->playSound);
        f->playSound = [this, play = f->playSound, sound = f->options.sound](const char* key) {
            if (sound && std::string(key) == sound) {
                ++burst;
            }
            play(key);
        };
    }
    void Sample() {
        if (auto* f = Find<Tivra3PrimeCommon::Fireworks>()) {
            pending = f->Pending();
        }
    }
    int Total() const { return burst + pending; }
};

// Seed 266 is a deal that the greedy player wins with one free redeal (found by trying seeds in order).
constexpr uint32_t kWonSeed = 266;

TEST_F(KlondikeLaunch, AWonEntryScoresItsBaseAndReturns) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                  Record({{"Seed", int64_t(kWonSeed)}, {"T", "600"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    VolleyCount volley;
    volley.Watch();
    ASSERT_TRUE(PlayOut(player, *world));
    const GameScore final = world->currentGame->finalScore;
    // The clock's line says the game is complete, then shows the time bonus as it is added to the score.
    auto* timer = Find<Tivra3PrimeCommon::GameTimerDisplay>();
    ASSERT_TRUE(timer && timer->message);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60 * 30 && player.Called("returnToContainer").empty(); ++frame) {
        player.Step(1);
        volley.Sample();
        timer = Find<Tivra3PrimeCommon::GameTimerDisplay>();
        if (!timer || !timer->message.TryGet()) {
            continue;
        }
        const tivra::Label& message = *timer->message.TryGet();
        const std::string text = message.Owner().ActiveInHierarchy() ? message.PlainText() : "";
        if (!text.empty() && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
        }
    }
    ASSERT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"Game\nComplete!", "Time Bonus!\n+" + std::to_string(final.TimeBonus)}));
    // 45 reveals of 10 and four suits of 50 + 45 + ... + 10 + 4 x 5 = 290: 450 + 1160.
    EXPECT_EQ(final.MoveScore, 1610);
    EXPECT_EQ(final.ShuffleScore, 0) << "one redeal is free";
    EXPECT_EQ(final.TimeBonus, final.TimeRemainingSeconds);
    EXPECT_EQ(volley.Total(), final.TotalScore / 300 + 5);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 1610 + final.TimeRemainingSeconds);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Called("containerError").empty());
    // The game's record of itself reaches the host's analytics once, with the redeal counted.
    const Value metrics = Metrics(player);
    ASSERT_TRUE(metrics.IsObject());
    EXPECT_TRUE(metrics["Game Solved"].AsBool());
    EXPECT_EQ(metrics["Final Score"].AsInt(), 1610 + final.TimeRemainingSeconds);
    EXPECT_EQ(metrics["Move Score"].AsInt(), 1610);
    EXPECT_EQ(metrics["Cards Completed"].AsInt(), 52);
    EXPECT_EQ(metrics["Reshuffles"].AsInt(), 1);
    EXPECT_EQ(metrics["ResetDeck"].AsInt(), 1);
    EXPECT_TRUE(metrics["Is 3 Card Draw"].AsBool());
    EXPECT_TRUE(metrics.Find("Aborted") == nullptr);
}

// In a payout tournament the HUD carries the prize meter: it starts empty at $0.00, follows the points shown, and
// by the end stands at the prize of the total, the time bonus counted in. Outside one the meter stays hidden.
TEST_F(KlondikeLaunch, APayoutEntrysMeterEndsAtThePrizeOfTheTotal) {
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] :
         {std::tuple{1, 50.0, 3000}, std::tuple{2, 20.0, 2000}, std::tuple{3, 10.0, 1000}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    for (const bool payout : {true, false}) {
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                      Record({{"Seed", int64_t(kWonSeed)}, {"T", "600"}}),
                      payout ? Record({{"payoutTable", Record({{"payouts", payouts}})}}) : Value());
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        GameProtoWorld* world = Find<GameProtoWorld>();
        auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
        ASSERT_TRUE(world && world->currentGame && meter);
        ASSERT_EQ(meter->Owner().ActiveInHierarchy(), payout);
        if (!payout) {
            continue;
        }
        const tivra::Label& amount = *meter->amount.TryGet();
        EXPECT_EQ(amount.PlainText(), "$0.00");
        EXPECT_EQ(meter->fill->fillAmount, 0);
        ASSERT_TRUE(PlayOut(player, *world));
        ASSERT_NE(player.Until("scoreUpdate", 10), nullptr);
        player.Step(60 * 8);
        const int total = world->currentGame->finalScore.TotalScore;
        ASSERT_GT(total, 2000);
        ASSERT_LT(total, 3000);
        EXPECT_EQ(amount.PlainText(), "$20.00");
        EXPECT_NEAR(meter->fill->fillAmount, float(total - 2000) / 1000, 0.001f);
    }
}

// The schemes by index: a larger index takes the last, and one below 0 changes nothing.
TEST(KlondikeColors, TheIndexPicksASchemeAndTheLastStandsForLargerOnes) {
    ColorConfig colors;
    for (const char* name : {"A", "B", "C", "D"}) {
        colors.colorSchemes.push_back({.name = name, .Background = tivra::Color::White(), .Accent = {0, 0, 0, 1}});
    }
    EXPECT_EQ(colors.GetUpdatedColor(ColorType::Accent), tivra::Color::White()) << "no scheme yet";
    colors.SetColorSchemeFromArray(7);
    ASSERT_TRUE(colors.activeColorScheme);
    EXPECT_EQ(colors.activeColorScheme->name, "D");
    EXPECT_EQ(colors.activeColorScheme->config, &colors);
    colors.SetColorSchemeFromArray(-1);
    EXPECT_EQ(colors.activeColorScheme->name, "D");
    colors.SetColorSchemeFromArray(0);
    EXPECT_EQ(colors.previousColorScheme, colors.activeColorScheme) << "both follow the scheme chosen";
    EXPECT_EQ(colors.activeColorScheme->config, &colors);
    colors.SetColorSchemeFromArray(3);
    EXPECT_EQ(colors.GetUpdatedColor(ColorType::Accent), tivra::Color(0, 0, 0, 1));
    EXPECT_EQ(colors.GetUpdatedColor(ColorType::Background), tivra::Color::White());
}

// The entry's colour index tints the felt and the foundations' strip, each keeping its own alpha; the default
// index leaves the house felt as drawn.
TEST_F(KlondikeLaunch, TheColourIndexPaintsTheTable) {
    const std::vector<ColorScheme> schemes = ShippedColorSchemes();
    ASSERT_GE(schemes.size(), 7u);
    for (const int index : {0, 1, 9}) {
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"CI", index}}), Record({{"Seed", 4}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        const ColorScheme& expected = schemes[size_t(std::min(index, int(schemes.size()) - 1))];
        int painted = 0;
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (ColorSchemeObject* paint : scene->FindComponents<ColorSchemeObject>(true)) {
                auto* sprite = paint->Owner().GetComponent<tivra::SpriteRenderer>();
                ASSERT_TRUE(sprite);
                const tivra::Color want = paint->colorType == ColorType::Accent ? expected.Accent : expected.Background;
                EXPECT_EQ(tivra::Color(sprite->color.r, sprite->color.g, sprite->color.b, 1), want)
                    << paint->Owner().Name() << " at index " << index;
                EXPECT_FLOAT_EQ(sprite->color.a, paint->colorType == ColorType::Accent ? 0.18f : 1) << "its own alpha";
                ++painted;
            }
        }
        EXPECT_EQ(painted, 2) << "the felt and the strip";
        if (index == 0) {
            EXPECT_EQ(expected.Background, tivra::Color::White());
        }
    }
}

// Ending early from the pause screen: the score as it stands and a share of the time bonus, submitted as aborted.
// A press in the first quarter second after the end does not skip; a later one shows the end screen at once, and
// the sequence's own end hands over no second time.
TEST_F(KlondikeLaunch, EndingEarlyIsSubmittedAsAbortedAndAPressSkipsOnlyAfterAQuarterSecond) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                  Record({{"Seed", int64_t(kWonSeed)}, {"T", "600"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    VolleyCount volley;
    volley.Watch();
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    player.Step(20);
    // The question's own button, which stands over the pause screen's.
    std::vector<Value> ends;
    for (const Value& node : player.Nodes()) {
        if (node["text"].StringOr("") == "End Game" || node["label"].StringOr("") == "End Game") {
            ends.push_back(node);
        }
    }
    ASSERT_FALSE(player.Find("Keep Playing").IsNull());
    ASSERT_EQ(ends.size(), 2u);
    player.Tap(Player::Centre(ends.back()));
    ASSERT_NE(player.Until("scoreUpdate", 10, 1), nullptr);
    GameLogic& game = *world->currentGame;
    ASSERT_TRUE(game.gameEnded);
    const GameScore final = game.finalScore;
    EXPECT_FALSE(final.WonGame);
    EXPECT_EQ(final.TimeBonus, int(float(final.CardsCompleted) / 52.0f * float(final.TimeRemainingSeconds)));
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "True");
    EXPECT_EQ(score["score"].AsInt(), final.MoveScore + final.ShuffleScore + final.TimeBonus);
    const Value metrics = Metrics(player);
    ASSERT_TRUE(metrics.IsObject());
    EXPECT_TRUE(metrics["Aborted"].AsBool());
    EXPECT_FALSE(metrics["Game Solved"].AsBool());

    player.Tap(std::pair<float, float>{270, 600});
    EXPECT_FALSE(world->SkippedEndSequence) << "too soon after the end";
    player.Step(30);
    player.Tap(std::pair<float, float>{270, 600});
    EXPECT_TRUE(world->SkippedEndSequence);
    EXPECT_TRUE(world->finishedEndSequence);
    int handOvers = 0;
    auto* end = Find<Tivra3PrimeCommon::EndScreen>();
    ASSERT_TRUE(end);
    bool wasShown = false;
    bool saidGameOver = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        player.Step(1);
        volley.Sample();
        if (auto* timer = Find<Tivra3PrimeCommon::GameTimerDisplay>(); timer && timer->message.TryGet()) {
            const tivra::Label& message = *timer->message.TryGet();
            saidGameOver |= message.Owner().ActiveInHierarchy() && message.PlainText() == "Game Over!";
        }
        if (end->Shown() && !wasShown) {
            ++handOvers;
        }
        wasShown = end->Shown();
    }
    EXPECT_EQ(handOvers, 1);
    // A game ended with time left says so, and a lost game's volley is a burst for every 500 points and five more.
    EXPECT_TRUE(saidGameOver);
    EXPECT_EQ(volley.Total(), final.TotalScore / 500 + 5);
    ASSERT_TRUE(player.Tap("SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

TEST_F(KlondikeLaunch, TimeRunsOutAndTheScoreStillComes) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                  Record({{"Seed", 5}, {"T", "20"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_NE(player.Until("returnToContainer", 60), nullptr);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
}

// The clock's warnings as they come: the minute silently, 30 and 10 seconds with their sounds, the count-down from
// five with its sound at five alone, and "Time's Up" at the end, each once.
TEST_F(KlondikeLaunch, TheClockWarnsAtEachPointOnceAndSaysWhenTimeIsUp) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                  Record({{"Seed", 5}, {"T", "65"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(2);
    auto* timer = Find<Tivra3PrimeCommon::GameTimerDisplay>();
    ASSERT_TRUE(timer && timer->message && timer->playSound);
    std::vector<std::string> sounds;
    timer->playSound = [&sounds, play = timer->playSound](const char* key) {
        sounds.emplace_back(key);
        play(key);
    };
    const std::set<std::string> clockTexts = {
        "1 Minute Left!", "30 Seconds Left!", "10 Seconds Left!", "5", "4", "3", "2", "1", "Time's Up"};
    std::vector<std::string> shown;
    const tivra::Label& message = *timer->message.TryGet();
    for (int frame = 0; frame < 60 * 80 && player.Called("scoreUpdate").empty(); ++frame) {
        player.Step(1);
        const std::string text = message.Owner().ActiveInHierarchy() ? message.PlainText() : "";
        if (clockTexts.count(text) && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1 Minute Left!", "30 Seconds Left!", "10 Seconds Left!", "5", "4", "3",
                                               "2", "1", "Time's Up"}));
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"SoundClockWarning30s", "SoundClockWarning10s", "SoundClockWarning5s"}));
    EXPECT_EQ(timer->label->PlainText(), "0:00");
    // A game the clock ended has no time left to say "Game Over!" over, up to the return to the host.
    bool saidGameOver = false;
    for (int frame = 0; frame < 60 * 10 && player.Called("returnToContainer").empty(); ++frame) {
        player.Step(1);
        if (auto* t = Find<Tivra3PrimeCommon::GameTimerDisplay>(); t && t->message.TryGet()) {
            saidGameOver |= t->message->Owner().ActiveInHierarchy() && t->message->PlainText() == "Game Over!";
        }
    }
    EXPECT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_FALSE(saidGameOver);
}

// A lost game flings every card off the table, the stock's too, so that none is left peeking out beside the end
// screen's card.
TEST_F(KlondikeLaunch, ALostGameFlingsEveryCardOffTheTable) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}, {"T", "20"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    BoardView* board = Find<BoardView>();
    ASSERT_TRUE(board);
    tivra::SceneObject* count = board->Owner().Find("Stock/Count");
    tivra::SceneObject* backing = board->Owner().Find("FoundationBacking");
    ASSERT_TRUE(count && backing);
    player.Step(240);
    EXPECT_TRUE(count->ActiveInHierarchy()) << "the untouched stock shows its 24";
    // The foundations stand on one backing, reaching round the first and the last.
    const auto* plate = backing->GetComponent<tivra::SpriteRenderer>();
    const LayoutConfig& layout = Find<GameProtoWorld>()->currentGame->Layout();
    EXPECT_TRUE(backing->ActiveInHierarchy());
    EXPECT_NEAR(plate->size.x, 3 * layout.cardXSpacing + layout.foundationOutlineBaseSize.x, 1e-4);
    EXPECT_NEAR(backing->LocalPosition().x, 1.5f * layout.cardXSpacing - layout.cellAndFoundation.x, 1e-4);
    ASSERT_NE(player.Until("scoreUpdate", 60), nullptr);
    player.Step(2);
    // As the sequence starts the pile lets its count go, though its cards are still there to be swept away.
    EXPECT_FALSE(count->ActiveInHierarchy()) << "the stock's count stays over the sweep";
    player.Step(600);
    EXPECT_FALSE(backing->ActiveInHierarchy());
    int cards = 0, shown = 0;
    for (size_t i = 0; i < board->Owner().ChildCount(); ++i) {
        if (tivra::SceneObject* child = board->Owner().Child(i); child->Name() == "Card") {
            ++cards;
            shown += child->ActiveSelf();
        }
    }
    EXPECT_EQ(cards, 52);
    EXPECT_EQ(shown, 0) << "cards still on the table behind the end screen";
}

TEST_F(KlondikeLaunch, TheDealHandsOutItsCardsFromADeckLowOnTheTable) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameProtoWorld* world = Find<GameProtoWorld>();
    BoardView* board = Find<BoardView>();
    ASSERT_TRUE(world && board);
    tivra::SceneObject* deck = board->Owner().Find("DealDeck");
    ASSERT_TRUE(deck);
    for (int i = 0; i < 600 && (!world->currentGame || world->currentGame->DealtTableauOrder().empty()); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->currentGame && !world->currentGame->DealtTableauOrder().empty());
    // The deck stands just above the bottom buttons, still sliding in from the left as the first card leaves it.
    ASSERT_TRUE(deck->ActiveInHierarchy());
    const tivra::Vec3 at = deck->LocalPosition();
    EXPECT_LT(at.x, -0.3f);
    EXPECT_NEAR(at.y, board->safeBottom + 0.5f, 1e-4);
    const int first = world->currentGame->DealtTableauOrder().front();
    const tivra::Vec3 card = board->CardPosition(first);
    EXPECT_LT(glm::length(card - at), glm::length(card - board->DeckPosition()))
        << "the first card comes from the stock's corner";
    // Cards in the air draw blurred backs behind them; none once the deal is over.
    auto blurred = [&] {
        int n = 0;
        for (size_t i = 0; i < board->Owner().ChildCount(); ++i) {
            const tivra::SceneObject* child = board->Owner().Child(i);
            if (child->Name() == "Card") {
                for (size_t k = 0; k < child->ChildCount(); ++k) {
                    n += child->Child(k)->Name() == "Blur" && child->Child(k)->ActiveSelf();
                }
            }
        }
        return n;
    };
    player.Step(1);
    EXPECT_GT(blurred(), 0);
    // It goes with the last card of the stock, which leaves from it too.
    const GameLogic& game = *world->currentGame;
    for (int i = 0; i < 600 && int(game.deckCards.size()) <= game.topOfDeck; ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(game.deckCards.empty());
    EXPECT_FALSE(deck->ActiveInHierarchy());
    const tivra::Vec3 last = board->CardPosition(game.deckCards.back());
    EXPECT_LT(glm::length(last - deck->LocalPosition()), glm::length(last - board->DeckPosition()));
    player.Step(240);
    EXPECT_TRUE(game.startSequenceComplete);
    EXPECT_FALSE(deck->ActiveInHierarchy());
    EXPECT_EQ(blurred(), 0);
    // Points won or lost where a card lies rise over what it lies on: the top card of the last column's over the
    // face-down card under it, lowered for a card revealed deep in a column.
    const int top = game.LastCardOfColumn(6);
    const Place under = game.Card(top).parent;
    ASSERT_TRUE(under.IsCard());
    const tivra::Vec3 over = board->CardPosition(under.index) + tivra::Vec3(0, 0.3f, 0);
    EXPECT_NEAR(glm::length(board->FlyoutPoint({FlyoutAnchor::Kind::CardParent, top}) - over), 0, 1e-4);
    EXPECT_LT(board->FlyoutPoint({FlyoutAnchor::Kind::CardParent, top, true}).y, over.y);
    EXPECT_NEAR(glm::length(board->FlyoutPoint({FlyoutAnchor::Kind::Card, top}) -
                            (board->CardPosition(top) + tivra::Vec3(0, 0.3f, 0))),
                0, 1e-4);
}

TEST_F(KlondikeLaunch, BadRecordValuesGiveDefaultsOrAClearError) {
    {
        // Values that do not convert keep their defaults; a rules value with no pages is logged and shows the
        // default ones.
        tivra::LogCapture log;
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", "x"}, {"RULES", 9}}),
                      Record({{"Seed", 9}, {"T", "20"}, {"D", "three"}, {"PPS", ""}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(120);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame);
        EXPECT_EQ(world->DataConfig->CardsPerFlip.Get(), 3);
        EXPECT_EQ(world->DataConfig->CardsPerSuit.Get(), 13);
        EXPECT_TRUE(log.Contains("Out of bounds!"));
        UI* ui = Find<UI>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->howToPlayRules, UI::GameRules::Default);
    }
    for (const Value& bad :
         {Record({{"Seed", 9}, {"SC", 9}}), Record({{"Seed", 9}, {"D", 0}}), Record({{"Seed", 0}})}) {
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), bad);
        ASSERT_NE(player.Until("containerError", 30), nullptr) << tivra::ToJson(bad);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

TEST_F(KlondikeLaunch, AStoredCardStyleThatNamesNoStyleReadsAsTheFirst) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    for (auto [stored, expected] : std::vector<std::pair<int, int>>{{1, 1}, {7, 0}, {-2, 0}, {0, 0}}) {
        PlayerSettings::SetInt(PlayerSettings::kCardType, stored);
        EXPECT_EQ(PlayerSettings::CardType(true), expected) << stored;
        EXPECT_EQ(PlayerSettings::CardType(false), 0) << "the partner skin has one style";
    }
}

// Players keep what they saw: each rule set reads the flag stored under its old name, and a rules value the game
// has no pages for reads the default set's.
TEST_F(KlondikeLaunch, TheRulesSeenFlagsKeepTheNamesPlayersHaveStored) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    PlayerSettings::SetInt("openedInstructions_AnyCard", 1);
    EXPECT_TRUE(UI::TutorialSeen(UI::GameRules::AnyCard));
    EXPECT_FALSE(UI::TutorialSeen(UI::GameRules::Daily));
    UI::SetTutorialSeen(UI::GameRules::Daily);
    EXPECT_EQ(PlayerSettings::GetInt("openedInstructions_Daily", 0), 1);
    EXPECT_EQ(UI::kTutorialSeen.Get(7), UI::TutorialSeen(UI::GameRules::Default));
    UI::SetTutorialSeen(UI::GameRules(7));
    EXPECT_EQ(PlayerSettings::GetInt("openedInstructions_Default", 0), 1);
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
