// Whole entries through the host's side of the protocol: every preset deals, the clock runs out, the player
// quits by touches, and bad record values give the default or a clear error.

#include "engine/core/format.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/freecell/tests/host_fixture.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/ui/glyph_background.h"

namespace Tivra3PrimeSolitaireFreecell::Testing {
namespace {

struct FreecellLaunch : ::testing::Test {
    void SetUp() override { Register(); }
};

TEST_F(FreecellLaunch, EveryPresetDeals) {
    const auto data = TivProto::GameData::GetGameDataForGame(kGame);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->debugTournaments.size(), 4u);
    for (const auto& preset : data->debugTournaments) {
        Player player;
        player.Boot();
        Value join = Record({{"SKIPSTART", 1}});
        for (const auto& [key, value] : preset._joinRecord) {
            join[key] = value;
        }
        Value start = Record({{"Seed", 77}});
        for (const auto& [key, value] : preset._startRecord) {
            start[key] = value;
        }
        player.Launch(kGame, join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr) << preset.Name;
        player.Step(60);
        ASSERT_TRUE(player.Tap("Close")) << preset.Name;
        player.Step(180);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame) << preset.Name;
        const GameLogic& game = *world->currentGame;
        EXPECT_TRUE(game.GameStarted) << preset.Name;
        EXPECT_EQ(game.CellCount(), 4 + world->DataConfig->ExtraCells()) << preset.Name;
        int dealt = 0;
        for (int col = 0; col < 8; ++col) {
            dealt += game.CountCards(Place::Column(col));
        }
        EXPECT_EQ(dealt, 52 - 4 * int(world->DataConfig->FoundationAlreadyFull)) << preset.Name;
        EXPECT_TRUE(player.Called("containerError").empty()) << preset.Name;
    }
}

TEST_F(FreecellLaunch, TheClockRunsOutAfterTheStudyTime) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", 1}}), Record({{"Seed", 5}, {"T", "20"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    ASSERT_TRUE(player.Tap("Close"));
    // 30 s of study, then 20 s of play; the clock's warning and count-down come on screen as it runs down.
    bool warned = false, counted = false;
    for (int frame = 0; frame < 60 * 45; frame += 10) {
        player.Step(10);
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].AsString();
            const std::string text = node["text"].IsString() ? node["text"].AsString() : "";
            warned = warned || text == "10 Seconds Left!";
            counted = counted || (text == "5" && path.find("ClockMessage") != std::string::npos);
        }
    }
    EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "the study time does not count down";
    EXPECT_TRUE(warned && counted) << "the clock's messages are seen";
    ASSERT_NE(player.Until("returnToContainer", 30), nullptr);
    GameProtoWorld* world = Find<GameProtoWorld>();
    const Value score = player.Score();
    EXPECT_EQ(score["aborted"].AsString(), "False");
    if (world && world->finalScore) {
        EXPECT_EQ(world->finalScore->TimeBonus, 0);
        EXPECT_EQ(score["score"].AsInt(), world->finalScore->MoveScore);
    }
}

TEST_F(FreecellLaunch, QuittingKeepsAShareOfTheTimeBonusOnEitherShapeOfScreen) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 120));
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame);
        const int before = world->currentGame->MoveScore();
        ASSERT_TRUE(player.Tap("End"));
        player.Step(20);
        ASSERT_TRUE(player.Tap("End Game"));
        ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
        ASSERT_TRUE(world->finalScore);
        const GameScore final = *world->finalScore;
        EXPECT_EQ(final.MoveScore, before);
        // The clock stood still in the study time: the full 300 s, scaled by the share of cards freed.
        EXPECT_EQ(final.TimeBonus, int(float(final.cardsUncovered) / float(final.cardsTotal) *
                                       float(int(final.TimeRemainingSeconds) * 6)));
        EXPECT_EQ(final.cardsTotal, 44);
        const Value score = player.Score();
        EXPECT_EQ(score["aborted"].AsString(), "True");
        EXPECT_EQ(score["score"].AsInt(), final.TotalScore);
        EXPECT_TRUE(PlayerSettings::HasQuitBefore());
        player.Step(600);
        // The score card is seen whole, on a landscape screen too.
        auto* end = Find<Tivra3PrimeCommon::EndScreen>();
        ASSERT_TRUE(end);
        const tivra::RectF card = end->Owner().Find("Card")->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(card.y, 0) << width;
        EXPECT_LE(card.YMax(), float(height)) << width;
        // The background marked the end of the game.
        auto* background = Find<GlyphBackground>();
        ASSERT_TRUE(background);
        EXPECT_GE(background->GameEnds(), 1);
        // Both best scores were 0: the end screen puts the new best in their rows.
        if (final.TotalScore > 0) {
            const std::string shown = tivra::Format("{0:N0}", final.TotalScore);
            EXPECT_EQ(end->dailyBest->Text(), shown);
            EXPECT_EQ(end->lifetimeBest->Text(), shown);
        }
        ASSERT_TRUE(player.Tap("SUBMIT"));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    }
}

TEST_F(FreecellLaunch, ATapOnceTheClockHasStoppedSkipsToTheWholeResults) {
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 120));
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame);
    ASSERT_TRUE(player.Tap("End"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    // More than half a second after the clock stopped, while the cards still leave, a tap on the table.
    player.Step(45);
    ASSERT_FALSE(world->currentGame->SkippedEndSequence);
    player.Tap(std::pair{270.0f, 700.0f});
    EXPECT_TRUE(world->currentGame->SkippedEndSequence);
    Tivra3PrimeCommon::EndScreen* end = nullptr;
    for (int frame = 0; frame < 600 && !(end && end->Shown()); ++frame) {
        player.Step(1);
        end = Find<Tivra3PrimeCommon::EndScreen>();
    }
    ASSERT_TRUE(end && end->Shown());
    ASSERT_TRUE(world->finalScore && world->finalScore->TotalScore > 0);
    player.Step(2);
    // No row counts up: each shows its value at once, the best scores too.
    const GameScore& final = *world->finalScore;
    EXPECT_EQ(end->values[0]->Text(), tivra::Format("{0:N0}", final.MoveScore));
    EXPECT_EQ(end->finalValue->Text(), tivra::Format("{0:N0}", final.TotalScore));
    EXPECT_EQ(end->lifetimeBest->Text(), tivra::Format("{0:N0}", final.TotalScore));
}

// A window narrower than a phone fits the interface to its width: the HUD's panel and its buttons stay on it.
TEST_F(FreecellLaunch, ANarrowWindowKeepsTheHudOnScreen) {
    Player player({.width = 330, .height = 1290});
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}}), 120));
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(screens && screens->hudTop);
    for (const char* label : {"Undo", "End"}) {
        const Value node = player.Find(label);
        ASSERT_FALSE(node.IsNull()) << label;
        EXPECT_GE(node["rect"][0].AsDouble(), 0) << label;
        EXPECT_LE(node["rect"][0].AsDouble() + node["rect"][2].AsDouble(), 330) << label;
    }
    const tivra::RectF top = screens->hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GE(top.x, 0);
    EXPECT_LE(top.x + top.width, 330);
}

// A first-time player's direct start opens the rules before the deal, unless the host skips the rules too, as a
// tournament's round does: then the game deals at once, and the rules still open by themselves the next time.
TEST_F(FreecellLaunch, ADirectStartShowsTheRulesUnlessTheHostSkipsThem) {
    for (const int skipRules : {0, 1}) {
        Player player;
        ASSERT_TRUE(StartedDirectly(player, kGame, skipRules, 5)) << skipRules;
        FreecellScreens* screens = Find<FreecellScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && world) << skipRules;
        const bool rulesOpen = screens->howToPlay && screens->howToPlay->IsOpen();
        EXPECT_EQ(rulesOpen, skipRules == 0) << skipRules;
        EXPECT_EQ(world->currentGame != nullptr, skipRules == 1) << "the deal waits only for rules on screen";
        EXPECT_EQ(UI::TutorialSeen(0), skipRules == 0) << "skipped rules are not marked as seen";
    }
}

TEST_F(FreecellLaunch, TheFirstPlayOfAModeOpensItsOwnRulesAndTheNextStartsTheGame) {
    Player player;
    // The daily game's rules, with the standard game's already seen.
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 1}}), Record({{"Seed", 5}})));
    UI::SetTutorialSeen(0);
    player.Step(120);
    FreecellScreens* screens = Find<FreecellScreens>();
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(screens && screens->howToPlay && world);
    ASSERT_FALSE(UI::TutorialSeen(1));
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(30);
    EXPECT_TRUE(screens->howToPlay->IsOpen()) << "the first press opens the rules";
    EXPECT_EQ(world->currentGame, nullptr);
    EXPECT_TRUE(UI::TutorialSeen(1));
    EXPECT_FALSE(UI::TutorialSeen(2)) << "each mode keeps its own flag";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(120);
    EXPECT_NE(world->currentGame, nullptr) << "the next press starts the game";
    EXPECT_TRUE(player.Called("containerError").empty());
}

TEST_F(FreecellLaunch, BadRecordValuesGiveDefaultsOrAClearError) {
    {
        // Values that do not convert keep their defaults; a game mode without pages shows the standard ones.
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"GM", 7}}),
                      Record({{"Seed", 9}, {"XC", "many"}, {"CPS", ""}, {"TS", "x"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        ASSERT_TRUE(player.Tap("Close"));
        player.Step(120);
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(world && world->currentGame);
        EXPECT_EQ(int(world->DataConfig->ExtraCellCount), 4);
        EXPECT_EQ(int(world->DataConfig->CardsPerSuit), 13);
        EXPECT_EQ(int(world->DataConfig->TimeScore), 6);
    }
    for (const Value& bad : {Record({{"Seed", 9}, {"CPS", 20}}), Record({{"Seed", 9}, {"CPS", 0}}),
                             Record({{"Seed", 9}, {"XC", 9}}), Record({{"Seed", 0}}), Record({{"Seed", -4}})}) {
        Player player;
        player.AllowExceptions();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}}), bad);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        // The rules come up first unless the launch has already failed.
        if (!player.Find("Close").IsNull()) {
            player.Tap("Close");
        }
        ASSERT_NE(player.Until("containerError", 30), nullptr) << tivra::ToJson(bad);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell::Testing
